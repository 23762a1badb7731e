// The files the program keeps are read in whatever form an editor or git
// leaves them, and one that still cannot be read is never replaced unread.

#include "model/DamagedFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/GroupStore.h"
#include "model/ProgramFiles.h"
#include "model/SettingsStore.h"
#include "model/SignProgram.h"
#include "model/TextEncoding.h"
#include "model/WorkFiles.h"
#include "tests/model/TempProgramFolder.h"

namespace lumitag {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::ReadBytes;
using testing::TempProgramFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Six encodings a kept file may arrive in: UTF-16 in either byte order or UTF-8, each with or
// without a byte order mark. Crossed with the three line ends of kLineEnds, each round-trip test
// below covers 18 cases.
enum class Encoding { Utf16LeMark, Utf16Le, Utf16BeMark, Utf16Be, Utf8Mark, Utf8 };

// Gives the label shown in SCOPED_TRACE. The final empty return is reached only for a value
// outside the six enumerators.
const char* Name(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16LeMark: return "UTF-16LE with mark";
    case Encoding::Utf16Le: return "UTF-16LE";
    case Encoding::Utf16BeMark: return "UTF-16BE with mark";
    case Encoding::Utf16Be: return "UTF-16BE";
    case Encoding::Utf8Mark: return "UTF-8 with mark";
    case Encoding::Utf8: return "UTF-8";
    }
    return "";
}

// `text` (UTF-8, lines ending in "\n") with `lineEnd` and in `encoding`.
Bytes Encode(const std::string& text, Encoding encoding, const std::string& lineEnd)
{
    // Line ends are swapped before any encoding, so a mark and the byte order apply to the
    // finished lines. For example, "a\nb" with CR LF becomes "a\r\nb", which is five characters.
    std::string lines;
    for (const char c : text) lines += c == '\n' ? lineEnd : std::string(1, c);
    Bytes out;
    // The UTF-16 units are computed for every encoding, but only the four UTF-16 cases use them.
    // Both UTF-8 cases return before the loop below.
    const auto units = Utf8ToUtf16(lines);
    const bool bigEndian = encoding == Encoding::Utf16BeMark || encoding == Encoding::Utf16Be;
    switch (encoding) {
    // UTF-8 with a mark starts with EF BB BF and then falls through, so the raw UTF-8 bytes are
    // appended after the mark. Without a mark, they are appended to an empty buffer.
    case Encoding::Utf8Mark: out = {0xEF, 0xBB, 0xBF}; [[fallthrough]];
    case Encoding::Utf8: out.insert(out.end(), lines.begin(), lines.end()); return out;
    // Both marked UTF-16 forms start with their two mark bytes. The unmarked forms start empty and
    // get only the units.
    case Encoding::Utf16LeMark: out = {0xFF, 0xFE}; break;
    case Encoding::Utf16BeMark: out = {0xFE, 0xFF}; break;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: break;
    }
    // Each unit becomes two bytes, with the byte order chosen by bigEndian. For example, 'ü' is
    // unit 0x00FC: it is written FC 00 in UTF-16LE and 00 FC in UTF-16BE.
    for (const char16_t unit : units) {
        const auto high = static_cast<std::uint8_t>(unit >> 8), low = static_cast<std::uint8_t>(unit & 0xFF);
        out.push_back(bigEndian ? high : low);
        out.push_back(bigEndian ? low : high);
    }
    return out;
}

// Every enumerator is listed once, so the loops below reach each encoding.
const Encoding kEncodings[] = {Encoding::Utf16LeMark, Encoding::Utf16Le, Encoding::Utf16BeMark,
                               Encoding::Utf16Be,     Encoding::Utf8Mark, Encoding::Utf8};
// CR LF, LF alone and CR alone.
const char* const kLineEnds[] = {"\r\n", "\n", "\r"};

// Label for the trace. Any line end other than CR LF or LF is shown as CR.
std::string Shown(const std::string& lineEnd) { return lineEnd == "\r\n" ? "CR LF" : lineEnd == "\n" ? "LF" : "CR"; }

