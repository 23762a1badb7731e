/*
 * Checks the ID editing service without any widgets: how typed ID text is read, how an add or
 * rename request is planned against an IdRegistry and which IdEditError it yields, the replace
 * question built from registered IDs, the message text and kind for each error, the old/new ID
 * change check, and the fixed-width legacy ID list. Planning only returns a plan, so each test
 * builds a fresh registry and inspects what comes back, and nothing is written. The last test goes
 * through files instead, writing a UTF-16 settings file into a temporary program folder and
 * reading it back through a SettingsStore.
 */
#include "service/IdEditing.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../model/TempProgramFolder.h"
#include "model/DefaultProjects.h"
#include "model/DeviceCatalogue.h"
#include "model/GroupStore.h"
#include "model/SettingsStore.h"
#include "model/WorkFiles.h"

namespace lumitag::service {
namespace {

using namespace lumitag::testing;

TEST(ReadIdText, LeadingDigitsAfterBlanks)
{
    // Only digits after leading blanks count: "12ab" gives 12, "-3" and "abc" give 0, "007" gives
    // 7, and a run of digits too long for an int is expected back as 1,000,000.
    const std::pair<std::string_view, int> cases[] = {
        {"12", 12}, {"12ab", 12}, {"  7", 7}, {"0", 0},   {"-3", 0},
        {"abc", 0}, {"", 0},      {"256", 256}, {"007", 7}, {"99999999999999999999", 1'000'000},
    };
    for (const auto& [text, id] : cases) EXPECT_EQ(ReadIdText(text), id) << text;
}

// One row of the add table: the request (first ID text, optional last ID text, name), the error
// expected, and the IDs expected in the plan. An empty ids list means the IDs are not compared.
struct AddCase {
    const char* label;
    IdAddRequest request;
    IdEditError error;
    std::vector<int> ids;
};

TEST(PlanIdAdd, ChecksRangeOrderAndName)
{
    IdRegistry registry;
    // The rows fix the order of checks. The ID range comes first: 0, 256, negative and non-numeric
    // text all give IdOutOfRange, even when the name is empty. Range order comes next, and a last
    // ID equal to the first is refused like a backwards one. The name comes last. A range ignores
    // the name, so an empty name passes there, and a name of only blanks still counts as a name.
    const AddCase cases[] = {
        {"single", {"5", std::nullopt, "Hall"}, IdEditError::None, {5}},
        {"blank name is a name", {"5", std::nullopt, "  "}, IdEditError::None, {5}},
        {"empty name", {"5", std::nullopt, ""}, IdEditError::EmptyName, {}},
        {"zero", {"0", std::nullopt, "x"}, IdEditError::IdOutOfRange, {}},
        {"256 has no record", {"256", std::nullopt, "x"}, IdEditError::IdOutOfRange, {}},
        {"negative", {"-4", std::nullopt, "x"}, IdEditError::IdOutOfRange, {}},
        {"not a number", {"abc", std::nullopt, "x"}, IdEditError::IdOutOfRange, {}},
        {"range checked before the name", {"0", std::nullopt, ""}, IdEditError::IdOutOfRange, {}},
        {"range", {"5", "7", ""}, IdEditError::None, {5, 6, 7}},
        {"range of one", {"5", "5", ""}, IdEditError::RangeOrder, {}},
        {"range backwards", {"9", "3", ""}, IdEditError::RangeOrder, {}},
        {"range end 256", {"250", "256", ""}, IdEditError::IdOutOfRange, {}},
        {"range end not a number", {"3", "x", ""}, IdEditError::IdOutOfRange, {}},
        {"full range", {"1", "255", ""}, IdEditError::None, {}},
    };
    for (const auto& c : cases) {
        const IdAddPlan plan = PlanIdAdd(registry, c.request);
        EXPECT_EQ(plan.error, c.error) << c.label;
        // A refused request must carry no IDs, so a caller can never act on part of a plan.
        if (c.error != IdEditError::None) {
            EXPECT_TRUE(plan.ids.empty()) << c.label;
        } else if (!c.ids.empty()) {
            EXPECT_EQ(plan.ids, c.ids) << c.label;
        }
    }
    // The full range row left its IDs unchecked. Here it must list all 255 IDs, 1 through 255.
    EXPECT_EQ(PlanIdAdd(registry, {"1", "255", ""}).ids.size(), 255u);
}

TEST(PlanIdAdd, RangeIsNamedLedAndNameIsCut)
{
    IdRegistry registry;
    // A range always takes the name LED, whatever was typed. A single ID's name is cut to its
    // first 255 characters.
    EXPECT_EQ(PlanIdAdd(registry, {"5", "7", "ignored"}).name, "LED");
    const std::string longName(300, 'n');
    EXPECT_EQ(PlanIdAdd(registry, {"5", std::nullopt, longName}).name, std::string(255, 'n'));
}

TEST(PlanIdAdd, ListsTheRegisteredIdsOfARange)
{
    IdRegistry registry;
    registry.records[6] = {"Door", 1, 1, 0};
    registry.records[9] = {"Hall", 1 << 3, 0, 0};  // in group 3 only: still registered
    registry.records[8].name = "stale";             // no mask: not registered
    // A range lists every registered ID inside it in ascending order. A single ID lists only
    // itself, and only if it is registered.
    EXPECT_EQ(PlanIdAdd(registry, {"5", "10", ""}).registered, (std::vector<int>{6, 9}));
    EXPECT_EQ(PlanIdAdd(registry, {"6", std::nullopt, "x"}).registered, std::vector<int>{6});
    EXPECT_TRUE(PlanIdAdd(registry, {"8", std::nullopt, "x"}).registered.empty());
}

TEST(ReplaceQuestion, OneQuestionNamesAllIds)
{
    // No IDs give an empty question. Consecutive IDs fold into ranges, so 5, 6, 7 become 5-7, and
    // the wording turns plural once more than one ID is named.
    EXPECT_EQ(ReplaceQuestion(std::vector<int>{}), "");
    EXPECT_EQ(ReplaceQuestion(std::vector<int>{12}), "ID 12 already exists. Replace its name and program?");
    EXPECT_EQ(ReplaceQuestion(std::vector<int>{5, 6, 7, 9, 20, 21}),
              "IDs 5-7, 9, 20-21 already exist. Replace their names and programs?");
}

// Fixture for the file-backed test: a temporary program folder and a reporter that records boxes.
class IdRegistryFilesTest : public ::testing::Test {
protected:
    TempProgramFolder folder_;
    RecordingReporter reporter_;
};

TEST(PlanIdRename, RefusesIdsWithoutRecordAndEmptyNames)
{
    // Rename refuses IDs outside 1..255 before it looks at the name. It uses its own empty-name
    // error, and it cuts a 256-character name to 255.
    EXPECT_EQ(PlanIdRename(0, "x").error, IdEditError::IdOutOfRange);
    EXPECT_EQ(PlanIdRename(256, "x").error, IdEditError::IdOutOfRange);
    EXPECT_EQ(PlanIdRename(300, "x").error, IdEditError::IdOutOfRange);
    EXPECT_EQ(PlanIdRename(12, "").error, IdEditError::EmptyNameModify);
    EXPECT_EQ(PlanIdRename(12, std::string(256, 'a')).name.size(), 255u);
}

TEST(IdEditMessage, TextsAndKinds)
{
    // The widget tests compare boxes against these exact texts. A range-order error is a warning,
    // while an empty name is only information.
    EXPECT_EQ(IdEditMessage(IdEditError::IdOutOfRange), "ID >=1 and ID <= 255!");
    EXPECT_EQ(IdEditMessage(IdEditError::RangeOrder), "ID2 > ID1 !");
    EXPECT_EQ(IdEditMessage(IdEditError::EmptyName), "Name is empty!");
    EXPECT_EQ(IdEditMessage(IdEditError::EmptyNameModify), "Name is emtpy!");
    EXPECT_EQ(IdEditMessageKind(IdEditError::RangeOrder), MessageKind::Warning);
    EXPECT_EQ(IdEditMessageKind(IdEditError::EmptyName), MessageKind::Info);
}

TEST(ReadIdChange, RangeOneTo256)
{
    struct Case {
        const char* oldText;
        const char* newText;
        bool valid;
    };
    // The change check accepts 1..256 on both sides, one more than add and rename allow. Leading
    // digits are read as in ReadIdText, so "12ab" passes as 12.
    const Case cases[] = {
        {"3", "7", true}, {"256", "1", true}, {"0", "7", false}, {"3", "300", false},
        {"12ab", "5", true}, {"x", "5", false}, {"3", "257", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadIdChange(c.oldText, c.newText).valid, c.valid) << c.oldText << " " << c.newText;
    const auto request = ReadIdChange("12ab", "200");
    EXPECT_EQ(request.oldId, 12);
    EXPECT_EQ(request.newId, 200);
}

TEST(ParseLegacyIds, FourCharacterFieldsInOrder)
{
    const auto name = [](int id) { return id == 12 ? std::string("Hall") : std::string(); };
    // The text is read as fixed four-character fields: "   1", "  12", " 200". Each label is the
    // ID, a dot and the name the callback gives, so an ID with no name keeps just "ID.".
    const auto entries = ParseLegacyIds(3, "   1  12 200", name);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, 1);
    EXPECT_EQ(entries[1].label, "12.Hall");
    EXPECT_EQ(entries[2].label, "200.");
    // Left-aligned fields read the same way: "1   12  200 " still yields 200 as the third entry.
    EXPECT_EQ(ParseLegacyIds(3, "1   12  200 ", name)[2].id, 200);
}

TEST(ParseLegacyIds, DamagedCountsStayBounded)
{
    const auto none = [](int) { return std::string(); };
    // A stored count larger than the text holds stops at the fields present. A negative count
    // gives nothing, and at most 512 entries come back even when more fields are given.
    EXPECT_EQ(ParseLegacyIds(2'000'000'000, "   1   2", none).size(), 2u);
    EXPECT_TRUE(ParseLegacyIds(-5, "   1", none).empty());
    std::string many;
    for (int i = 0; i < 600; ++i) many += "   7";
    EXPECT_EQ(ParseLegacyIds(600, many, none).size(), 512u);
    // A short last field is still read, as the old list gave it.
    EXPECT_EQ(ParseLegacyIds(2, "   1 9", none).back().id, 9);
}

TEST_F(IdRegistryFilesTest, LegacyEntriesFromTheSettingsFile)
{
    // Layout read: a [LEDData] section with the count in LEDID_Num, the fields in LEDID_Str and
    // each name under LEDID<n>. The 300-character name for ID 200 must come back cut to 255.
    WriteUtf16File(folder_.WorkData() / "System.set",
                   "[LEDData]\r\nLEDID_Num=3\r\nLEDID_Str=   1  12 200\r\nLEDID12=Hall\r\nLEDID200=" +
                       std::string(300, 'z') + "\r\n");
    SettingsStore settings(folder_.SettingsFile());
    const auto entries = LegacyIdEntries(settings);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].label, "1.");
    EXPECT_EQ(entries[1].label, "12.Hall");
    EXPECT_EQ(entries[2].label, "200." + std::string(255, 'z'));

    // A settings file that does not exist yields an empty list rather than an error.
    SettingsStore missing(folder_.Folder() / "none.set");
    EXPECT_TRUE(LegacyIdEntries(missing).empty());
}

}  // namespace
}  // namespace lumitag::service
