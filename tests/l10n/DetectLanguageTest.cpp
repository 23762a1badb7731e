/*
 * Checks how a language index is chosen from locale names. WindowsLanguageId turns a locale string
 * into a Windows identifier, 0 when it knows none, and LanguageForWindowsId turns that identifier
 * into an index, 3 (English) for anything unknown. DetectLanguage reads LANGUAGE, LC_ALL,
 * LC_MESSAGES and LANG through an injected lookup and then a list of desktop languages.
 * StartupLanguage puts a stored index ahead of all of these. Environment builds the lookup from a
 * map, so no test reads or changes the real process environment.
 */
#include "l10n/DetectLanguage.h"
#include "l10n/LanguageCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace lumitag {
namespace {

// The map is moved into the lambda, so the returned lookup owns it and outlives this call; a name
// not in the map answers nullopt, as an unset variable would.
EnvironmentLookup Environment(std::map<std::string, std::string> variables)
{
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        // The map's key type is std::string, so the string_view name is converted before find.
        const auto it = variables.find(std::string(name));
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DetectLanguageTest, EveryLanguageIsFoundFromItsLocale)
{
    struct Case {
        const char* locale;
        int windowsId;
        int index;
    };
    // Each language appears in several spellings: upper or lower case, underscore or hyphen, a
    // script subtag, a codeset or an @modifier. ZH_tw.utf8 must still give 1028 and index 2.
    // zh-Hant-HK gives 1028 rather than the 3076 of zh_HK, so the script subtag decides over the
    // region.
    const Case cases[] = {
        {"zh_CN.UTF-8", 2052, 1},   {"zh_SG", 4100, 1},          {"zh_HK.UTF-8", 3076, 1},
        {"zh", 2052, 1},            {"zh-Hans-CN", 2052, 1},     {"zh_Hans", 2052, 1},
        {"zh_TW.Big5", 1028, 2},    {"zh-TW", 1028, 2},          {"ZH_tw.utf8", 1028, 2},
        {"zh_MO", 5124, 2},         {"zh-Hant-HK", 1028, 2},     {"zh-Hant", 1028, 2},
        {"en_US.UTF-8", 1033, 3},   {"en-GB", 1033, 3},
        {"ja_JP.UTF-8", 1041, 4},   {"ja", 1041, 4},             {"ko_KR.EUC-KR", 1042, 5},
        {"ko-KR", 1042, 5},         {"ru_RU.KOI8-R", 1049, 6},   {"ru_UA.UTF-8", 1049, 6},
        {"th_TH", 1054, 7},         {"th_TH.UTF-8", 1054, 7},    {"id_ID.UTF-8", 1057, 8},
        {"in_ID", 1057, 8},         {"ms_MY.UTF-8", 1086, 9},    {"ms-BN", 1086, 9},
        {"vi_VN", 1066, 10},        {"de_DE.UTF-8", 1031, 11},   {"de_DE@euro", 1031, 11},
        {"de-AT", 1031, 11},        {"de_CH", 1031, 11},         {"fr_FR.UTF-8", 1036, 12},
        {"fr_CA", 1036, 12},        {"fr-BE", 1036, 12},         {"ar_EG.UTF-8", 1025, 13},
        {"ar_SA", 1025, 13},        {"ar-MA", 1025, 13},         {"fa_IR.UTF-8", 1065, 14},
        {"fa-AF", 1065, 14},
        // Languages without a pack, and names that are not locales: English.
        {"pt_BR.UTF-8", 0, 3},      {"es_ES", 0, 3},             {"C", 0, 3},
        {"C.UTF-8", 0, 3},          {"POSIX", 0, 3},             {"", 0, 3},
        {"japanese", 0, 3},         {"_TW", 0, 3},               {"-", 0, 3},
    };
    // Every locale goes through every route: the two mapping functions, LANG alone, LC_MESSAGES
    // alone, and the desktop list with an empty environment. All of them must agree.
    for (const Case& c : cases) {
        EXPECT_EQ(WindowsLanguageId(c.locale), c.windowsId) << c.locale;
        EXPECT_EQ(LanguageForWindowsId(WindowsLanguageId(c.locale)), c.index) << c.locale;
        EXPECT_EQ(DetectLanguage(Environment({{"LANG", c.locale}})), c.index) << c.locale;
        EXPECT_EQ(DetectLanguage(Environment({{"LC_MESSAGES", c.locale}})), c.index) << c.locale;
        EXPECT_EQ(DetectLanguage(Environment({}), {c.locale}), c.index) << c.locale;
    }
}

TEST(DetectLanguageTest, AllFourteenLanguagesAreReachable)
{
    // Each catalogue entry's own locale plus .UTF-8 must detect back to that entry's index, so no
    // entry is unreachable from LANG.
    for (const LanguageInfo& language : kLanguages) {
        const std::string locale(language.locale);
        EXPECT_EQ(DetectLanguage(Environment({{"LANG", locale + ".UTF-8"}})), language.index) << locale;
    }
}

TEST(DetectLanguageTest, WindowsIdentifiersOfTheTable)
{
    // Several identifiers can share an index; 2052, 3076 and 4100 all give 1.
    const std::map<int, int> table = {{2052, 1}, {3076, 1}, {4100, 1}, {1028, 2},  {5124, 2},  {1033, 3},
                                      {1041, 4}, {1042, 5}, {2066, 5}, {1049, 6},  {1054, 7},  {1057, 8},
                                      {1086, 9}, {1066, 10}, {1031, 11}, {1036, 12}, {1025, 13}, {1065, 14}};
    for (const auto& [id, index] : table) EXPECT_EQ(LanguageForWindowsId(id), index) << id;
    // Outside the table, zero included, LanguageForWindowsId falls back to 3 while
    // KnownLanguageForWindowsId returns no value, so a real match and the fallback can be told
    // apart.
    for (int other : {0, 1046, 3082, 1037, 1055, 2057 + 100000}) {
        EXPECT_EQ(LanguageForWindowsId(other), 3) << other;
        EXPECT_FALSE(KnownLanguageForWindowsId(other).has_value()) << other;
    }
}

TEST(DetectLanguageTest, VariablesTakePrecedenceInGettextOrder)
{
    struct Case {
        std::map<std::string, std::string> variables;
        std::vector<std::string> systemLanguages;
        int expected;
    };
    // An empty variable counts as unset. LANGUAGE is a colon list tried entry by entry: with
    // pt_BR:fr_FR:de, pt_BR has no pack, so fr_FR gives 12 before LANG is read. With pt_BR:es no
    // entry has a pack, so LANG's fa_IR gives 14. LC_ALL=C gives English although LANGUAGE names
    // German. The desktop list is reached only when the environment yields C or nothing, and its
    // first entry with a pack wins.
    const Case cases[] = {
        {{{"LANGUAGE", "ja:zh_CN"}, {"LC_ALL", "ko_KR"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "th_TH"}}, {}, 4},
        {{{"LANGUAGE", ""}, {"LC_ALL", "ko_KR"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "th_TH"}}, {}, 5},
        {{{"LANGUAGE", ":zh_TW"}, {"LC_ALL", "ko_KR"}}, {}, 2},           // empty entries are skipped
        {{{"LANGUAGE", "pt_BR:fr_FR:de"}, {"LANG", "ar_EG"}}, {}, 12},    // first entry with a pack
        {{{"LANGUAGE", "pt_BR:es"}, {"LANG", "fa_IR"}}, {}, 14},          // none has one: the locale
        {{{"LANGUAGE", "de_DE"}, {"LC_ALL", "C"}}, {}, 3},                // "C" switches LANGUAGE off
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "th_TH"}}, {}, 6},
        {{{"LC_MESSAGES", ""}, {"LANG", "th_TH.UTF-8"}}, {}, 7},
        {{{"LANG", "vi_VN"}, {"LC_CTYPE", "zh_CN"}}, {}, 10},             // LC_CTYPE does not choose messages
        {{{"LANGUAGE", "en_GB:zh_CN"}, {"LANG", "zh_CN"}}, {}, 3},
        {{{"LANG", "ms_MY.UTF-8"}}, {"de-DE"}, 9},                        // the environment first
        {{{"LANG", "C.UTF-8"}}, {"pt-BR", "de-DE", "en-US"}, 11},         // then the desktop's list
        {{}, {"ar-EG"}, 13},
        {{}, {"pt-BR"}, 3},
        {{}, {}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectLanguage(Environment(c.variables), c.systemLanguages), c.expected)
            << ::testing::PrintToString(c.variables) << ::testing::PrintToString(c.systemLanguages);
}

// A stored nonzero index is returned unchanged, even a negative one, ahead of both the environment
// and the desktop list. Zero and nullopt both mean nothing stored and fall to detection: a Korean
// LANG gives 5, and de_DE gives 11 ahead of fr-FR.
TEST(DetectLanguageTest, StartupUsesTheStoredLanguageUnlessItIsZeroOrUnreadable)
{
    const EnvironmentLookup korean = Environment({{"LANG", "ko_KR.UTF-8"}});
    EXPECT_EQ(StartupLanguage(12, korean), 12);
    EXPECT_EQ(StartupLanguage(-5, korean), -5);  // out of range is the pack's concern
    EXPECT_EQ(StartupLanguage(0, korean), 5);
    EXPECT_EQ(StartupLanguage(std::nullopt, korean), 5);
    EXPECT_EQ(StartupLanguage(14, Environment({{"LANG", "de_DE.UTF-8"}}), {"fr-FR"}), 14);
    EXPECT_EQ(StartupLanguage(0, Environment({{"LANG", "de_DE.UTF-8"}}), {"fr-FR"}), 11);
}

}  // namespace
}  // namespace lumitag