// What the program writes: the mark FF FE, UTF-16LE, CR LF.
bool WrittenByTheProgram(const Bytes& bytes)
{
    // The program's own format needs at least six bytes and starts with the mark FF FE. Anything
    // shorter or with a different start is rejected before the search.
    if (bytes.size() < 6 || bytes[0] != 0xFF || bytes[1] != 0xFE) return false;
    const std::string hex = Hex(bytes);
    // Searches the hex text for CR LF as two UTF-16LE units, so a UTF-8 or big-endian line break
    // does not match.
    return hex.find("0D 00 0A 00") != std::string::npos;
}

// Fixture with one DamagedFiles shared by every store in a test. It has a fixed clock, so copy
// names can be predicted, and a listener that records each set-aside notice.
class DamagedFilesTest : public ::testing::Test {
protected:
    DamagedFilesTest()
    {
        // tm_year counts from 1900 and tm_mon from zero. These fields therefore give exactly the
        // stamp that Aside appends.
        damaged_.SetClock([] {
            std::tm t{};
            t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 13, t.tm_hour = 7, t.tm_min = 4, t.tm_sec = 5;
            return t;
        });
        // Every notice is appended in order. Tests check both the count and the fields of each
        // entry.
        damaged_.SetListener([this](const SetAsideFile& file) { told_.push_back(file); });
    }

    fs::path WorkData() const { return folder_.WorkData(); }
    // Expected name of the moved-aside copy: the original path, ".damaged-", and the clock's
    // stamp. This is the same form that DamagedName is checked for at the end of the file.
    fs::path Aside(const fs::path& file) const { return file.string() + ".damaged-20261213-070405"; }

    TempProgramFolder folder_;
    DamagedFiles damaged_;
    // Notices received through the listener, oldest first.
    std::vector<SetAsideFile> told_;
};

// ---- every encoding and line end -------------------------------------------

TEST_F(DamagedFilesTest, AWorkFileIsReadInEveryEncodingAndLineEnd)
{
    // The content holds UTF-8 "ü" and "ß". The literal is split after \x9F because "\x9Fe" would
    // be read as one longer hex escape.
    const std::string text = "[INFO]\nPARA_00=10050000000\nDATA_00=[ASCII]Gr\xC3\xBC\xC3\x9F" "e\nPARA_02=30000010001\n";
    for (const Encoding encoding : kEncodings) {
        for (const std::string lineEnd : kLineEnds) {
            SCOPED_TRACE(std::string(Name(encoding)) + ", " + Shown(lineEnd));
            // The same work file is rewritten in each round, so every round starts from freshly
            // encoded bytes.
            const fs::path path = folder_.WorkFile(3);
            WriteBytes(path, Encode(text, encoding, lineEnd));
            // A new SignProgram in each round means nothing read in an earlier encoding can carry
            // over.
            SignProgram program;
            program.SetDamagedFiles(&damaged_);
            ASSERT_TRUE(program.LoadProgram(path));
            EXPECT_EQ(program.Params().at(SlotField::speed, 0), 5);
            EXPECT_EQ(program.Params().at(SlotField::kind, 2), 3);
            // The UTF-8 bytes come back unchanged only if both the encoding and the line ends were
            // decoded correctly.
            EXPECT_EQ(program.GetContent(0), "[ASCII]Gr\xC3\xBC\xC3\x9F" "e");

            // A change is written as the program writes, keeping every slot.
            program.Params().at(SlotField::time, 1) = 2;
            // Whatever form was read, the save must produce the program's own format. It must also
            // keep the slots that were not changed.
            ASSERT_TRUE(program.SaveParams());
            EXPECT_TRUE(WrittenByTheProgram(ReadBytes(path)));
            // The reread uses no DamagedFiles. It only confirms that the saved file is readable
            // and complete.
            SignProgram reread;
            ASSERT_TRUE(reread.LoadProgram(path));
            EXPECT_EQ(reread.GetContent(0), "[ASCII]Gr\xC3\xBC\xC3\x9F" "e");
            EXPECT_EQ(reread.Params().at(SlotField::kind, 2), 3);
            EXPECT_EQ(reread.Params().at(SlotField::time, 1), 2);
        }
    }
    // No readable input, in any of the 18 forms, may be taken for a damaged file.
    EXPECT_TRUE(told_.empty());
}

