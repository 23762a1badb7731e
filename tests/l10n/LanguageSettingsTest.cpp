// The Language menu and start-up against a real settings file in a
// temporary program folder.
#include "l10n/Language.h"
#include "l10n/LanguageSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lumitag {
namespace {

namespace fs = std::filesystem;

class LanguageSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path()
                 / ("lumitag_l10n_" + std::to_string(::getpid()) + "_" + test->name());
        // Clears anything left by an earlier run with the same name, so every test starts with no
        // settings file.
        fs::remove_all(folder);
        fs::create_directories(folder / "WorkData");
    }
    void TearDown() override
    {
        // The applied language is read back through CurrentLanguage and GetLangString without any
        // object, so English is restored before the next test reads texts.
        ApplyLanguage(kEnglishLanguage, reporter);
        fs::remove_all(folder);
    }
    fs::path SettingsFile() const { return folder / "WorkData" / "System.set"; }

    fs::path folder;
    RecordingReporter reporter;
};

// A lookup that answers LANG alone and nullopt for every other name.
EnvironmentLookup Lang(std::string locale)
{
    return [locale](std::string_view name) -> std::optional<std::string> {
        if (name == "LANG") return locale;
        return std::nullopt;
    };
}

// Maps the tick flags, which follow kLanguages order, to the indexes of the ticked entries; an
// empty vector means nothing is ticked.
std::vector<int> Checked(const std::array<bool, kLanguages.size()>& checks)
{
    std::vector<int> indexes;
    for (std::size_t i = 0; i < checks.size(); ++i)
        if (checks[i]) indexes.push_back(kLanguages[i].index);
    return indexes;
}

TEST_F(LanguageSettingsTest, ChoosingALanguageStoresItAndChecksItsItem)
{
    SettingsStore settings(SettingsFile());
    ASSERT_FALSE(fs::exists(SettingsFile()));
    EXPECT_TRUE(Checked(LanguageMenuChecks(settings)).empty());  // no file, no mark

    // ChooseLanguage applies and stores at once. A fresh SettingsStore on the same file then reads
    // 10 and ticks it, and the stored 10 beats a Japanese LANG.
    EXPECT_TRUE(ChooseLanguage(10, settings, reporter));
    EXPECT_EQ(CurrentLanguage(), 10);
    EXPECT_EQ(GetLangString("IDS_MENU_FILE"), "&Tệp");

    SettingsStore reread(SettingsFile());
    EXPECT_EQ(reread.GetLanguage(), 10);
    EXPECT_EQ(Checked(LanguageMenuChecks(reread)), std::vector<int>{10});
    EXPECT_EQ(StartupLanguage(reread, Lang("ja_JP.UTF-8")), 10);
    EXPECT_TRUE(reporter.entries().empty());
}

TEST_F(LanguageSettingsTest, WithNothingStoredTheDetectedLanguageIsUsedButNotStoredOrChecked)
{
    SettingsStore settings(SettingsFile());
    // Detection gives 4 here, but the settings file is still not created, so nothing is stored or
    // ticked.
    EXPECT_EQ(StartupLanguage(settings, Lang("ja_JP.UTF-8")), 4);
    EXPECT_FALSE(fs::exists(SettingsFile()));

    // A file that holds other settings but no language behaves the same.
    ASSERT_TRUE(settings.SetLedType("Q07"));
    EXPECT_EQ(StartupLanguage(settings, Lang("zh_TW.UTF-8")), 2);
    EXPECT_TRUE(Checked(LanguageMenuChecks(settings)).empty());
}

TEST_F(LanguageSettingsTest, AHandEditedOutOfRangeLanguageStartsInEnglish)
{
    // Each value is written by hand with CRLF line ends. StartupLanguage returns it as read, and
    // ApplyLanguage still succeeds with English texts. No item is ticked because no language has
    // that index.
    for (const char* stored : {"-5", "15", "999999"}) {
        {
            std::ofstream out(SettingsFile(), std::ios::binary | std::ios::trunc);
            out << "[Setting]\r\nLanguage=" << stored << "\r\n";
        }
        SettingsStore settings(SettingsFile());
        const int index = StartupLanguage(settings, Lang("ko_KR"));
        EXPECT_EQ(index, std::stoi(stored));
        ASSERT_TRUE(ApplyLanguage(index, reporter));
        EXPECT_EQ(GetLangString("IDS_MENU_HELP"), "Help(&H)") << stored;
        EXPECT_TRUE(Checked(LanguageMenuChecks(settings)).empty()) << stored;
    }
}

TEST_F(LanguageSettingsTest, ALanguageThatCannotBeStoredStillApplies)
{
    // With WorkData gone the settings file cannot be opened, and exactly one report is recorded.
    // ChooseLanguage still returns true and the French texts apply, but nothing is ticked since
    // nothing was stored.
    fs::remove_all(folder / "WorkData");  // nowhere to write System.set
    SettingsStore settings(SettingsFile());

    EXPECT_TRUE(ChooseLanguage(12, settings, reporter));
    EXPECT_EQ(GetLangString("IDS_MENU_FILE"), "&Fichier");
    EXPECT_EQ(reporter.texts(), std::vector<std::string>{"Open failed\nNo such file or directory"});
    EXPECT_TRUE(Checked(LanguageMenuChecks(settings)).empty());
}

// The window's menu ticks the language it speaks while none is stored, and
// the stored one as soon as there is one.
TEST_F(LanguageSettingsTest, TheMenuTicksTheShownLanguageUntilOneIsStored)
{
    SettingsStore settings(SettingsFile());
    EXPECT_EQ(Checked(LanguageMenuChecks(settings, 4)), std::vector<int>{4});
    ASSERT_TRUE(settings.SetLanguage(11));
    EXPECT_EQ(Checked(LanguageMenuChecks(settings, 4)), std::vector<int>{11});
}

}  // namespace
}  // namespace lumitag
