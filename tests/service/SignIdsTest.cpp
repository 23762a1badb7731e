// Sign IDs and the program-file commands: typed ID lists, the registry as
// the ID editor and the ID list change it, and New, Open, Save, select ID
// and model change reporting their failures.

#include "service/SignIds.h"
#include "service/FirstStart.h"

#include "model/DefaultProjects.h"
#include "model/GroupStore.h"
#include "model/WorkFiles.h"
#include "service/ProgramCommands.h"
#include "tests/service/ServiceTestSupport.h"

namespace lumitag::service::test {
namespace {

// Lists take commas and inclusive ranges and keep the order written, so "256,1-2" gives 256 first;
// any ID outside 1 to 256, a reversed range, an empty item or a letter refuses the whole text.
TEST(IdList, ListsAndRangesOfSignIds)
{
    struct Case {
        const char* text;
        std::vector<int> ids;  // empty: refused
    };
    const Case cases[] = {
        {"1,4,9", {1, 4, 9}},
        {"3-7", {3, 4, 5, 6, 7}},
        {"256,1-2", {256, 1, 2}},
        {"5-5", {5}},
        {"", {}},
        {"0", {}},
        {"257", {}},
        {"7-3", {}},
        {"1,,2", {}},
        {"a", {}},
        {"1-600", {}},  // past 256
    };
    for (const auto& c : cases) {
        const auto parsed = ParseIdList(c.text);
        if (c.ids.empty()) {
            EXPECT_EQ(parsed.code(), ErrorCode::BadInput) << c.text;
        } else {
            ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.message();
            EXPECT_EQ(*parsed, c.ids) << c.text;
        }
    }
    std::string many;
    // Three copies of 1-256 make 768 IDs; the text is refused for its count although only 256 are
    // distinct, so repeats count toward the 512.
    for (int i = 0; i < 3; ++i) many += "1-256,";
    many.pop_back();
    EXPECT_EQ(ParseIdList(many).message(), "more than 512 sign IDs");
}

class SignIdsTest : public ServiceTest {};

TEST_F(SignIdsTest, TicksAreWrittenOnTopOfAnotherSessionsChange)
{
    Session& session = Open("Q26");
    SignIdRegistry list(session);
    ASSERT_TRUE(list.Add(2, "A").ok());
    // The untick shows in the session at once but stays pending until SaveIdList writes it.
    ASSERT_TRUE(list.SetChecked(2, false).ok());
    EXPECT_EQ(session.Ids().records[2].checks & 1u, 0u);  // shown at once
    EXPECT_TRUE(list.HasPendingTicks());
    {
        // The other session lives in its own block, so it has ended, with its rename and new ID
        // written, before this session saves.
        const auto other = OpenAnother();
        ASSERT_TRUE(SignIdRegistry(*other).Rename(2, "Hall").ok());
        ASSERT_TRUE(SignIdRegistry(*other).Add(9, "Door").ok());
    }
    // Saving lays this session's pending tick on top of the list as the other session left it: the
    // rename and the added ID survive, and ID 2 stays unticked.
    ASSERT_TRUE(list.SaveIdList().ok());
    EXPECT_FALSE(list.HasPendingTicks());
    GroupStore stored(folder_.WorkData() / "IDLIST.id");
    ASSERT_TRUE(stored.LoadIdList());
    EXPECT_EQ(stored.records[2].name, "Hall");
    EXPECT_EQ(stored.records[2].checks & 1u, 0u);
    EXPECT_EQ(stored.records[9].groups & 1u, 1u);

    // A tick not saved yet stays on top when the list is read again.
    ASSERT_TRUE(list.SetGroupChecked(0, true).ok());
    {
        const auto other = OpenAnother();
        ASSERT_TRUE(SignIdRegistry(*other).Remove(9).ok());
    }
    // Reload reads the list again but keeps the unsaved root tick: ID 9 is gone, while ID 2 and
    // the root group stay ticked.
    ASSERT_TRUE(list.Reload().ok());
    EXPECT_EQ(session.Ids().records[9].groups, 0u);
    EXPECT_EQ(session.Ids().records[2].checks & 1u, 1u);
    EXPECT_EQ(session.Ids().groupChecks & 1u, 1u);
}

TEST_F(SignIdsTest, AddingRegistersTicksAndResetsTheWorkFile)
{
    Session& session = Open("Q30");
    SignIdRegistry registry(session);
    // A stale work file for ID 12 exists already; Add replaces it with the model's project, so its
    // old DATA_00 is gone.
    testing::WriteUtf16File(folder_.WorkFile(12), "[INFO]\r\nDATA_00=old\r\n");
    ASSERT_TRUE(registry.Add(12, "Hall").ok());
    EXPECT_EQ(IdRowText(registry.Records(), 12), "12.Hall");
    EXPECT_EQ(FileValue("DATA_00", 12), "");
    EXPECT_EQ(FileValue("PARA_07", 12), "10070000000");  // the Paged models' project
    GroupStore stored(folder_.WorkData() / "IDLIST.id");
    ASSERT_TRUE(stored.LoadIdList());
    EXPECT_EQ(stored.records[12].name, "Hall");
    EXPECT_EQ(stored.records[12].checks, 1u);

    EXPECT_EQ(registry.Add(12, "").message(), "Name is empty!");
    // Add refuses 256, although typed ID lists accept it.
    EXPECT_EQ(registry.Add(256, "X").code(), ErrorCode::BadInput);
    EXPECT_EQ(registry.Rename(12, "").message(), "Name is emtpy!");
    // Rename keeps at most 255 characters, so a 300-character name is stored with 255.
    ASSERT_TRUE(registry.Rename(12, std::string(300, 'n')).ok());
    EXPECT_EQ(registry.Records().records[12].name.size(), 255u);
}

TEST_F(SignIdsTest, AddReplacesRegisteredIdsAndRenameKeepsGroupsAndProgram)
{
    Session& session = Open("Q26");
    SignIdRegistry registry(session);
    {
        GroupStore disk(folder_.WorkData() / "IDLIST.id");
        disk.records[6] = {"Door", 1 | 1 << 4, 1 << 4, 0};
        disk.records[12] = {"Old", 1 | 1 << 2, 1 << 2, 0};
        ASSERT_TRUE(disk.SaveIdList());
    }
    testing::WriteBytes(folder_.WorkFile(6), {1, 2, 3});  // the user's program for ID 6
    testing::WriteBytes(folder_.WorkFile(12), {9, 9});
    // AddRange resets every ID from 5 to 7, registered or not: each gets the default record and
    // the model's project, overwriting ID 6's own program, while IDs 4 and 8 get no file.
    ASSERT_TRUE(registry.AddRange(5, 7).ok());
    const auto project = DefaultProjectBytes(DefaultProjectResource("Q26"));
    for (int id : {5, 6, 7}) {
        EXPECT_EQ(registry.Records().records[id], (IdRecord{"LED", 1, 1, 0})) << "other group bits are dropped";
        EXPECT_EQ(testing::ReadBytes(folder_.WorkFile(id)), Bytes(project.begin(), project.end())) << id;
    }
    EXPECT_FALSE(fs::exists(folder_.WorkFile(4)));
    EXPECT_FALSE(fs::exists(folder_.WorkFile(8)));
    // Rename changes only the name: ID 12 keeps its group bits, ticks and work file.
    ASSERT_TRUE(registry.Rename(12, "New").ok());
    EXPECT_EQ(registry.Records().records[12], (IdRecord{"New", 1 | 1 << 2, 1 << 2, 0}));
    EXPECT_EQ(testing::ReadBytes(folder_.WorkFile(12)), (Bytes{9, 9}));
}

TEST_F(SignIdsTest, AutoAddNamesARangeAndRefusesAnEmptyOne)
{
    Session& session = Open("Q26");
    SignIdRegistry registry(session);
    // A range whose ends are equal is refused, unlike 5-5 in a typed ID list, and registers
    // nothing.
    EXPECT_EQ(registry.AddRange(5, 5).message(), "ID2 > ID1 !");
    EXPECT_TRUE(MainListIds(registry.Records()).empty());
    ASSERT_TRUE(registry.AddRange(5, 7).ok());
    EXPECT_EQ(MainListIds(registry.Records()), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(registry.Records().records[6].name, "LED");
    EXPECT_TRUE(fs::exists(folder_.WorkFile(7)));
    ASSERT_TRUE(registry.Remove(6).ok());
    EXPECT_EQ(MainListIds(registry.Records()), (std::vector<int>{5, 7}));
}

TEST_F(SignIdsTest, AnAddedIdGetsItsWorkFileAlsoWhenTheListCannotBeWritten)
{
    Session& session = Open("Q26");
    SignIdRegistry registry(session);
    // A link into a folder that is gone: nothing can be written there.
    fs::create_symlink(folder_.Folder() / "gone" / "IDLIST.id", folder_.WorkData() / "IDLIST.id");
    const auto project = DefaultProjectBytes(DefaultProjectResource("Q26"));
    const Status one = registry.Add(4, "Hall");
    EXPECT_EQ(one.code(), ErrorCode::FileWrite);
    EXPECT_TRUE(one.message().starts_with("Open failed\n")) << one.message();
    const Status range = registry.AddRange(5, 7);
    EXPECT_EQ(range.code(), ErrorCode::FileWrite);
    // Both calls report FileWrite for the list, yet every added ID's work file holds the project.
    for (int id : {4, 5, 6, 7})
        EXPECT_EQ(testing::ReadBytes(folder_.WorkFile(id)), Bytes(project.begin(), project.end())) << id;
}

TEST_F(SignIdsTest, TicksChooseTheIdsOfTheSeries)
{
    Session& session = Open("Q26");
    SignIdRegistry registry(session);
    ASSERT_TRUE(registry.AddRange(3, 4).ok());
    ASSERT_TRUE(registry.SetChecked(3, false).ok());
    EXPECT_EQ(SelectedIds(registry.Records()), (std::vector<int>{4}));
    // The root's tick reaches every record, registered or not; only IDs in
    // a group are sent.
    ASSERT_TRUE(registry.SetGroupChecked(0, true).ok());
    // The root group's tick sets the tick of every record, even the unregistered 200; SelectedIds
    // still returns only IDs that are in a group.
    EXPECT_EQ(registry.Records().records[200].checks, 1u);
    EXPECT_EQ(SelectedIds(registry.Records()), (std::vector<int>{3, 4}));
    EXPECT_EQ(registry.SetChecked(0, true).code(), ErrorCode::BadInput);
    EXPECT_EQ(registry.SetGroupChecked(13, true).code(), ErrorCode::BadInput);
}

TEST_F(SignIdsTest, ProgramCommandsReportWhatTheyDid)
{
    Session& session = Open("Q30");
    ProgramCommands commands(session);
    reporter_.SetAnswer(false);
    // New asks first; a no returns false and keeps the project.
    EXPECT_EQ(commands.New().value(), false);
    EXPECT_EQ(FileValue("PARA_07"), "10770000000");  // the start-up project stays
    reporter_.SetAnswer(true);
    EXPECT_EQ(commands.New().value(), true);
    EXPECT_EQ(FileValue("PARA_07"), "10070000000");

    const fs::path damaged = folder_.Folder() / "damaged.led";
    testing::WriteBytes(damaged, {0x89, 'P', 'N', 'G'});
    // A file starting with PNG bytes under a program name is refused as BadInput, and SaveAs into
    // a missing folder as FileWrite.
    EXPECT_EQ(commands.Open(damaged).code(), ErrorCode::BadInput);
    EXPECT_EQ(commands.SaveAs(folder_.Folder() / "no" / "x.led").code(), ErrorCode::FileWrite);
    ASSERT_TRUE(commands.SaveAs(folder_.Folder() / "x.led").ok());
    ASSERT_TRUE(commands.Open(folder_.Folder() / "x.led").ok());

    EXPECT_EQ(commands.SelectId(0).code(), ErrorCode::BadInput);
    ASSERT_TRUE(commands.SelectId(12).ok());
    EXPECT_EQ(session.CurrentId(), 12);
    EXPECT_EQ(session.Program().ProjectPath(), folder_.WorkFile(12));

    EXPECT_EQ(commands.SetModel("Q99").code(), ErrorCode::BadInput);
    // Model names match regardless of case and are kept in capitals; Q30 to Q31 gives Kept, while
    // Q06 gives Reset and rewrites ID 12's work file.
    EXPECT_EQ(commands.SetModel("q31").value(), ProgramFiles::ModelChange::Kept);
    EXPECT_EQ(session.ModelName(), "Q31");
    EXPECT_EQ(commands.SetModel("Q06").value(), ProgramFiles::ModelChange::Reset);
    EXPECT_EQ(FileValue("PARA_07", 12), "10770000000");

    commands.Copy(12);
    // Pasting onto the ID copied from does nothing; pasting onto another ID copies its program
    // there.
    EXPECT_EQ(commands.Paste(12).value(), ProgramFiles::PasteResult::Nothing);
    EXPECT_EQ(commands.Paste(13).value(), ProgramFiles::PasteResult::Pasted);
    EXPECT_EQ(FileValue("PARA_07", 13), "10770000000");
}

// Group Send lists the older ID list while it names any; without one (as
// every folder written today) the registry's IDs, with names and groups.
TEST(GroupSendEntries, TheOlderListFirstElseTheRegistry)
{
    IdRegistry registry;
    registry.records[3] = {"Hall", 0b1, 0b1, 0};
    registry.records[7] = {"Gate", 0b1011, 0, 0};  // main list, groups 1 and 3
    registry.records[9] = {"Spare", 0, 0b1, 0};   // ticked, but in no group: no ID
    registry.groupNames[1] = "Lobby";

    // With no older list the entries are registered IDs in a group, ascending; the group bits
    // 0b1011 of Gate give groups 1 and 3, shown by name where one is set and by number otherwise.
    const auto fromRegistry = GroupSendEntries({}, registry);
    ASSERT_EQ(fromRegistry.size(), 2u);
    EXPECT_EQ(fromRegistry[0].id, 3);
    EXPECT_EQ(fromRegistry[0].label, "3.Hall");
    EXPECT_EQ(fromRegistry[1].id, 7);
    EXPECT_EQ(fromRegistry[1].label, "7.Gate (Lobby, 3)");

    const std::vector<LegacyIdEntry> older{{12, "12.Old"}, {200, "200."}};
    // A non-empty older list is used as it stands, labels included, and the registry is not
    // consulted.
    const auto fromOlder = GroupSendEntries(older, registry);
    ASSERT_EQ(fromOlder.size(), 2u);
    EXPECT_EQ(fromOlder[0].label, "12.Old");
    EXPECT_EQ(fromOlder[1].id, 200);

    EXPECT_TRUE(GroupSendEntries({}, IdRegistry{}).empty());
}

// A row is ticked exactly when a send includes its ID, before and after a
// scan has marked every record as not answered.
TEST(IdRowTicked, FollowsWhatASendUsesThroughAScan)
{
    IdRegistry registry;
    for (int id : {1, 2, 3, 4}) registry.records[static_cast<std::size_t>(id)].groups = 1;
    for (int id : {1, 3}) registry.records[static_cast<std::size_t>(id)].checks = 1;
    for (bool scanned : {false, true}) {
        // StartScan marks records as not answered; the ticked rows and the selected IDs must both
        // stay 1 and 3.
        if (scanned) registry.StartScan();
        std::vector<int> ticked;
        for (int id : MainListIds(registry))
            if (IdRowTicked(registry, id)) ticked.push_back(id);
        EXPECT_EQ(ticked, (std::vector<int>{1, 3})) << scanned;
        EXPECT_EQ(SelectedIds(registry), ticked) << scanned;
    }
}

// The first start stores the first model once; a stored model, or one given
// for this run only, is left alone.
TEST_F(SignIdsTest, TheFirstStartStoresTheFirstModelOnce)
{
    // Each Open writes the given model to the settings and replaces the fixture's session; with no
    // model stored, StoreDefaultModel writes Q01.
    Session& fresh = Open("");
    ASSERT_TRUE(StoreDefaultModel(fresh).ok());
    EXPECT_EQ(fresh.Settings().GetLedType(), "Q01");

    Session& stored = Open("Q26");
    ASSERT_TRUE(StoreDefaultModel(stored).ok());
    EXPECT_EQ(stored.Settings().GetLedType(), "Q26");

    Session& forOneRun = Open("");
    // The override names the model for this session only, so the first start stores nothing and
    // the setting stays empty.
    ASSERT_TRUE(forOneRun.SetModelOverride("Q18").ok());
    ASSERT_TRUE(StoreDefaultModel(forOneRun).ok());
    EXPECT_EQ(forOneRun.Settings().GetLedType(), "");
}

}  // namespace
}  // namespace lumitag::service::test
