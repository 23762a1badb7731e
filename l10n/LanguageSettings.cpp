/*
 * Connects the stored "Language" value of a SettingsStore to startup detection, to the Language
 * menu commands and to the menu's check marks.
 */
#include "l10n/LanguageSettings.h"

#include <algorithm>

#include "l10n/Language.h"

namespace lumitag {

int StartupLanguage(SettingsStore& settings, const EnvironmentLookup& environment,
                    const std::vector<std::string>& systemLanguages)
{
    // GetLanguage gives 0 both for "not stored" and for an unreadable file.
    return StartupLanguage(settings.GetLanguage(), environment, systemLanguages);
}

bool ChooseLanguage(int index, SettingsStore& settings, Reporter& reporter)
{
    // The language is applied before it is stored. A failed write only reports an error, and the
    // result is still ApplyLanguage's.
    const bool applied = ApplyLanguage(index, reporter);
    if (!settings.SetLanguage(index))
        reporter.Message(MessageKind::Error, WriteFailureText(settings.WriteResult(), settings.Path()));
    return applied;
}

std::array<bool, kLanguages.size()> LanguageMenuChecks(SettingsStore& settings)
{
    const int stored = settings.GetLanguage();
    std::array<bool, kLanguages.size()> checks{};
    for (std::size_t i = 0; i < kLanguages.size(); ++i) checks[i] = kLanguages[i].index == stored;
    return checks;
}

std::array<bool, kLanguages.size()> LanguageMenuChecks(SettingsStore& settings, int shown)
{
    auto checks = LanguageMenuChecks(settings);
    // If no item matches the stored value, shown is ticked instead. Example: stored 0 and shown 11
    // ticks German.
    if (std::find(checks.begin(), checks.end(), true) != checks.end()) return checks;
    for (std::size_t i = 0; i < kLanguages.size(); ++i) checks[i] = kLanguages[i].index == shown;
    return checks;
}

}  // namespace lumitag