TEST_F(DamagedFilesTest, TheIdListIsReadInEveryEncodingAndLineEnd)
{
    const std::string text = "[IDLIST]\nGROUP3NAME=Hall\nLEDID5=T\xC3\xBCr\nLEDID5_CHECK=1\nLEDID5_GROUP=9\n";
    for (const Encoding encoding : kEncodings) {
        for (const std::string lineEnd : kLineEnds) {
            SCOPED_TRACE(std::string(Name(encoding)) + ", " + Shown(lineEnd));
            WriteBytes(folder_.IdListFile(), Encode(text, encoding, lineEnd));
            GroupStore store(folder_.IdListFile());
            store.SetDamagedFiles(&damaged_);
            ASSERT_TRUE(store.LoadIdList());
            // Records are indexed by ID, so records[5] holds the LEDID5 keys.
            EXPECT_EQ(store.records[5].name, "T\xC3\xBCr");
            EXPECT_EQ(store.records[5].groups, 9u);
            EXPECT_EQ(store.groupNames[3], "Hall");

            // A tick saved later keeps every name, group and membership.
            store.records[5].checks = 0;
            // Only the check value changed. The reread shows that the name, groups and group name
            // were written back with it.
            ASSERT_TRUE(store.SaveIdList());
            EXPECT_TRUE(WrittenByTheProgram(ReadBytes(folder_.IdListFile())));
            GroupStore reread(folder_.IdListFile());
            ASSERT_TRUE(reread.LoadIdList());
            EXPECT_EQ(reread.records[5].name, "T\xC3\xBCr");
            EXPECT_EQ(reread.records[5].groups, 9u);
            EXPECT_EQ(reread.records[5].checks, 0u);
            EXPECT_EQ(reread.groupNames[3], "Hall");
        }
    }
    EXPECT_TRUE(told_.empty());
}

TEST_F(DamagedFilesTest, TheSettingsAreReadInEveryEncodingAndLineEnd)
{
    const std::string text = "[Setting]\nLedType=Q14\nLanguage=3\n[LEDData]\nNowSelID=5\n";
    for (const Encoding encoding : kEncodings) {
        for (const std::string lineEnd : kLineEnds) {
            SCOPED_TRACE(std::string(Name(encoding)) + ", " + Shown(lineEnd));
            WriteBytes(folder_.SettingsFile(), Encode(text, encoding, lineEnd));
            SettingsStore settings(folder_.SettingsFile());
            settings.SetDamagedFiles(&damaged_);
            // The getters read the freshly written file, with no separate load call in this test.
            EXPECT_EQ(settings.GetLedType(), "Q14");
            EXPECT_EQ(settings.GetNowSelID(), 5);

            // One setting changed: the others stay.
            ASSERT_TRUE(settings.SetLanguage(11));
            EXPECT_TRUE(WrittenByTheProgram(ReadBytes(folder_.SettingsFile())));
            EXPECT_EQ(settings.GetLanguage(), 11);
            EXPECT_EQ(settings.GetLedType(), "Q14");
            EXPECT_EQ(settings.GetNowSelID(), 5);
        }
    }
    EXPECT_TRUE(told_.empty());
}

