/*
 * Turns locale names into the program's LanguageIndex in two steps. A locale is split into
 * language, script and territory and looked up in kLocaleLanguages to get a Windows language
 * identifier, and kWindowsLanguages maps that identifier to an index. MessageLocales collects the
 * candidate locales from an EnvironmentLookup, and DetectLanguage takes the first one that has a
 * pack, then tries the desktop list, then falls back to English. StartupLanguage runs detection
 * only when the stored value is absent or 0.
 */
#include "l10n/DetectLanguage.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "l10n/LanguageCatalogue.h"

namespace lumitag {
namespace {

// WindowsLanguageId takes the first row whose language matches and whose territory is empty or
// equal, so a catch-all row placed earlier would hide the territory rows after it.
struct LocaleLanguage {
    std::string_view language;   // ISO 639 code, lower case
    std::string_view territory;  // ISO 3166 code, upper case; "" for any
    int windowsId;
};

// Territory-specific rows come before the language's catch-all row. Chinese
// without a script or territory is taken as Simplified, the script most of
// its readers use; an explicit script ("zh-Hant") wins over the territory.
constexpr std::array<LocaleLanguage, 21> kLocaleLanguages{{
    {"zh", "CN", 2052}, {"zh", "HK", 3076}, {"zh", "SG", 4100}, {"zh", "TW", 1028},
    {"zh", "MO", 5124}, {"zh", "", 2052},   {"ja", "", 1041},   {"ko", "", 1042},
    {"ru", "", 1049},   {"th", "", 1054},   {"id", "", 1057},
    {"in", "", 1057},  // the code Indonesian had before 1989, still sent by some systems
    {"ms", "", 1086},   {"vi", "", 1066},   {"de", "", 1031},   {"fr", "", 1036},
    {"ar", "", 1025},   {"fa", "", 1065},   {"en", "", 1033},
    {"zh-hans", "", 2052}, {"zh-hant", "", 1028},
}};

// Several identifiers share one index: 2052, 3076 and 4100 all give 1, and 1028 and 5124 give 2.
// No row of kLocaleLanguages produces 2066, so it is matched only when a caller passes that
// identifier directly.
struct WindowsLanguage {
    int windowsId;
    int index;
};

constexpr std::array<WindowsLanguage, 18> kWindowsLanguages{{
    {2052, 1},  {3076, 1},  {4100, 1},  {1028, 2},  {5124, 2},  {1033, 3},
    {1041, 4},  {1042, 5},  {2066, 5},  {1049, 6},  {1054, 7},  {1057, 8},
    {1086, 9},  {1066, 10}, {1031, 11}, {1036, 12}, {1025, 13}, {1065, 14},
}};

// Only the ASCII letters are changed and no C locale is consulted, so non-ASCII bytes pass through
// untouched.
std::string AsciiCase(std::string_view s, bool upper)
{
    std::string out(s);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Splits "ll[_Ssss][_TT]" (or with hyphens) into its parts; a four-letter
// second part is a script, anything else a territory.
struct LocaleParts {
    std::string language;
    std::string script;
    std::string territory;
};

// Example "zh_Hant_TW.UTF-8": the codeset is cut, "zh" becomes the language, "Hant" becomes the
// script "hant", and "TW" becomes the territory. A four-letter part after a territory, and any
// part after the territory, is ignored. An empty string gives all parts empty.
LocaleParts SplitLocale(std::string_view locale)
{
    locale = locale.substr(0, locale.find_first_of(".@"));
    LocaleParts parts;
    std::size_t part = 0;
    while (!locale.empty()) {
        const auto separator = locale.find_first_of("_-");
        const std::string_view piece = locale.substr(0, separator);
        if (part == 0) parts.language = AsciiCase(piece, false);
        else if (piece.size() == 4 && parts.script.empty() && parts.territory.empty()) parts.script = AsciiCase(piece, false);
        else if (parts.territory.empty()) parts.territory = AsciiCase(piece, true);
        ++part;
        if (separator == std::string_view::npos) break;
        locale.remove_prefix(separator + 1);
    }
    return parts;
}

bool SwitchesLanguageOff(std::string_view locale)
{
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

}  // namespace

std::optional<std::string> ProcessEnvironment(std::string_view name)
{
    // A variable that is set but empty gives "" rather than nothing; MessageLocale skips such
    // values.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string MessageLocale(const EnvironmentLookup& environment)
{
    for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto value = environment(name); value && !value->empty()) return *value;
    return {};
}

std::vector<std::string> MessageLocales(const EnvironmentLookup& environment)
{
    const std::string locale = MessageLocale(environment);
    std::vector<std::string> locales;
    // Empty entries, as in "de::fr", are dropped, and the message locale is appended even if it
    // repeats an entry. Example: LANGUAGE="fr:de" with LANG="en_US.UTF-8" gives {"fr", "de",
    // "en_US.UTF-8"}. When no message locale is set at all, LANGUAGE is still read.
    if (auto list = environment("LANGUAGE"); list && !SwitchesLanguageOff(locale)) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            if (const std::string_view entry = rest.substr(0, colon); !entry.empty()) locales.emplace_back(entry);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    if (!locale.empty()) locales.push_back(locale);
    return locales;
}

// The scripted lookup beats the territory, so "zh-Hant-CN" gives 1028. Without a known script,
// "zh_SG" gives 4100, "zh" gives 2052, and "pt_BR" or "C" give 0.
int WindowsLanguageId(std::string_view locale)
{
    const LocaleParts parts = SplitLocale(locale);
    if (parts.language.empty()) return 0;
    if (!parts.script.empty()) {
        const std::string scripted = parts.language + "-" + parts.script;
        for (const LocaleLanguage& row : kLocaleLanguages)
            if (row.language == scripted) return row.windowsId;
    }
    for (const LocaleLanguage& row : kLocaleLanguages)
        if (row.language == parts.language && (row.territory.empty() || row.territory == parts.territory))
            return row.windowsId;
    return 0;
}

std::optional<int> KnownLanguageForWindowsId(int languageId)
{
    for (const WindowsLanguage& row : kWindowsLanguages)
        if (row.windowsId == languageId) return row.index;
    return std::nullopt;
}

int LanguageForWindowsId(int languageId)
{
    return KnownLanguageForWindowsId(languageId).value_or(kEnglishLanguage);
}

// A locale without a pack does not stop the search, so LANGUAGE="pt:de" gives German (11).
std::optional<int> FirstKnownLanguage(const std::vector<std::string>& locales)
{
    for (const std::string& locale : locales)
        if (auto index = KnownLanguageForWindowsId(WindowsLanguageId(locale))) return index;
    return std::nullopt;
}

int DetectLanguage(const EnvironmentLookup& environment, const std::vector<std::string>& systemLanguages)
{
    if (auto index = FirstKnownLanguage(MessageLocales(environment))) return *index;
    return FirstKnownLanguage(systemLanguages).value_or(kEnglishLanguage);
}

int DetectLanguage()
{
    return DetectLanguage(ProcessEnvironment);
}

int StartupLanguage(std::optional<int> storedLanguage, const EnvironmentLookup& environment,
                    const std::vector<std::string>& systemLanguages)
{
    // Only 0 counts as unset; any other stored number, even one outside 1..14, is returned
    // unchanged.
    if (storedLanguage && *storedLanguage != 0) return *storedLanguage;
    return DetectLanguage(environment, systemLanguages);
}

}  // namespace lumitag
