// `language`: the Language menu: shows or stores the interface language,
// which also picks the language of the messages printed here.

#include <cstdio>

#include "cli/Command.h"
#include "cli/CommandList.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "l10n/LanguageSettings.h"
#include "service/FileMessages.h"

namespace lumitag::cli {
namespace {

class LanguageCommand : public Command {
public:
    std::string_view Name() const override { return "language"; }
    std::string_view Synopsis() const override { return "[INDEX|CODE]"; }
    std::string_view Summary() const override { return "show the languages, or store the interface language"; }
    std::string Details() const override
    {
        return "INDEX is 1..14 as listed, CODE the pack's code (en, de, zh-Hans, ...).\n";
    }

    ExitCode Run(Context& context, const Arguments& args) override
    {
        ExpectPositional(args, 0, 1);
        if (args.Positional().empty()) {
            const int current = CurrentLanguage();
            // Each line has "*" before the current language, then the index right-aligned in two
            // columns, then the pack code left-aligned in seven, then the name. The string_views
            // are printed with explicit lengths because they need not end in a null.
            for (const auto& language : kLanguages)
                std::printf("%s%2d  %-7.*s %.*s\n", language.index == current ? "*" : " ", language.index,
                            static_cast<int>(language.packFile.size()), language.packFile.data(),
                            static_cast<int>(language.name.size()), language.name.data());
            return ExitCode::Success;
        }
        const std::string& wanted = args.Positional()[0];
        // A number in 1..number of languages is taken as an index, and anything else starts as 0.
        // An exact, case-sensitive match on a pack code then sets the index, so "de" and its
        // number pick the same language.
        int index = ParseInt(wanted, 1, static_cast<int>(kLanguages.size())).value_or(0);
        for (const auto& language : kLanguages)
            if (language.packFile == wanted) index = language.index;
        // 0 means neither the number nor a pack code matched.
        if (index == 0) throw BadInput("unknown language \"" + wanted + "\" (see `lumitag-cli language`)");
        // The language is applied to this run before it is stored.
        ApplyLanguage(index, context.Reporter());
        SettingsStore& settings = context.Settings();
        // SetLanguage returns false when the settings cannot be written. The write result is then
        // made into a status and passed to Check, which throws when that status is a failure.
        if (!settings.SetLanguage(index)) Check(service::WriteFailure(settings.WriteResult(), settings.Path()));
        std::printf("language %d (%s)\n", index, std::string(LanguageFor(index).name).c_str());
        return ExitCode::Success;
    }
};

}  // namespace

std::unique_ptr<Command> MakeLanguageCommand() { return std::make_unique<LanguageCommand>(); }

}  // namespace lumitag::cli