TEST_F(DamagedFilesTest, HexVectorsOfFilesWithoutMarkOrCrLf)
{
    struct Case {
        const char* what;
        const char* hex;
    };
    // Each holds "[S]", "k=v" and "x=1".
    const Case cases[] = {
        {"UTF-16LE, no mark, LF", "5B 00 53 00 5D 00 0A 00 6B 00 3D 00 76 00 0A 00 78 00 3D 00 31 00 0A 00"},
        {"UTF-16BE, no mark, CR LF", "00 5B 00 53 00 5D 00 0D 00 0A 00 6B 00 3D 00 76 00 0D 00 0A 00 78 00 3D 00 31 00 0D 00 0A"},
        {"UTF-16LE, mark, LF", "FF FE 5B 00 53 00 5D 00 0A 00 6B 00 3D 00 76 00 0A 00 78 00 3D 00 31 00 0A 00"},
        {"UTF-8, no mark, LF", "5B 53 5D 0A 6B 3D 76 0A 78 3D 31 0A"},
        {"UTF-8, mark, CR", "EF BB BF 5B 53 5D 0D 6B 3D 76 0D 78 3D 31 0D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes;
        std::istringstream tokens(c.hex);
        // Each whitespace-separated token is parsed as base 16. For example, "FF" gives 255 and
        // "0D" gives 13.
        for (std::string token; tokens >> token;) bytes.push_back(static_cast<std::uint8_t>(std::stoi(token, nullptr, 16)));
        const fs::path path = WorkData() / "x.ini";
        WriteBytes(path, bytes);
        // The INI reader is used directly, without a store, so only decoding and serializing are
        // checked.
        CIniFile ini(path);
        ASSERT_TRUE(ini.Read());
        EXPECT_EQ(ini.GetString("S", "k"), "v");
        EXPECT_EQ(ini.GetString("S", "x"), "1");
        // Each of the five inputs serializes to identical bytes: the FF FE mark, UTF-16LE and CR
        // LF.
        EXPECT_EQ(Hex(ini.Serialize()),
                  "FF FE 5B 00 53 00 5D 00 0D 00 0A 00 6B 00 3D 00 76 00 0D 00 0A 00 78 00 3D 00 31 00 0D 00 0A 00");
    }
}

TEST_F(DamagedFilesTest, ALoneLineFeedInAValueOfACrLfFileStaysInTheValue)
{
    const fs::path path = WorkData() / "x.ini";
    // The file mixes a lone LF and a lone CR into a value of a CR LF file.
    WriteBytes(path, testing::Utf16File("[INFO]\r\nDATA_00=a\nb\rc\r\n"));
    CIniFile ini(path);
    ASSERT_TRUE(ini.Read());
    // Both lone characters stay inside the value. Lines in this file are split only at CR LF.
    EXPECT_EQ(ini.GetString("INFO", "DATA_00"), "a\nb\rc");
}

// ---- files that cannot be read -------------------------------------------

struct Damage {
    const char* what;
    // Damages the file in place. It may also take away read permission.
    std::function<void(const fs::path&)> make;  // damages the file in place
    // The status that the set-aside notice must report for this damage.
    FileStatus cause;
};

std::vector<Damage> Damages()
{
    // Three damages: bytes with no section, which give Unparseable; a readable file padded past
    // kMaxReadBytes, which gives TooLarge; and a write-only file, which gives OpenFailed.
    return {
        {"garbage without a section",
         [](const fs::path& path) { WriteBytes(path, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x7F}); },
         FileStatus::Unparseable},
        {"over the size bound",
         [](const fs::path& path) {
             WriteBytes(path, testing::Utf16File("[S]\r\nk=v\r\n"));
             // resize_file pads with zero bytes after valid text, so the size alone is what makes
             // the file unreadable.
             fs::resize_file(path, kMaxReadBytes + 2);
         },
         FileStatus::TooLarge},
        {"no read permission",
         [](const fs::path& path) {
             WriteBytes(path, testing::Utf16File("[S]\r\nk=v\r\n"));
             ::chmod(path.c_str(), 0200);
         },
         FileStatus::OpenFailed},
    };
}

// Root reads a file of mode 200 all the same.
bool PermissionsHold() { return ::geteuid() != 0; }

