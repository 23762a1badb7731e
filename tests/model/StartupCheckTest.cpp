// What the programs answer before they build anything: --version, --help
// when the program hands its help over, and the stop of an installed
// program that has no folder to write in.

#include <gtest/gtest.h>

#include <filesystem>

#include "config/LumitagConfig.h"
#include "model/StartupCheck.h"
#include "tests/model/TempProgramFolder.h"

namespace lumitag {
namespace {

namespace fs = std::filesystem;

// The help text that a FrontDoor built with it hands over to be printed.
constexpr std::string_view kHelp = "Usage: tool [--home DIR]\n";

// One row of the table; errPart must begin err, and both strings are expected empty when nothing
// is printed.
struct Case {
    const char* name;
    FrontDoor door;
    std::vector<std::string> args;
    UserEnvironment environment;
    std::optional<int> exitCode;  // nothing: the program goes on
    std::string out;
    std::string errPart;
};

// Lets googletest show the case's name in failure messages instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string kVersionLine = "tool " + std::string(config::kVersion) + "\n";
const UserEnvironment kNoUserFolder{"", ""};
const UserEnvironment kUserFolder{"", "/x/home"};

// Doors built with an empty help and false leave --help to the program and go on without a user
// folder, yet still answer --version; after "--" nothing is read as an option; with no user folder
// and no --home the stop uses exit code 2.
const Case kCases[] = {
    {"Version", {"tool", kHelp}, {"--version"}, kNoUserFolder, 0, kVersionLine, ""},
    {"VersionAfterOtherOptions", {"tool", {}, false}, {"--home", "/x", "--version"}, kUserFolder, 0, kVersionLine, ""},
    {"Help", {"tool", kHelp}, {"-h"}, kNoUserFolder, 0, std::string(kHelp), ""},
    {"LongHelp", {"tool", kHelp}, {"file.led", "--help"}, kNoUserFolder, 0, std::string(kHelp), ""},
    {"HelpLeftToTheProgram", {"tool", {}, false}, {"--help"}, kNoUserFolder, std::nullopt, "", ""},
    {"AfterDoubleDashIsNoOption", {"tool", kHelp}, {"--", "--version"}, kUserFolder, std::nullopt, "", ""},
    {"NoUserFolderStops", {"tool", kHelp}, {}, kNoUserFolder, 2, "", "tool: neither HOME"},
    {"HomeNamesAFolder", {"tool", kHelp}, {"--home", "/x/mine"}, kNoUserFolder, std::nullopt, "", ""},
    {"HomeWithEqualsNamesAFolder", {"tool", kHelp}, {"--home=/x/mine"}, kNoUserFolder, std::nullopt, "", ""},
    {"UserFolderGoesOn", {"tool", kHelp}, {"shop.led"}, kUserFolder, std::nullopt, "", ""},
    {"FolderCheckedLater", {"tool", {}, false}, {"models"}, kNoUserFolder, std::nullopt, "", ""},
};

class StartupCheckTest : public ::testing::TestWithParam<Case> {
protected:
    testing::TempProgramFolder temp{false};
    // With shared data below usr, this bin counts as an installed tree.
    fs::path bin = temp.Folder() / "usr" / "bin";

    void SetUp() override
    {
        fs::create_directories(bin);
        fs::create_directories(temp.Folder() / "usr" / "share" / "lumitag" / "Data");
    }
};

TEST_P(StartupCheckTest, AnswersOrGoesOn)
{
    const Case& c = GetParam();
    const auto answer = CheckBeforeStart(c.door, c.args, bin, c.environment);
    // An answer is given exactly when the case expects an exit code; with none the program goes
    // on.
    ASSERT_EQ(answer.has_value(), c.exitCode.has_value());
    if (!answer) return;
    EXPECT_EQ(answer->exitCode, *c.exitCode);
    EXPECT_EQ(answer->out, c.out);
    if (c.errPart.empty())
        EXPECT_EQ(answer->err, "");
    else
        EXPECT_EQ(answer->err.rfind(c.errPart, 0), 0u) << answer->err;
}

// Each instance is named after its case, so a failure shows which row it was.
INSTANTIATE_TEST_SUITE_P(Cases, StartupCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A build tree (no shared data beside a bin folder) never stops for the
// user's folder: it writes beside the executable.
TEST(StartupCheck, BuildTreeNeedsNoUserFolder)
{
    testing::TempProgramFolder temp{false};
    // Data sits beside bin and there is no shared data, so even an empty environment does not stop
    // the program.
    fs::create_directories(temp.Folder() / "bin" / "Data");
    EXPECT_FALSE(CheckBeforeStart({"tool", kHelp}, {}, temp.Folder() / "bin", {"", ""}).has_value());
}

}  // namespace
}  // namespace lumitag
