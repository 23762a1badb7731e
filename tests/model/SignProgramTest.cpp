/*
 * Checks the slot parameters and the project files of a sign program. SlotParamTable holds ten
 * fields for each of ten slots; FormatParams and ParseParams turn one slot into its PARA string
 * and back by fixed character positions. SignProgram loads a UTF-16 .led file, holds the
 * parameters in memory and writes them back through SaveParams, while PutContent and GetContent
 * read the file each time they are called. A save after a change rereads the file, so keys that
 * another process changed survive and this program shows them afterwards. A file that exists but
 * cannot be read is moved aside before the first write over it, and the listener is told once.
 */
#include "model/SignProgram.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <fstream>
#include <iterator>

#include "model/Reporter.h"
#include "model/TextEncoding.h"

namespace lumitag {
namespace {

namespace fs = std::filesystem;

// Copies ten values into the fields in the order kind, effect, speed, time, marquee, spare, send,
// offset, arabic, blink; it reads p[0] to p[9], so every call passes ten values.
MessageSlot Fields(std::initializer_list<std::int32_t> v)
{
    const auto* p = v.begin();
    MessageSlot s;
    s.kind = p[0], s.effect = p[1], s.speed = p[2], s.time = p[3], s.marquee = p[4];
    s.spare = p[5], s.send = p[6], s.offset = p[7], s.arabic = p[8], s.blink = p[9];
    return s;
}

// The ten fields as text, so that a failed comparison says which one differs.
std::string Text(const MessageSlot& s)
{
    // The content goes last, so a difference in the text shows as well.
    return std::to_string(s.kind) + "," + std::to_string(s.effect) + "," + std::to_string(s.speed) + "," +
           std::to_string(s.time) + "," + std::to_string(s.marquee) + "," + std::to_string(s.spare) + "," +
           std::to_string(s.send) + "," + std::to_string(s.offset) + "," + std::to_string(s.arabic) + "," +
           std::to_string(s.blink) + "," + s.content;
}

TEST(SlotParamTable, IsFieldMajor)
{
    SlotParamTable table;
    // The layout is field-major, index = field * 10 + slot: offset is field 7, so slot 3 lands at
    // 7 * 10 + 3 = 73, and kind, field 0, of slot 9 lands at 9.
    table.at(SlotField::offset, 3) = -8;
    table.at(SlotField::kind, 9) = 2;
    EXPECT_EQ(table.values[73], -8);
    EXPECT_EQ(table.values[9], 2);
    SetSlot(table, 4, Fields({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Field f of slot 4 sits at f * 10 + 4 and holds f + 1 from the values 1 to 10.
    for (int f = 0; f < kSlotFieldCount; ++f) EXPECT_EQ(table.values[static_cast<std::size_t>(f * 10 + 4)], f + 1);
    EXPECT_EQ(Text(SlotOf(table, 4)), Text(Fields({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
}

TEST(SlotParamTable, FormatParams)
{
    struct Case {
        MessageSlot fields;
        const char* text;
    };
    // Effect and offset are written at least two characters wide, the rest unpadded: 1, 3, 2, 1,
    // 0, 0, 1, -2, 0, 1 gives "1" "03" "2" "1" "0" "0" "1" "-2" "0" "1" = "10321001-201", and an
    // offset of 8 gives "08".
    const Case cases[] = {
        {Fields({1, 3, 2, 1, 0, 0, 1, -2, 0, 1}), "10321001-201"},
        {Fields({0, 0, 0, 0, 0, 0, 0, -8, 0, 0}), "00000000-800"},
        {Fields({3, 7, 7, 5, 1, 0, 1, 8, 1, 1}), "307751010811"},
        // Wider values widen the string and shift later columns; nothing overflows.
        {Fields({12, 100, 0, 0, 0, 0, 0, 0, 0, 0}), "12100000000000"},
        {Fields({INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN}),
         "-2147483648-2147483648-2147483648-2147483648-2147483648-2147483648-2147483648-2147483648-"
         "2147483648-2147483648"},
    };
    for (const Case& c : cases) {
        SlotParamTable table;
        SetSlot(table, 6, c.fields);
        EXPECT_EQ(FormatParams(table, 6), c.text);
    }
}

TEST(SlotParamTable, ParseParamsByFixedPositions)
{
    struct Case {
        const char* text;
        MessageSlot fields;
    };
    // The columns read are kind at 0, effect at 1 and 2, then speed, time, marquee, spare and send
    // at 3 to 7, offset at 8 and 9, arabic at 10 and blink at 11; a column past the end gives 0.
    // For "x9ab7": 'x' gives kind 0, "9a" gives effect 9, 'b' gives speed 0, '7' gives time 7.
    const Case cases[] = {
        {"10110000000", Fields({1, 1, 1, 0, 0, 0, 0, 0, 0, 0})},  // default projects: 11 characters
        {"10321001-201", Fields({1, 3, 2, 1, 0, 0, 1, -2, 0, 1})},
        {"00000000-800", Fields({0, 0, 0, 0, 0, 0, 0, -8, 0, 0})},
        {"", Fields({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"2", Fields({2, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"1-5", Fields({1, -5, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"x9ab7", Fields({0, 9, 0, 7, 0, 0, 0, 0, 0, 0})},             // non-numeric columns give 0
        {"10321001-2019999", Fields({1, 3, 2, 1, 0, 0, 1, -2, 0, 1})},  // extra text ignored
        {"199999999999", Fields({1, 99, 9, 9, 9, 9, 9, 99, 9, 9})},     // out of range, kept as read
        {"\xC3\xA9" "0211111111", Fields({0, 2, 1, 1, 1, 1, 1, 11, 1, 0})},  // é is one position
        {"1-", Fields({1, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SlotParamTable table;
        // Filling with 77 shows any field that parsing left unset, and lets the check on slot 3
        // prove other slots are not touched.
        table.values.fill(77);
        ParseParams(c.text, table, 2);
        EXPECT_EQ(Text(SlotOf(table, 2)), Text(c.fields));
        EXPECT_EQ(table.at(SlotField::kind, 3), 77);  // other slots untouched
    }
}

TEST(SlotParamTable, InRangeValuesRoundTrip)
{
    // Only values that fit their column widths come back unchanged; wider values shift later
    // columns, as the format cases show.
    for (const MessageSlot& fields :
         {Fields({1, 3, 2, 1, 0, 0, 1, -2, 0, 1}), Fields({3, 7, 7, 5, 1, 9, 1, 8, 1, 1}),
          Fields({0, 0, 0, 0, 0, 0, 0, -8, 0, 0}), Fields({2, 6, 0, 5, 0, 3, 1, -1, 1, 0})}) {
        SlotParamTable table;
        SetSlot(table, 0, fields);
        SlotParamTable back;
        ParseParams(FormatParams(table, 0), back, 0);
        EXPECT_EQ(Text(SlotOf(back, 0)), Text(fields));
    }
}

TEST(SignProgram, RemoveLineBreaks)
{
    // Only a CR LF pair is removed; a lone CR or LF stays, and so does LF followed by CR.
    const std::pair<std::string, std::string> cases[] = {
        {"one\r\ntwo", "onetwo"},
        {"one\ntwo", "one\ntwo"},
        {"one\rtwo", "one\rtwo"},
        {"\r\n\r\n", ""},
        {"a\r\r\n\nb", "ab"},  // the pair that removal brings together goes too
        {"a\n\rb", "a\n\rb"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(RemoveLineBreaks(in), out);
}

// Each test gets its own folder, named by process id and a counter, so tests running in parallel
// or in other processes do not share files; TearDown passes an error_code so a failed removal does
// not throw.
class SignProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        folder_ = fs::temp_directory_path() /
                  ("lumitag-program-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path WriteUtf16(const std::string& name, std::string_view text)
    {
        const fs::path path = folder_ / name;
        std::ofstream out(path, std::ios::binary);
        // The byte order mark for UTF-16 little-endian comes first, then the body's bytes.
        out << "\xFF\xFE";
        const auto body = Utf16LeBytes(text);
        out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        return path;
    }
    static std::string ReadText(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // ReadText skips the two mark bytes and joins each byte pair low byte first; a last odd
        // byte is left out because a full pair is needed.
        if (bytes.size() < 2) return bytes;
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           static_cast<unsigned char>(bytes[i + 1]) << 8);
        return Utf16ToUtf8(units);
    }

    fs::path folder_;
    SignProgram program_;
};

TEST_F(SignProgramTest, LoadProgramParsesEveryParameterString)
{
    const fs::path path = WriteUtf16("1.led",
                                     "[INFO]\r\nPARA_00=10110000000\r\nPARA_01=10321001-201\r\n"
                                     "PARA_09=307751010811\r\nDATA_01=[ASCII]Hi\r\n");
    // Slot 5 has no PARA key in the file, so its 5s must be cleared by the load.
    program_.Params().values.fill(5);
    ASSERT_TRUE(program_.LoadProgram(path));
    EXPECT_EQ(program_.ProjectPath(), path);
    EXPECT_EQ(Text(SlotOf(program_.Params(), 0)), Text(Fields({1, 1, 1, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(Text(SlotOf(program_.Params(), 1)), Text(Fields({1, 3, 2, 1, 0, 0, 1, -2, 0, 1})));
    EXPECT_EQ(Text(SlotOf(program_.Params(), 5)), Text(MessageSlot{}));  // missing key: empty slot
    EXPECT_EQ(Text(SlotOf(program_.Params(), 9)), Text(Fields({3, 7, 7, 5, 1, 0, 1, 8, 1, 1})));
    EXPECT_EQ(program_.GetContent(1), "[ASCII]Hi");
    EXPECT_EQ(program_.GetContent(2), "");
}

TEST_F(SignProgramTest, FailedLoadLeavesEverySlotEmpty)
{
    // A failed load clears the table too, not only the content.
    program_.Params().values.fill(5);
    EXPECT_FALSE(program_.LoadProgram(folder_ / "missing.led"));
    for (const auto v : program_.Params().values) EXPECT_EQ(v, 0);
    EXPECT_EQ(program_.GetContent(0), "");
}

TEST_F(SignProgramTest, SaveParamsWritesAllTenSlotsInOrderOnce)
{
    const fs::path path = WriteUtf16("2.led", "[INFO]\r\nDATA_00=x\r\nPARA_03=1\r\n");
    ASSERT_TRUE(program_.LoadProgram(path));
    SetSlot(program_.Params(), 0, Fields({1, 3, 2, 1, 0, 0, 1, -2, 0, 1}));
    ASSERT_TRUE(program_.SaveParams());
    // PARA_03 keeps its place and is rewritten at full width ("1" parsed as kind 1 gives
    // "100000000000"), missing PARA keys follow in slot order, and the DATA line stays as it was.
    EXPECT_EQ(ReadText(path),
              "[INFO]\r\nDATA_00=x\r\nPARA_03=100000000000\r\nPARA_00=10321001-201\r\n"
              "PARA_01=000000000000\r\nPARA_02=000000000000\r\nPARA_04=000000000000\r\n"
              "PARA_05=000000000000\r\nPARA_06=000000000000\r\nPARA_07=000000000000\r\n"
              "PARA_08=000000000000\r\nPARA_09=000000000000\r\n");
}

TEST_F(SignProgramTest, SaveParamsWritesEveryChangeNotYetInTheFile)
{
    const fs::path path = folder_ / "4.led";
    // The load fails on the missing file but binds the path, so later writes create it there.
    ASSERT_FALSE(program_.LoadProgram(path));
    EXPECT_TRUE(program_.SaveParams());  // an empty new program: nothing to write
    EXPECT_FALSE(fs::exists(path));
    program_.ParseParams("10321001-201", 0);
    ASSERT_TRUE(program_.PutContent(0, "x"));  // the content alone
    // The parameter change parsed before PutContent is still pending, and this save writes it into
    // the file PutContent created.
    ASSERT_TRUE(program_.SaveParams());
    EXPECT_NE(ReadText(path).find("PARA_00=10321001-201"), std::string::npos);

    // A save that failed is made by the next one.
    program_.ParseParams("10000000000", 1);
    // With the folder gone the save fails and the change stays pending, so the save after the
    // folder returns writes slot 1.
    fs::remove_all(folder_);
    EXPECT_FALSE(program_.SaveParams());
    fs::create_directories(folder_);
    ASSERT_TRUE(program_.SaveParams());
    EXPECT_NE(ReadText(path).find("PARA_01=100000000000"), std::string::npos);
}

TEST_F(SignProgramTest, SaveParamsKeepsAnotherProcessesChangeOfAnotherSlot)
{
    const fs::path path = WriteUtf16("6.led", "[INFO]\r\nPARA_00=10000000000\r\nPARA_01=10000000000\r\n");
    ASSERT_TRUE(program_.LoadProgram(path));
    // Another process sets slot 1's speed; this one changes slot 0's.
    WriteUtf16("6.led", "[INFO]\r\nPARA_00=10000000000\r\nPARA_01=10070000000\r\n");
    program_.Params().at(SlotField::speed, 0) = 3;
    ASSERT_TRUE(program_.SaveParams());
    SignProgram reread;
    ASSERT_TRUE(reread.LoadProgram(path));
    EXPECT_EQ(reread.Params().at(SlotField::speed, 0), 3);
    EXPECT_EQ(reread.Params().at(SlotField::speed, 1), 7);
    // The save reread the file, so the in-memory table now holds the other process's value for
    // slot 1.
    EXPECT_EQ(program_.Params().at(SlotField::speed, 1), 7);  // and this program shows it
}

TEST_F(SignProgramTest, PutContentStoresOneLineAndGetContentRereadsTheFile)
{
    const fs::path path = folder_ / "3.led";
    ASSERT_FALSE(program_.LoadProgram(path));  // a new work file
    ASSERT_TRUE(program_.PutContent(4, "line one\r\nline two"));
    // The CR LF inside the content is removed before the value is stored.
    EXPECT_EQ(ReadText(path), "[INFO]\r\nDATA_04=line oneline two\r\n");
    ASSERT_TRUE(program_.PutContent(5, "a\nb"));
    // A lone LF survives the write and the reread.
    EXPECT_EQ(program_.GetContent(5), "a\nb");

    // Another writer changes the file: the next GetContent sees it.
    WriteUtf16("3.led", "[INFO]\r\nDATA_04=changed\r\n");
    // GetContent reads the file on each call and sees the other writer's value.
    EXPECT_EQ(program_.GetContent(4), "changed");
}

TEST_F(SignProgramTest, EachProgramIsReadOnItsOwn)
{
    // ID 0 has four slots, ID 7 only slot 1: nothing of 0 may show in 7 or be
    // written into 7.led.
    const fs::path zero = WriteUtf16("0.led",
                                     "[INFO]\r\nPARA_00=10000000000\r\nDATA_00=[ASCII]zero 1\r\n"
                                     "PARA_01=10110000000\r\nDATA_01=[ASCII]zero 2\r\n"
                                     "PARA_02=10220000000\r\nDATA_02=[ASCII]zero 3\r\n"
                                     "PARA_03=10330000000\r\nDATA_03=[ASCII]zero 4\r\n");
    const std::string sevenText = "[INFO]\r\nPARA_00=10050000000\r\nDATA_00=[ASCII]seven\r\n";
    const fs::path seven = WriteUtf16("7.led", sevenText);
    ASSERT_TRUE(program_.LoadProgram(zero));
    // Loading 7.led replaces all that the load of 0.led left in memory.
    ASSERT_TRUE(program_.LoadProgram(seven));
    EXPECT_EQ(program_.Params().at(SlotField::speed, 0), 5);
    for (int slot = 1; slot < 4; ++slot) {
        EXPECT_EQ(program_.Params().at(SlotField::kind, slot), 0) << slot;
        EXPECT_EQ(program_.GetContent(slot), "") << slot;
    }
    // The loaded file holds no DATA_02 entry, so nothing from 0.led remains in it.
    EXPECT_EQ(program_.File().FindEntry(0, "DATA_02"), -1);

    // Closing without a change writes nothing; a change of slot 1 writes
    // slot 1 and empty parameters, never ID 0's slots.
    ASSERT_TRUE(program_.SaveParams());
    EXPECT_EQ(ReadText(seven), sevenText);
    program_.Params().at(SlotField::speed, 0) = 6;
    ASSERT_TRUE(program_.SaveParams());
    const std::string written = ReadText(seven);
    // Speed is column 3, so 6 there gives "100600000000".
    EXPECT_NE(written.find("PARA_00=100600000000"), std::string::npos) << written;
    EXPECT_EQ(written.find("zero"), std::string::npos) << written;
    EXPECT_NE(written.find("PARA_01=000000000000"), std::string::npos) << written;
}

TEST_F(SignProgramTest, ARereadShowsTheFileAsItIsNow)
{
    const fs::path path = WriteUtf16("5.led", "[INFO]\r\nDATA_00=a\r\nDATA_01=b\r\n");
    ASSERT_TRUE(program_.LoadProgram(path));
    // Another process removes slot 1's content and adds slot 2's.
    WriteUtf16("5.led", "[INFO]\r\nDATA_00=a\r\nDATA_02=c\r\n");
    // PutContent rereads the file first, so the other process's removal of DATA_01 and its new
    // DATA_02 both survive.
    ASSERT_TRUE(program_.PutContent(3, "d"));
    EXPECT_EQ(ReadText(path), "[INFO]\r\nDATA_00=a\r\nDATA_02=c\r\nDATA_03=d\r\n");
}

TEST_F(SignProgramTest, UnboundOrBlankPathWritesNothing)
{
    // Empty or blank paths leave the program unbound, so both writes return false.
    for (const char* path : {"", "   ", "\t"}) {
        SCOPED_TRACE(path);
        SignProgram program;
        program.LoadProgram(path);
        EXPECT_FALSE(program.SaveParams());
        EXPECT_FALSE(program.PutContent(0, "x"));
    }
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(SignProgramTest, AFileThatExistsButCannotBeReadIsMovedAsideBeforeItIsWritten)
{
    const fs::path path = folder_ / "huge.led";
    {
        std::ofstream out(path, std::ios::binary);
        out << "\xFF\xFE";
    }
    // A byte order mark and zero bytes, larger than kMaxReadBytes, so the load reports TooLarge.
    fs::resize_file(path, kMaxReadBytes + 2);
    DamagedFiles damaged;
    // A fixed clock makes the time stamp in the set-aside name known ahead.
    damaged.SetClock([] {
        std::tm t{};
        t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 13, t.tm_hour = 6, t.tm_min = 5, t.tm_sec = 9;
        return t;
    });
    std::vector<SetAsideFile> told;
    damaged.SetListener([&](const SetAsideFile& file) { told.push_back(file); });
    program_.SetDamagedFiles(&damaged);

    EXPECT_FALSE(program_.LoadProgram(path));
    EXPECT_EQ(program_.LoadResult().status, FileStatus::TooLarge);
    // Nothing changed: nothing is written, nothing moved.
    EXPECT_TRUE(program_.SaveParams());
    EXPECT_EQ(fs::file_size(path), kMaxReadBytes + 2);
    EXPECT_TRUE(told.empty());

    // The first change moves the unread file aside, once.
    ASSERT_TRUE(program_.PutContent(0, "x"));
    // The second write finds the file already moved, so there is one set-aside and one notice.
    ASSERT_TRUE(program_.PutContent(1, "y"));
    // The set-aside name is the file's name, ".damaged-" and the clock's date and time.
    const fs::path aside = folder_ / "huge.led.damaged-20261213-060509";
    EXPECT_EQ(fs::file_size(aside), kMaxReadBytes + 2);
    EXPECT_EQ(ReadText(path), "[INFO]\r\nDATA_00=x\r\nDATA_01=y\r\n");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].file, path);
    EXPECT_EQ(told[0].movedTo, aside);
    EXPECT_EQ(told[0].cause.status, FileStatus::TooLarge);
}

}  // namespace
}  // namespace lumitag