// Runs `write` on a store bound to `path` after each damage: the damaged
// bytes stay on disk as the `.damaged-` copy, the user is told once, and
// the file is written anew.
void ExpectMovedAsideOnce(const fs::path& path, std::vector<SetAsideFile>& told,
                          const std::function<bool()>& write, const fs::path& aside)
{
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.what);
        // The permission case is skipped when running as root, because root reads a mode 200 file
        // anyway.
        if (damage.cause == FileStatus::OpenFailed && !PermissionsHold()) continue;
        told.clear();
        // Removing the previous copy keeps the name from Aside free. Otherwise a "-2" copy would
        // be made, as AnEarlierCopyIsNeverOverwritten shows.
        fs::remove(aside);
        // The damage is made once and read back with permission restored, which captures its
        // bytes. It is then made again, so a permission damage is in force for the writes.
        damage.make(path);
        ::chmod(path.c_str(), 0600);  // what the damage left is read back below
        const Bytes original = ReadBytes(path);
        damage.make(path);

        // The first write must move the damaged file aside and then write anew. The second write
        // finds a readable file and must not move or report anything.
        ASSERT_TRUE(write());
        ASSERT_TRUE(write());  // a second change tells nothing more
        ::chmod(aside.c_str(), 0600);
        EXPECT_EQ(ReadBytes(aside), original);
        EXPECT_TRUE(WrittenByTheProgram(ReadBytes(path)));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].file, path);
        EXPECT_EQ(told[0].movedTo, aside);
        // The reported cause must match the damage's own status, one per kind.
        EXPECT_EQ(told[0].cause.status, damage.cause);
    }
}

TEST_F(DamagedFilesTest, AnUnreadableWorkFileIsMovedAsideBeforeTheFirstChange)
{
    const fs::path path = folder_.WorkFile(4);
    SignProgram program;
    program.SetDamagedFiles(&damaged_);
    int change = 0;
    // Calls alternate within each pair: the even call first tries, and fails, to load the damaged
    // file, and the odd call writes without loading. Slots cycle from 0 to 9.
    ExpectMovedAsideOnce(path, told_, [&] {
        if (change % 2 == 0) {
            EXPECT_FALSE(program.LoadProgram(path));
        }
        return program.PutContent(change++ % 10, "[ASCII]new");
    }, Aside(path));
}

TEST_F(DamagedFilesTest, AnUnreadableIdListIsMovedAsideBeforeTheFirstSave)
{
    const fs::path path = folder_.IdListFile();
    GroupStore store(folder_.IdListFile());
    store.SetDamagedFiles(&damaged_);
    // Record 9 exists only in memory. After every damage it must still reach the rewritten file.
    store.records[9] = {"nine", 1, 1, 0};
    int change = 0;
    ExpectMovedAsideOnce(path, told_, [&] {
        // The ticks' delayed save and an editor's change both move it aside.
        if (change++ % 2 == 0) {
            EXPECT_FALSE(store.LoadIdList());
            return store.SaveIdList();
        }
        return store.Change([](IdRegistry& registry) { registry.records[10] = {"ten", 1, 0, 0}; });
    }, Aside(path));
    // Both the record set before the loop and the one added through Change survive all three
    // damages.
    GroupStore reread(folder_.IdListFile());
    ASSERT_TRUE(reread.LoadIdList());
    EXPECT_EQ(reread.records[9].name, "nine");
    EXPECT_EQ(reread.records[10].name, "ten");
}

TEST_F(DamagedFilesTest, UnreadableSettingsAreMovedAsideNotReplacedByOneKeyUnseen)
{
    const fs::path path = folder_.SettingsFile();
    SettingsStore settings(folder_.SettingsFile());
    settings.SetDamagedFiles(&damaged_);
    ExpectMovedAsideOnce(path, told_, [&] {
        // An unreadable settings file yields an empty model before the one key is set.
        EXPECT_EQ(settings.GetLedType(), "");
        return settings.SetLanguage(3);
    }, Aside(path));
    // The setting written last is read back from the rewritten file.
    EXPECT_EQ(settings.GetLanguage(), 3);
}

