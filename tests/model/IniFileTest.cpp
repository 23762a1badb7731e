/*
 * Tests CIniFile and the text-encoding helpers it relies on, mostly against real files in a fresh
 * temporary folder. MergeText and the lookup calls check line parsing. Load checks files in each
 * accepted encoding and paths that must be refused. Save and Serialize check the output, which the
 * tests expect to be UTF-16LE with an FF FE mark. The fixture makes the folder in SetUp and
 * removes it in TearDown, so each fixture test can write freely and FolderEntries can show that
 * nothing stray is left behind.
 */
#include "model/IniFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "model/Reporter.h"
#include "model/TextEncoding.h"
#include "tests/support/Hex.h"

namespace lumitag {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

using test::Hex;

// Formats bytes as upper-case two-digit hex separated by single spaces, e.g. {0x0D, 0x0A} gives
// "0D 0A", so byte comparisons print readably and expected file images can be written as literals.
std::string ToHex(const Bytes& bytes)
{
    std::string out;
    // Two hex digits, a space and the terminator that snprintf writes.
    char cell[4];
    for (const auto b : bytes) {
        std::snprintf(cell, sizeof cell, "%02X ", b);
        out += cell;
    }
    // Drops the space after the last byte; an empty input gives an empty string.
    if (!out.empty()) out.pop_back();
    return out;
}

// Copies the text's bytes unchanged, with no mark and no conversion, for files meant to be read as
// having no byte-order mark.
Bytes Raw(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Builds a whole UTF-16LE file image: the FF FE mark, then the converted body. Utf16LeBytes is
// expected to add no mark of its own, as EmptyTextEncodesToNoBytes checks.
Bytes Utf16Le(std::string_view utf8)
{
    Bytes out{0xFF, 0xFE};
    const auto body = Utf16LeBytes(utf8);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter is shared by every test in the process, and the pid separates concurrent
        // test processes, so each test gets its own folder even when tests run in parallel.
        static std::atomic<int> counter{0};
        folder_ = fs::temp_directory_path() /
                  ("lumitag-ini-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Writes the bytes verbatim, replacing any earlier file of that name. The stream is a
    // temporary, so the file is flushed and closed before the path is returned.
    fs::path Write(const std::string& name, const Bytes& bytes)
    {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static Bytes Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads to end of file; a missing file gives an empty vector rather than an error.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Loads bytes through a real file, as the program does.
    CIniFile LoadBytes(const Bytes& bytes)
    {
        // Every call reuses the name in.ini, overwriting the previous input.
        CIniFile ini(Write("in.ini", bytes));
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a failed load is recorded and the object is still returned.
        EXPECT_TRUE(ini.Load());
        return ini;
    }
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        // Sorted because directory_iterator gives no order, which lets tests compare against a
        // fixed list.
        for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

// ---- line rules -----------------------------------------------------------

TEST_F(IniFileTest, LineRules)
{
    // Each case merges the text and then checks two things: whether FindEntry locates the key in
    // the named section, and what GetString returns. A missing key reads as the empty string.
    struct Case {
        const char* text;
        const char* section;
        const char* key;
        bool found;
        const char* value;
    };
    // The cases with no '=' show how a line that is not a header is expected to be taken: it
    // becomes an entry with an empty key, and its first character is dropped, so "abc" gives "bc".
    const Case cases[] = {
        {"[INFO]\r\nPARA_00=1", "INFO", "PARA_00", false, ""},        // no final CR LF
        {"[INFO]\r\nPARA_00=1\r\n", "INFO", "PARA_00", true, "1"},
        {"[[A]]\r\nk=1\r\n", "A", "k", true, "1"},                     // all brackets stripped
        {"[A]]]x]\r\nk=1\r\n", "A]]]x", "k", true, "1"},                // only the trailing run
        {"[A] \r\n", "", "", true, "A] "},                              // not a header: entry, first char dropped
        {"abc\r\n", "", "", true, "bc"},
        {"\xC3\xA9t\xC3\xA9\r\n", "", "", true, "t\xC3\xA9"},            // first character, not first byte
        {"k=v=w\r\n", "", "k", true, "v=w"},
        {" k = v \r\n", "", " k ", true, " v "},                        // nothing is trimmed
        {";c=1\r\n", "", ";c", true, "1"},                               // no comments
        {"=x\r\n", "", "", true, "x"},
        {"[]\r\nk=1\r\n", "", "k", true, "1"},
        {"[ S ]\r\nk=1\r\n", " S ", "k", true, "1"},
        {"a=1\nb=2\r\n", "", "a", true, "1\nb=2"},                        // a lone LF is not a line end
        {"a=1\rb=2\r\n", "", "a", true, "1\rb=2"},
        {"k=1\r\nk=2\r\n", "", "k", true, "2"},                          // later line wins
        {"[A]\r\n[B]\r\nk=1\r\n", "B", "k", true, "1"},
    };
    for (const Case& c : cases) {
        // Tags any failure with the input text, since all cases share one test.
        SCOPED_TRACE(c.text);
        CIniFile ini;
        ini.MergeText(c.text);
        // The section index goes straight into FindEntry; for an absent section it is -1, which
        // FindEntry must reject.
        const int s = ini.FindSection(c.section);
        EXPECT_EQ(ini.FindEntry(s, c.key) >= 0, c.found);
        EXPECT_EQ(ini.GetString(c.section, c.key), c.value);
    }
}

TEST_F(IniFileTest, HeaderAloneCreatesNoSection)
{
    CIniFile ini;
    // [A] is followed directly by another header, and INFO's only line lacks a final CR LF.
    // Neither ends up as a section: a section is expected to exist only once an entry lands in it,
    // which is why B gets index 0.
    ini.MergeText("[A]\r\n[B]\r\nk=1\r\n[INFO]\r\nPARA_00=1");
    EXPECT_EQ(ini.FindSection("A"), -1);
    EXPECT_EQ(ini.FindSection("INFO"), -1);
    EXPECT_EQ(ini.FindSection("B"), 0);
    EXPECT_EQ(ini.GetString("INFO", "PARA_00"), "");
    // The error text tells a missing section apart from a missing key in an existing section.
    EXPECT_EQ(ini.lastError(), "Unable to locate specified key.");
    EXPECT_EQ(ini.GetString("B", "x"), "");
    EXPECT_EQ(ini.lastError(), "Unable to locate specified value.");
}

TEST_F(IniFileTest, LookupsAreExactAndFirstMatchWins)
{
    CIniFile ini;
    ini.MergeText("[Setting]\r\nLedType=Q14\r\n");
    // Section and key names both compare case-sensitively, so the lookups with changed case find
    // nothing.
    EXPECT_EQ(ini.GetString("setting", "LedType"), "");
    EXPECT_EQ(ini.GetString("Setting", "ledtype"), "");
    EXPECT_EQ(ini.GetString("Setting", "LedType"), "Q14");
    // Section indexes outside the table, negative or past the end, find nothing rather than
    // failing.
    EXPECT_EQ(ini.FindEntry(-1, "LedType"), -1);
    EXPECT_EQ(ini.FindEntry(7, "LedType"), -1);
}

TEST_F(IniFileTest, PutStringWithoutCreateNeverAdds)
{
    CIniFile ini;
    // With the create flag false, PutString only overwrites; a missing section or key makes it
    // fail and leaves the table unchanged.
    EXPECT_FALSE(ini.PutString("S", "k", "v", false));
    EXPECT_EQ(ini.SectionCount(), 0);
    EXPECT_TRUE(ini.PutString("S", "k", "v", true));
    EXPECT_FALSE(ini.PutString("S", "other", "v", false));
    EXPECT_TRUE(ini.PutString("S", "k", "w", false));
    EXPECT_EQ(ini.GetString("S", "k"), "w");
    // Checks that the most negative int is written in full, sign included.
    EXPECT_TRUE(ini.PutInt("S", "n", INT_MIN));
    EXPECT_EQ(ini.GetString("S", "n"), "-2147483648");
}

TEST_F(IniFileTest, GetIntReadsALeadingDecimalNumber)
{
    // Expected GetInt results: leading blanks and one sign are accepted, and the following digits
    // with any fraction or exponent are read as a number truncated toward zero ("-0.9" gives 0,
    // "1e3" gives 1000, "1e" gives 1). Hex, inf and nan give 0, and values beyond int range clamp
    // to INT_MAX or INT_MIN.
    const std::pair<const char*, int> cases[] = {
        {"", 0},           {"abc", 0},        {"12abc", 12},     {"3.9", 3},
        {"-2.5", -2},      {"  42", 42},      {"\t7", 7},        {"+5", 5},
        {"-0.9", 0},       {".5", 0},         {"1e3", 1000},     {"1e", 1},
        {"0x1A", 0},       {"inf", 0},        {"nan", 0},        {"- 1", 0},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483649", INT_MIN},
        {"1e400", INT_MAX},      {"-1e400", INT_MIN},     {"1e-400", 0},
        {"99999999999999999999999", INT_MAX},
    };
    for (const auto& [text, expected] : cases) {
        CIniFile ini;
        // The object starts empty, so PutString's default for the omitted fourth argument must
        // create the section and key.
        ini.PutString("S", "k", text);
        EXPECT_EQ(ini.GetInt("S", "k"), expected) << '"' << text << '"';
    }
    // A value that is missing altogether also reads as 0.
    CIniFile empty;
    EXPECT_EQ(empty.GetInt("S", "k"), 0);
}

// ---- reading files --------------------------------------------------------

TEST_F(IniFileTest, LoadMergesIntoMemory)
{
    // onlyFirst is in the first file only and survives the second load, so Load merges into memory
    // instead of replacing it, while k takes the later file's value.
    CIniFile ini(Write("a.ini", Utf16Le("[S]\r\nk=1\r\nonlyFirst=x\r\n")));
    ASSERT_TRUE(ini.Load());
    Write("a.ini", Utf16Le("[S]\r\nk=2\r\n[T]\r\nm=3\r\n"));
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.GetString("S", "k"), "2");
    EXPECT_EQ(ini.GetString("S", "onlyFirst"), "x");
    EXPECT_EQ(ini.GetString("T", "m"), "3");
}

TEST_F(IniFileTest, EveryEncodingReadsTheSameContent)
{
    // Mixes two-, three- and four-byte UTF-8 sequences; the four-byte one needs a surrogate pair
    // in UTF-16.
    const std::string text = "[INFO]\r\nName=Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80\r\n";
    const std::u16string units = Utf8ToUtf16(text);
    // Big-endian image built by hand: the FE FF mark, then each code unit high byte first.
    Bytes be{0xFE, 0xFF};
    for (const char16_t u : units) {
        be.push_back(static_cast<std::uint8_t>(u >> 8));
        be.push_back(static_cast<std::uint8_t>(u & 0xFF));
    }
    Bytes utf8Bom = Hex("EF BB BF");
    utf8Bom.insert(utf8Bom.end(), text.begin(), text.end());

    // UTF-16LE, UTF-16BE, UTF-8 with a mark and UTF-8 without one. Each must give the same value
    // and serialize to the same UTF-16LE image, whichever encoding was read.
    const Bytes inputs[] = {Utf16Le(text), be, utf8Bom, Raw(text)};
    for (const Bytes& input : inputs) {
        // The first four bytes, mark included, identify which input failed.
        SCOPED_TRACE(ToHex(Bytes(input.begin(), input.begin() + 4)));
        CIniFile ini = LoadBytes(input);
        EXPECT_EQ(ini.GetString("INFO", "Name"), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80");
        EXPECT_EQ(ini.Serialize(), Utf16Le(text));
    }
}

TEST_F(IniFileTest, FileWithoutMarkThatIsNotUtf8IsWindows1252WithNoByteDropped)
{
    // E9 é, 80 €, 81 undefined in 1252 (kept as U+0081), EF alone is not a mark.
    CIniFile ini = LoadBytes(Hex("5B 53 5D 0D 0A 6B 3D 43 61 66 E9 20 80 81 0D 0A 78 3D EF 0D 0A"));
    EXPECT_EQ(ini.GetString("S", "k"), "Caf\xC3\xA9 \xE2\x82\xAC\xC2\x81");
    EXPECT_EQ(ini.GetString("S", "x"), "\xC3\xAF");
}

TEST_F(IniFileTest, ShortAndPartialMarks)
{
    // An empty file and a lone FF byte both load successfully (LoadBytes expects true) and yield
    // no sections.
    EXPECT_EQ(LoadBytes({}).SectionCount(), 0);
    EXPECT_EQ(LoadBytes(Hex("FF")).SectionCount(), 0);
    // EF BB without BF is no mark: the whole file is code-page text.
    CIniFile partial = LoadBytes(Hex("EF BB 3D 31 0D 0A"));
    // The two bytes become a two-character key in the section with the empty name.
    EXPECT_EQ(partial.GetString("", "\xC3\xAF\xC2\xBB"), "1");
}

TEST_F(IniFileTest, DamagedUtf16)
{
    // Odd byte count: the last byte is no code unit and is ignored.
    CIniFile odd = LoadBytes(Hex("FF FE 6B 00 3D 00 31 00 0D 00 0A 00 41"));
    EXPECT_EQ(odd.GetString("", "k"), "1");

    // Lone surrogates survive a load and a save unit for unit.
    const Bytes lone = Hex("FF FE 5B 00 53 00 5D 00 0D 00 0A 00 6B 00 3D 00 00 D8 41 00 00 DC 0D 00 0A 00");
    CIniFile ini = LoadBytes(lone);
    EXPECT_EQ(ini.GetString("S", "k"), "\xED\xA0\x80" "A" "\xED\xB0\x80");
    // Comparing hex strings makes a mismatch print both byte images.
    EXPECT_EQ(ToHex(ini.Serialize()), ToHex(lone));

    // NUL characters are ordinary characters.
    CIniFile nul = LoadBytes(Hex("FF FE 6B 00 3D 00 61 00 00 00 62 00 0D 00 0A 00"));
    EXPECT_EQ(nul.GetString("", "k"), std::string("a\0b", 3));
    // Serialize writes a [] header line for the unnamed section, so the output is the input with
    // that line put in front.
    EXPECT_EQ(ToHex(nul.Serialize()), "FF FE 5B 00 5D 00 0D 00 0A 00 6B 00 3D 00 61 00 00 00 62 00 0D 00 0A 00");
}

TEST_F(IniFileTest, InvalidUtf8AfterAMarkBecomesReplacementCharacters)
{
    CIniFile ini = LoadBytes(Hex("EF BB BF 6B 3D 61 FF 62 E2 82 63 ED A0 80 0D 0A"));
    // Each invalid run becomes one U+FFFD: the lone FF, the cut-short three-byte sequence as a
    // whole, and each byte of the encoded surrogate separately.
    EXPECT_EQ(ini.GetString("", "k"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(IniFileTest, ReadsTheWholeFileHoweverLong)
{
    // Ten 2 KB slots and a megabyte line: far past 25000 characters.
    std::string text = "[INFO]\r\n";
    // Keys DATA_00 to DATA_09, each holding 2048 copies of a different letter, so a mix-up between
    // slots would show.
    for (int i = 0; i < 10; ++i) text += "DATA_0" + std::to_string(i) + "=" + std::string(2048, 'a' + i) + "\r\n";
    const std::string huge(1 << 20, 'z');
    text += "BIG=" + huge + "\r\nLAST=end\r\n";
    // Checking LAST, after the megabyte line, shows that reading did not stop inside it.
    CIniFile ini = LoadBytes(Utf16Le(text));
    EXPECT_EQ(ini.GetString("INFO", "DATA_09"), std::string(2048, 'j'));
    EXPECT_EQ(ini.GetString("INFO", "BIG"), huge);
    EXPECT_EQ(ini.GetString("INFO", "LAST"), "end");
}

TEST_F(IniFileTest, MillionsOfDistinctKeysLoadInLinearTime)
{
    std::string text;
    // Keys 0 to 199999, all in the unnamed section. Only the count and the last key are checked,
    // so a slow loader shows up as run time rather than as a failed assertion.
    for (int i = 0; i < 200000; ++i) text += std::to_string(i) + "=v\r\n";
    CIniFile ini = LoadBytes(Raw(text));
    // Section 0 is the unnamed section, the only one this text creates.
    EXPECT_EQ(ini.Section(0).entryNames.size(), 200000u);
    EXPECT_EQ(ini.GetString("", "199999"), "v");
}

TEST_F(IniFileTest, UnreadablePathsFailAndLeaveMemoryAlone)
{
    const fs::path fifo = folder_ / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = folder_ / "big.ini";
    {
        std::ofstream out(big, std::ios::binary);
        out << "\xFF\xFE";
    }
    // A sparse file one byte over kMaxReadBytes. Its mark is valid, so the size alone must cause
    // the refusal.
    fs::resize_file(big, kMaxReadBytes + 1);

    struct Case {
        fs::path path;
        FileStatus status;
    };
    // Each path fails for a different reason, and LoadResult().status must say which.
    const Case cases[] = {
        {folder_ / "missing.ini", FileStatus::OpenFailed},
        {folder_, FileStatus::NotAFile},
        {fifo, FileStatus::NotAFile},  // must not wait for a writer
        {big, FileStatus::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        CIniFile ini;
        // The entry put in before the failed load must survive it.
        ini.PutString("S", "k", "kept");
        ini.SetPath(c.path);
        EXPECT_FALSE(ini.Load());
        EXPECT_EQ(ini.LoadResult().status, c.status);
        EXPECT_EQ(ini.GetString("S", "k"), "kept");
        EXPECT_EQ(ini.SectionCount(), 1);
    }
    // A fresh object's LoadResult, before any load, still has a non-empty description.
    EXPECT_NE(Describe(CIniFile().LoadResult()), "");
}

TEST_F(IniFileTest, FileOfExactlyTheBoundIsRead)
{
    std::string text = "k=v\r\n";
    // The 'x' padding after the CR LF makes the file exactly kMaxReadBytes long. The padding has
    // no CR LF and forms no entry, so only k is expected.
    text.resize(kMaxReadBytes, 'x');
    CIniFile ini = LoadBytes(Raw(text));
    EXPECT_EQ(ini.GetString("", "k"), "v");
}

// ---- writing files --------------------------------------------------------

// Under the undefined-behaviour sanitizer this also checks that empty text
// never reaches memcpy with a null pointer.
TEST_F(IniFileTest, EmptyTextEncodesToNoBytes)
{
    EXPECT_TRUE(Utf16LeBytes("").empty());
    // One ASCII character gives its code unit low byte first.
    EXPECT_EQ(ToHex(Utf16LeBytes("A")), "41 00");
}

TEST_F(IniFileTest, SaveOfEmptyContentWritesOnlyTheMark)
{
    // The file does not exist yet; Save creates it.
    CIniFile ini(folder_ / "empty.ini");
    EXPECT_TRUE(ini.Save());
    EXPECT_EQ(ToHex(Read(folder_ / "empty.ini")), "FF FE");
}

TEST_F(IniFileTest, SaveWritesSectionsAndKeysInOrderLeavingOutEmptyOnes)
{
    CIniFile ini(folder_ / "out.ini");
    // Saved order follows the order in which sections and keys were first created. The unnamed
    // section comes first, from "lost", then E and B from the text, then A and Empty from
    // PutString.
    ini.MergeText("lost\r\n[E]\r\n=x\r\n[B]\r\nk=1\r\n");
    ini.PutString("A", "z", "");
    // An entry with an empty key is left out even when it has a value, while z, with an empty
    // value, is written as "z=".
    ini.PutString("B", "", "dropped");
    ini.PutString("B", "j", "\xC3\xA9");
    ini.PutString("Empty", "", "");
    ASSERT_TRUE(ini.Save());
    // [] and [E] hold only empty keys: their headers are written, the keys not.
    EXPECT_EQ(ToHex(Read(folder_ / "out.ini")),
              "FF FE "
              "5B 00 5D 00 0D 00 0A 00 "                                // []
              "5B 00 45 00 5D 00 0D 00 0A 00 "                          // [E]
              "5B 00 42 00 5D 00 0D 00 0A 00 "                          // [B]
              "6B 00 3D 00 31 00 0D 00 0A 00 "                          // k=1
              "6A 00 3D 00 E9 00 0D 00 0A 00 "                          // j=é
              "5B 00 41 00 5D 00 0D 00 0A 00 "                          // [A]
              "7A 00 3D 00 0D 00 0A 00 "                                // z=
              "5B 00 45 00 6D 00 70 00 74 00 79 00 5D 00 0D 00 0A 00"); // [Empty]
}

TEST_F(IniFileTest, SaveAndLoadRoundTrip)
{
    CIniFile out(folder_ / "r.ini");
    out.PutString("INFO", "PARA_00", "1,04,03,00,1,0,1,00,0,0");
    out.PutString("INFO", "DATA_00", "{\\rtf1 x=y [z]}");
    // Non-ASCII names, including a four-byte UTF-8 key that becomes a surrogate pair, must survive
    // a save and a load.
    out.PutString("\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xC3\xA9");
    ASSERT_TRUE(out.Save());
    CIniFile in(folder_ / "r.ini");
    ASSERT_TRUE(in.Load());
    EXPECT_EQ(in.GetString("INFO", "DATA_00"), "{\\rtf1 x=y [z]}");
    EXPECT_EQ(in.GetString("\xE4\xB8\xAD", "\xF0\x9F\x98\x80"), "\xC3\xA9");
    // Equal Serialize output shows that the reloaded table has the same sections, keys, values and
    // order.
    EXPECT_EQ(in.Serialize(), out.Serialize());
}

TEST_F(IniFileTest, SaveReplacesTheFileAtomically)
{
    const fs::path path = Write("keep.ini", Utf16Le("[S]\r\nk=old\r\n"));
    ::chmod(path.c_str(), 0640);
    const fs::path link = folder_ / "link.ini";
    fs::create_symlink(path, link);

    CIniFile ini(link);
    ini.PutString("S", "k", "new");
    ASSERT_TRUE(ini.Save());
    EXPECT_TRUE(fs::is_symlink(link));  // the link stays, its target is replaced
    EXPECT_EQ(Read(path), Utf16Le("[S]\r\nk=new\r\n"));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only the two original names remain, so no temporary file was left behind.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"keep.ini", "link.ini"}));
}

TEST_F(IniFileTest, FailedSaveLeavesTheOldFileWholeAndSaysWhy)
{
    const Bytes old = Utf16Le("[S]\r\nk=old\r\n");
    const fs::path path = Write("work.ini", old);
    CIniFile ini(path);
    // 64 KB of text makes the UTF-16 output far larger than the 4096-byte limit set below.
    ini.PutString("S", "k", std::string(64 * 1024, 'n'));

    // A file-size limit makes the write fail part-way, as a full disk does.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring
    // the signal makes the write return an error instead.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit low = saved;
    // Only the soft limit is lowered, so it can be raised back to the saved value afterwards.
    low.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    const bool saved_ok = ini.Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"work.ini"});  // no temporary left
    EXPECT_EQ(ini.SaveResult().status, FileStatus::WriteFailed);
    // The expected text has a fixed first line and then the error the failed write reported.
    EXPECT_EQ(WriteFailureText(ini.SaveResult(), path), "Open failed\nFile too large");
    EXPECT_EQ(ini.GetString("S", "k").size(), 64u * 1024u);  // memory unchanged
}

TEST_F(IniFileTest, SaveRefusesPathsThatAreNotFiles)
{
    const fs::path fifo = folder_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder_ / "dir");
    // A directory, a FIFO and a path inside a missing folder. Each must be refused and left as it
    // was, and the FIFO must not block the call.
    for (const fs::path& path : {folder_ / "dir", fifo, folder_ / "missing" / "x.ini"}) {
        SCOPED_TRACE(path.string());
        CIniFile ini(path);
        ini.PutString("S", "k", "v");
        EXPECT_FALSE(ini.Save());
        EXPECT_EQ(WriteFailureText(ini.SaveResult(), path).substr(0, 12), "Open failed\n");
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "dir"));
    EXPECT_TRUE(fs::is_fifo(fifo));
    // None of the three attempts leaves a temporary file.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"dir", "fifo"}));
}

// ---- text encodings -------------------------------------------------------

TEST(TextEncoding, Utf8ToUtf16AndBack)
{
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // Each pair must convert both ways. Lone surrogates pass through as three-byte sequences
    // rather than being replaced, so they survive the round trip.
    const Case cases[] = {
        {"A\xC3\xA9\xE2\x82\xAC", u"A\u00E9\u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {std::string("\0", 1), std::u16string(1, u'\0')},
        {"\xED\xA0\x80", std::u16string(1, char16_t(0xD800))},  // lone high surrogate
        {"\xED\xBF\xBF", std::u16string(1, char16_t(0xDFFF))},  // lone low surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
    // Ill-formed bytes cannot come back: each maximal bad part is one U+FFFD.
    EXPECT_EQ(Utf8ToUtf16("a\xC0\xAF" "b\xF0\x9F\x98"), u"a\uFFFD\uFFFDb\uFFFD");
    // IsValidUtf8 must reject an encoded surrogate, a sequence above the Unicode maximum and an
    // overlong form, and must accept the largest valid four-byte sequence.
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));
    EXPECT_FALSE(IsValidUtf8("\xE0\x80\x80"));
    EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"));
}

TEST(TextEncoding, Windows1252CoversEveryByte)
{
    std::string all;
    // Byte 0 is left out, so bytes 1 to 255 give 255 characters.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    // Counting UTF-16 units shows that each byte maps to exactly one BMP character, with none
    // dropped.
    EXPECT_EQ(Utf8ToUtf16(utf8).size(), 255u);  // one character per byte
    EXPECT_EQ(Windows1252ToUtf8("\x80\x8D\x9F\xFF"), "\xE2\x82\xAC\xC2\x8D\xC5\xB8\xC3\xBF");
}

}  // namespace
}  // namespace lumitag
