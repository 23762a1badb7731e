// lumitag-cli on settings a text editor left or damaged: what can be read is
// kept, what cannot is moved aside and said once on stderr.

#include <filesystem>
#include <string>

#include "tests/cli/CliTestSupport.h"

namespace lumitag::test {
namespace {

namespace fs = std::filesystem;

// ASCII text as UTF-16LE without the mark.
std::string Utf16LeWithoutMark(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(CliTest, StoringTheLanguageKeepsSettingsWithoutMarkOrCrLf)
{
    fs::create_directories(home_ / "WorkData");
    WriteFile("WorkData/System.set", Utf16LeWithoutMark("[Setting]\nLedType=Q14\n[LEDData]\nNowSelID=5\n"));
    const CliResult stored = RunOk({"language", "3"});
    EXPECT_TRUE(stored.err.empty()) << stored.err;
    const CliResult shown = RunOk({"show"});
    EXPECT_NE(shown.out.find("5.led, model Q14"), std::string::npos) << shown.out;
}

TEST_F(CliTest, StoringTheLanguageOverDamagedSettingsKeepsThemAsideAndSaysSoOnce)
{
    const std::string damaged = "LedType=Q14 NowSelID=5, no section\x01";
    fs::create_directories(home_ / "WorkData");
    WriteFile("WorkData/System.set", damaged);
    const CliResult stored = RunOk({"language", "3"});
    EXPECT_EQ(Count(stored.err, "could not be read"), 1u) << stored.err;
    EXPECT_EQ(Count(stored.err, "System.set.damaged-"), 1u) << stored.err;
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(home_ / "WorkData")) {
        if (entry.path().filename().string().rfind("System.set.damaged-", 0) != 0) continue;
        ++copies;
        EXPECT_EQ(ReadBytes(entry.path()), Bytes(damaged.begin(), damaged.end()));
    }
    EXPECT_EQ(copies, 1);
    // The new file is read from now on; nothing more is said.
    const CliResult again = RunOk({"language", "4"});
    EXPECT_TRUE(again.err.empty()) << again.err;
}

}  // namespace
}  // namespace lumitag::test