TEST_F(DamagedFilesTest, AStartOnAnUnreadableWorkFileMovesItAsideAndStartsFromTheDefault)
{
    const fs::path path = folder_.WorkFile(0);
    // Plain text with no section, which cannot be parsed as a program.
    WriteBytes(path, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm'});
    SignProgram program;
    program.SetDamagedFiles(&damaged_);
    SettingsStore settings(folder_.SettingsFile());
    ProgramFiles files(program, settings, folder_.Folder());
    // Start-up succeeds even though work file 0 cannot be read. The file is moved aside and the
    // program starts from the default.
    ASSERT_TRUE(files.StartUp());
    EXPECT_EQ(ReadBytes(Aside(path)), (Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm'}));
    // 1 is the kind of slot 0 in the default project.
    EXPECT_EQ(program.Params().at(SlotField::kind, 0), 1);  // the default project
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0].movedTo, Aside(path));

    // Selecting an ID whose file is damaged does the same.
    WriteBytes(folder_.WorkFile(6), {0x00, 0x01, 0x02});
    // Selecting ID 6 loads its damaged file, which moves it aside and raises the notice count to
    // two.
    ASSERT_TRUE(files.SelectId(6));
    EXPECT_EQ(ReadBytes(Aside(folder_.WorkFile(6))), (Bytes{0x00, 0x01, 0x02}));
    EXPECT_EQ(told_.size(), 2u);
}

TEST_F(DamagedFilesTest, AnEarlierCopyIsNeverOverwritten)
{
    const fs::path path = folder_.WorkFile(2);
    // A copy already occupies the name from Aside.
    WriteBytes(Aside(path), {'o', 'l', 'd'});
    WriteBytes(path, {'x', 'y', 'z'});
    SignProgram program;
    program.SetDamagedFiles(&damaged_);
    EXPECT_FALSE(program.LoadProgram(path));
    ASSERT_TRUE(program.PutContent(0, "new"));
    EXPECT_EQ(ReadBytes(Aside(path)), (Bytes{'o', 'l', 'd'}));
    // The new copy takes the same name with "-2" appended, and the older copy stays byte for byte.
    EXPECT_EQ(ReadBytes(Aside(path).string() + "-2"), (Bytes{'x', 'y', 'z'}));
}

TEST_F(DamagedFilesTest, WhatIsNoRegularFileIsNeitherMovedNorWritten)
{
    const fs::path path = folder_.WorkFile(8);
    // Both the work file and the settings path are directories, not regular files.
    fs::create_directory(path);
    fs::create_directory(folder_.SettingsFile());
    SignProgram program;
    program.SetDamagedFiles(&damaged_);
    EXPECT_FALSE(program.LoadProgram(path));
    EXPECT_FALSE(program.PutContent(0, "x"));
    // The write result reports NotAFile. Nothing is moved, both directories remain, and no notice
    // is sent.
    EXPECT_EQ(program.WriteResult().status, FileStatus::NotAFile);
    SettingsStore settings(folder_.SettingsFile());
    settings.SetDamagedFiles(&damaged_);
    EXPECT_FALSE(settings.SetLanguage(3));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_directory(folder_.SettingsFile()));
    EXPECT_TRUE(told_.empty());
}

TEST_F(DamagedFilesTest, DamagedNameIsStampedWithLocalTime)
{
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from zero. The expected stamp therefore shows a
    // four-digit year and a one-based month, each field padded to two digits, with a dash before
    // the time.
    t.tm_year = 99, t.tm_mon = 0, t.tm_mday = 2, t.tm_hour = 3, t.tm_min = 4, t.tm_sec = 5;
    EXPECT_EQ(DamagedName("/a/WorkData/IDLIST.id", t), fs::path("/a/WorkData/IDLIST.id.damaged-19990102-030405"));
}

}  // namespace
}  // namespace lumitag
