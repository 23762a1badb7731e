/*
 * Tests the store for IDLIST.id in WorkData, which holds group check bits, group names 1 to 12 and
 * records for IDs 1 to 255. A save writes UTF-16LE with the FF FE mark and CR LF, every key in
 * fixed order, and a load reads them back. The tests also check how a load treats unknown,
 * malformed, out-of-range and overlong keys, and that an unreadable file leaves memory untouched.
 * They further check that keys already in the file are kept by a save, and how a failed save
 * reports its cause.
 */
#include "model/GroupStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <utility>

#include "TempProgramFolder.h"
#include "model/Reporter.h"

namespace lumitag {
namespace {

using namespace lumitag::testing;

class GroupStoreTest : public ::testing::Test {
protected:
    TempProgramFolder folder_;
    fs::path ListFile() const { return folder_.WorkData() / "IDLIST.id"; }
};

// The file a save writes for the given registry, line by line in key order.
std::string ExpectedText(const IdRegistry& r)
{
    // Header, GROUP_CHECK, twelve group-name lines, then NAME, _CHECK and _GROUP for each ID from
    // 1 to 255. The int casts print values above 0x7FFFFFFF as negative numbers. For example,
    // 0x80000001 prints as -2147483647.
    std::string text = "[IDLIST]\r\nGROUP_CHECK=" + std::to_string(static_cast<int>(r.groupChecks)) + "\r\n";
    for (int g = 1; g <= 12; ++g) text += "GROUP" + std::to_string(g) + "NAME=" + r.groupNames[g] + "\r\n";
    for (int id = 1; id <= 255; ++id) {
        const auto n = std::to_string(id);
        const auto& rec = r.records[id];
        text += "LEDID" + n + "=" + rec.name + "\r\n";
        text += "LEDID" + n + "_CHECK=" + std::to_string(static_cast<int>(rec.checks)) + "\r\n";
        text += "LEDID" + n + "_GROUP=" + std::to_string(static_cast<int>(rec.groups)) + "\r\n";
    }
    return text;
}

TEST_F(GroupStoreTest, BoundToIdListInWorkDataAndEmptyAtStart)
{
    GroupStore store(folder_.IdListFile());
    EXPECT_EQ(store.Path(), ListFile());
    EXPECT_EQ(store.groupChecks, 0u);
    for (const auto& record : store.records) EXPECT_EQ(record, IdRecord{});
    for (const auto& name : store.groupNames) EXPECT_EQ(name, "");
}

TEST_F(GroupStoreTest, FirstSaveAfterAddingOneIdWritesEveryKey)
{
    GroupStore store(folder_.IdListFile());
    EXPECT_FALSE(store.LoadIdList());  // fresh start: no file yet
    store.records[5] = {"LED", 1, 1, 0};
    ASSERT_TRUE(store.SaveIdList());

    const Bytes bytes = ReadBytes(ListFile());
    // FF FE "[IDLIST]" CR LF "GROUP_CHECK=0" CR LF "GROUP1NAME=" ...
    EXPECT_EQ(Hex(bytes, 48),
              "FF FE 5B 00 49 00 44 00 4C 00 49 00 53 00 54 00 5D 00 0D 00 0A 00 47 00 52 00 "
              "4F 00 55 00 50 00 5F 00 43 00 48 00 45 00 43 00 4B 00 3D 00 30 00");
    // The 11848 characters break down as 10 for the header, 15 for GROUP_CHECK, and 159 for the
    // group lines (13 each for groups 1–9, 14 each for 10–12). Each ID adds 38 characters plus
    // three times its digit count, giving 11661 for IDs 1–255, and "LED" adds 3.
    EXPECT_EQ(bytes.size(), 23698u);  // 2 + 2 × 11848 characters
    IdRegistry expected;
    expected.records[5] = {"LED", 1, 1, 0};
    EXPECT_EQ(bytes, Utf16File(ExpectedText(expected)));
    const std::string text(ExpectedText(expected));
    // The added ID sits between the empty entries of IDs 4 and 6, which confirms the key order.
    EXPECT_NE(text.find("LEDID4_GROUP=0\r\nLEDID5=LED\r\nLEDID5_CHECK=1\r\nLEDID5_GROUP=1\r\nLEDID6=\r\n"),
              std::string::npos);
}

TEST_F(GroupStoreTest, EverythingSurvivesASaveAndALoad)
{
    GroupStore saved(folder_.IdListFile());
    // Long names everywhere: the file runs far past 25000 characters, and
    // the last IDs must come back as whole as the first.
    for (int id = 1; id <= 255; ++id)
        saved.records[id] = {std::to_string(id) + std::string(200, 'x'), 1, 0, 0};
    saved.groupChecks = 0x1FFE;
    saved.groupNames[1] = "Lobby";
    // The name mixes a Latin letter, a character in the Basic Multilingual Plane and one character
    // outside it, which UTF-16 stores as a surrogate pair.
    saved.groupNames[12] = "Ärger \xE2\x82\xAC \xF0\x9D\x84\x9E";  // non-ASCII, one pair
    saved.records[1] = {std::string(255, 'n'), 0x3, 0x2, kScanNotAnswered};
    saved.records[128] = {"= [x] =", 0x80000001u, 0xFFFFFFFFu, 0};  // bit 31 goes through "%d"
    saved.records[255] = {"last", 1u << 12, 1u << 12, 0};
    ASSERT_TRUE(saved.SaveIdList());
    // At two bytes per character, the file is over 120000 bytes.
    ASSERT_GT(fs::file_size(ListFile()), 2u * 60000);

    GroupStore loaded(folder_.IdListFile());
    // A value already in memory must be replaced by the file's value, not kept.
    loaded.records[9] = {"stale", 1, 1, kScanAnswered};  // overwritten by the file
    ASSERT_TRUE(loaded.LoadIdList());
    EXPECT_EQ(loaded.groupChecks, saved.groupChecks);
    EXPECT_EQ(loaded.groupNames, saved.groupNames);
    for (int id = 1; id <= 255; ++id) {
        IdRecord expected = saved.records[id];
        // The scan state is not saved, so after loading it is always zero.
        expected.scanState = 0;  // never stored
        EXPECT_EQ(loaded.records[id], expected) << id;
    }
}

TEST_F(GroupStoreTest, LoadTakesOnlyTheKeysItKnows)
{
    WriteUtf16File(ListFile(),
                   "[IDLIST]\r\nGROUP_CHECK=6\r\nGROUP3NAME=Hall\r\nGROUP13NAME=none\r\n"
                   "LEDID7=Seven\r\nLEDID7_CHECK=1\r\n"          // no _GROUP: unregistered
                   "LEDID8=Eight\r\nLEDID8_CHECK=x\r\nLEDID8_GROUP= 3.9kg\r\n"
                   "LEDID0=zero\r\nLEDID0_GROUP=1\r\nLEDID300=far\r\nLEDID300_GROUP=1\r\n"
                   "LEDID9_GROUP=99999999999\r\n"
                   "[OTHER]\r\nLEDID10_GROUP=1\r\n");
    GroupStore store(folder_.IdListFile());
    ASSERT_TRUE(store.LoadIdList());
    EXPECT_EQ(store.groupChecks, 6u);
    EXPECT_EQ(store.groupNames[3], "Hall");
    EXPECT_EQ(store.records[7].name, "Seven");
    EXPECT_EQ(store.records[7].checks, 1u);
    // ID 7 has no _GROUP key, so its groups stay zero.
    EXPECT_EQ(store.records[7].groups, 0u);
    EXPECT_EQ(store.records[8].checks, 0u);
    // "x" reads as 0. " 3.9kg" reads as 3, the leading whole number after the space.
    EXPECT_EQ(store.records[8].groups, 3u);
    EXPECT_EQ(store.records[9].groups, 0x7FFFFFFFu);  // clamped, never wrapped
    EXPECT_EQ(store.records[10].groups, 0u);          // other section
    EXPECT_EQ(store.records[0], IdRecord{});          // record 0 is never read
    EXPECT_EQ(store.FirstIdInGroup(0), 8);
}

TEST_F(GroupStoreTest, LongNamesAreCutOnLoad)
{
    const std::string longName(300, 'L');
    const std::string exact(255, 'E');
    WriteUtf16File(ListFile(), "[IDLIST]\r\nLEDID1=" + longName + "\r\nLEDID2=" + exact + "\r\nGROUP2NAME=" +
                                   std::string(100000, 'G') + "\r\n");
    GroupStore store(folder_.IdListFile());
    ASSERT_TRUE(store.LoadIdList());
    // A 300-character name is cut to 255, while a name of exactly 255 is kept whole. A group name
    // of 100000 characters is cut to the same 255.
    EXPECT_EQ(store.records[1].name, std::string(255, 'L'));
    EXPECT_EQ(store.records[2].name, exact);
    EXPECT_EQ(store.groupNames[2], std::string(255, 'G'));

    // The cut names are what the next save writes.
    ASSERT_TRUE(store.SaveIdList());
    GroupStore again(folder_.IdListFile());
    ASSERT_TRUE(again.LoadIdList());
    // The save writes the names already cut, so reading the file again gives the same 255
    // characters.
    EXPECT_EQ(again.records[1].name, std::string(255, 'L'));
}

TEST_F(GroupStoreTest, UnreadableFileChangesNothing)
{
    enum class Kind { Missing, Directory, Fifo, TooLarge };
    const std::pair<const char*, Kind> cases[] = {
        {"missing", Kind::Missing}, {"directory", Kind::Directory}, {"fifo", Kind::Fifo}, {"too large", Kind::TooLarge}};
    for (const auto& [what, kind] : cases) {
        std::error_code ec;
        // Clears whatever the previous case left, including a directory. The error code keeps a
        // missing path from throwing.
        fs::remove_all(ListFile(), ec);
        if (kind == Kind::Directory) fs::create_directory(ListFile());
        if (kind == Kind::Fifo) {
            ASSERT_EQ(::mkfifo(ListFile().c_str(), 0600), 0);
        }
        // A file of 17 MiB, filled with 'a'.
        if (kind == Kind::TooLarge) WriteBytes(ListFile(), Bytes(17u * 1024 * 1024, 'a'));
        GroupStore store(folder_.IdListFile());
        // Values set before the load must remain exactly as they were when the load fails.
        store.records[3] = {"kept", 1, 1, 0};
        store.groupNames[1] = "kept";
        EXPECT_FALSE(store.LoadIdList()) << what;  // and a FIFO without a writer does not block
        EXPECT_EQ(store.records[3], (IdRecord{"kept", 1, 1, 0})) << what;
        EXPECT_EQ(store.groupNames[1], "kept") << what;
    }
}

TEST_F(GroupStoreTest, HostileContentLoadsAsText)
{
    // Noise, NULs, lone surrogates and odd byte counts read without harm.
    Bytes noise = {0xFF, 0xFE};
    // Each ASCII character is followed by a zero byte, which makes it one UTF-16LE unit.
    for (char c : std::string("[IDLIST]\r\nLEDID4=a")) noise.insert(noise.end(), {static_cast<std::uint8_t>(c), 0});
    // 00 D8 is a lone high surrogate. It is followed by a NUL unit, then 'b', then CR LF, which
    // ends the LEDID4 line.
    noise.insert(noise.end(), {0x00, 0xD8, 0x00, 0x00, 0x62, 0x00, 0x0D, 0x00, 0x0A, 0x00});
    // "LE" and then one odd byte: the last line has no CR LF and an odd number of bytes.
    noise.insert(noise.end(), {0x4C, 0x00, 0x45, 0x00, 0x44});
    WriteBytes(ListFile(), noise);
    GroupStore store(folder_.IdListFile());
    ASSERT_TRUE(store.LoadIdList());
    // The damaged characters in the middle become whatever the decoder makes
    // of them; the readable ones around them stay, and the cut-off last line
    // (no CR LF) is not taken.
    const std::string& name = store.records[4].name;
    ASSERT_GE(name.size(), 2u);
    EXPECT_EQ(name.front(), 'a');
    EXPECT_EQ(name.back(), 'b');
    EXPECT_EQ(store.FirstIdInGroup(0), 0);
}

TEST_F(GroupStoreTest, NameWithLineBreakCannotPoseAsKeys)
{
    GroupStore store(folder_.IdListFile());
    // The CR LF inside the name would start a new key line if it were written unchanged.
    store.records[2] = {"Gate\r\nLEDID9_GROUP=1", 1, 1, 0};
    ASSERT_TRUE(store.SaveIdList());
    GroupStore loaded(folder_.IdListFile());
    ASSERT_TRUE(loaded.LoadIdList());
    // The line break characters are gone and the rest of the name is joined. ID 9 keeps zero
    // groups, so no key was injected.
    EXPECT_EQ(loaded.records[2].name, "GateLEDID9_GROUP=1");
    EXPECT_EQ(loaded.records[9].groups, 0u);
}

TEST_F(GroupStoreTest, SaveKeepsKeysOfTheOlderFile)
{
    // The older file has another section and an unknown key in IDLIST. Both must survive the save.
    WriteUtf16File(ListFile(), "[Extra]\r\nKeep=1\r\n[IDLIST]\r\nOLDKEY=x\r\nLEDID2=B\r\nLEDID2_GROUP=1\r\n");
    GroupStore store(folder_.IdListFile());
    ASSERT_TRUE(store.LoadIdList());
    store.records[2].groups = 0;  // Delete
    ASSERT_TRUE(store.SaveIdList());
    const Bytes bytes = ReadBytes(ListFile());
    // Existing keys stay in their original order with LEDID2_GROUP updated in place. Keys the file
    // lacked, starting with GROUP_CHECK, follow after them.
    const Bytes head = Utf16File("[Extra]\r\nKeep=1\r\n[IDLIST]\r\nOLDKEY=x\r\nLEDID2=B\r\nLEDID2_GROUP=0\r\nGROUP_CHECK=0\r\n");
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
}

TEST_F(GroupStoreTest, FailedSaveSaysWhyAndKeepsMemory)
{
    GroupStore store(folder_.IdListFile());
    // With WorkData removed, the save cannot open its target.
    fs::remove(folder_.WorkData());
    store.records[6] = {"six", 1, 1, 0};
    EXPECT_FALSE(store.SaveIdList());
    // The failure text gives the status on one line and the system's error message on the next.
    EXPECT_EQ(WriteFailureText(store.WriteResult(), store.Path()), "Open failed\nNo such file or directory");
    EXPECT_EQ(store.records[6].name, "six");
    fs::create_directory(folder_.WorkData());
    // The record kept in memory is written as soon as the folder exists again.
    ASSERT_TRUE(store.SaveIdList());
    GroupStore loaded(folder_.IdListFile());
    ASSERT_TRUE(loaded.LoadIdList());
    EXPECT_EQ(loaded.records[6].name, "six");
}

TEST_F(GroupStoreTest, AListUnreadableAtStartButReadableAtTheSaveIsNotWipedByIt)
{
    WriteUtf16File(ListFile(), "[IDLIST]\r\nLEDID4=Door\r\nLEDID4_GROUP=1\r\n");
    const Bytes readable = ReadBytes(ListFile());
    // The file is padded to one byte over the read bound, so the load below fails.
    fs::resize_file(ListFile(), kMaxReadBytes + 1);
    GroupStore store(folder_.IdListFile());
    EXPECT_FALSE(store.LoadIdList());
    WriteBytes(ListFile(), readable);  // put right meanwhile
    // The store's own record 4 stayed empty after the failed load. Even so, the save must not
    // overwrite the Door entry, which is readable on disk again by now.
    ASSERT_TRUE(store.SaveIdList());
    GroupStore reread(folder_.IdListFile());
    ASSERT_TRUE(reread.LoadIdList());
    EXPECT_EQ(reread.records[4].name, "Door");
    EXPECT_EQ(reread.records[4].groups, 1u);
}

}  // namespace
}  // namespace lumitag
