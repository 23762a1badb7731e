// Which folders the program reads from and writes to: one folder in a build
// tree or with --home, the installed data and the user's data folder when
// installed.

#include <gtest/gtest.h>

#include <filesystem>

#include "model/ProgramFolder.h"
#include "tests/model/TempProgramFolder.h"

namespace lumitag {
namespace {

namespace fs = std::filesystem;

// An installed tree in a temporary folder: usr/bin stands for the executable's folder and
// usr/share/lumitag/Data for installed data; tests add or remove folders to reach each case.
class LocateFoldersTest : public ::testing::Test {
protected:
    testing::TempProgramFolder temp{false};
    // Members start in declaration order, so temp is made before root asks it for its folder, and
    // root before bin and shared.
    fs::path root = temp.Folder();
    fs::path bin = root / "usr" / "bin";
    fs::path shared = root / "usr" / "share" / "lumitag";

    void SetUp() override
    {
        fs::create_directories(bin);
        fs::create_directories(shared / "Data");
    }
};

TEST_F(LocateFoldersTest, InstalledReadsTheSharedDataAndWritesTheUsersFolder)
{
    // Shared data present and no Data beside the executable, so the tree counts as installed: the
    // program writes below the user's data folder, reads the shared data and finds tools under
    // libexec below the prefix.
    const ProgramFolders folders = LocateFolders(bin, {}, {"/x/data", "/x/home"});
    EXPECT_EQ(folders.program, fs::path("/x/data/lumitag"));
    EXPECT_EQ(folders.data, shared);
    EXPECT_EQ(folders.tools, root / "usr" / "libexec" / "lumitag");
}

TEST_F(LocateFoldersTest, UserFolderFollowsTheXdgRules)
{
    struct Case {
        UserEnvironment environment;
        fs::path program;
    };
    // An absolute first value gets the program's folder name appended; an empty or relative one is
    // passed over for the second value followed by .local/share.
    const Case cases[] = {
        {{"", "/x/home"}, "/x/home/.local/share/lumitag"},
        {{"relative/data", "/x/home"}, "/x/home/.local/share/lumitag"},
        {{"/x/data", ""}, "/x/data/lumitag"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocateFolders(bin, {}, c.environment).program, c.program);
}

TEST_F(LocateFoldersTest, DataBesideTheExecutableOrHomeIsOneFolderForEverything)
{
    // A Data folder beside the executable wins over the installed shared data, which still exists
    // here, and Tools is then looked for in that same folder.
    fs::create_directories(bin / "Data");
    const ProgramFolders beside = LocateFolders(bin, {}, {"/x/data", "/x/home"});
    EXPECT_EQ(beside.program, bin);
    EXPECT_EQ(beside.data, bin);
    EXPECT_EQ(beside.tools, bin / "Tools");

    // A folder given by --home wins as well, even though the environment names a user folder.
    const ProgramFolders home = LocateFolders(bin, "/x/mine", {"/x/data", "/x/home"});
    EXPECT_EQ(home.program, fs::path("/x/mine"));
    EXPECT_EQ(home.data, fs::path("/x/mine"));
}

TEST_F(LocateFoldersTest, WithoutInstalledDataTheExecutablesFolderStays)
{
    // Without shared data the tree is not installed, so even an empty environment leaves the
    // executable's folder to write in and no problem is reported.
    fs::remove_all(shared);
    EXPECT_EQ(LocateFolders(bin, {}, {"/x/data", "/x/home"}).program, bin);
    EXPECT_EQ(FolderProblem(bin, {}, {"", ""}), "");
}

// Installed, the executable's folder belongs to root: with no user folder to
// write in there is no program folder at all, and the reason is given.
TEST_F(LocateFoldersTest, InstalledWithoutAUserFolderHasNowhereToWrite)
{
    struct Case {
        UserEnvironment environment;
        fs::path home;
        bool problem;
    };
    // A problem arises only with no --home, an empty second value and a first value that is not
    // absolute.
    const Case cases[] = {
        {{"", ""}, {}, true},
        {{"relative/data", ""}, {}, true},
        {{"", ""}, "/x/mine", false},
        {{"", "/x/home"}, {}, false},
        {{"/x/data", ""}, {}, false},
    };
    for (const Case& c : cases) {
        const ProgramFolders folders = LocateFolders(bin, c.home, c.environment);
        const std::string problem = FolderProblem(bin, c.home, c.environment);
        EXPECT_EQ(folders.program.empty(), c.problem) << folders.program;
        // In no case is the executable's folder used to write in.
        EXPECT_NE(folders.program, bin);
        EXPECT_EQ(problem.empty(), !c.problem) << problem;
        if (c.problem) {
            // The message names both ways out: setting HOME or passing --home.
            EXPECT_NE(problem.find("HOME"), std::string::npos) << problem;
            EXPECT_NE(problem.find("--home"), std::string::npos) << problem;
        }
    }
}

TEST_F(LocateFoldersTest, AnInstalledTreeIsKnownByItsBinFolderAndSharedData)
{
    EXPECT_EQ(InstallPrefixOf(bin), root / "usr");
    // A trailing separator gives the same prefix.
    EXPECT_EQ(InstallPrefixOf(bin / ""), root / "usr");
    // A folder not named as the configured bin folder, or no shared data.
    fs::create_directories(root / "usr" / "tools");
    // This folder has the shared data beside it, but its name is not the configured bin folder.
    EXPECT_EQ(InstallPrefixOf(root / "usr" / "tools"), std::nullopt);
    fs::remove_all(shared);
    EXPECT_EQ(InstallPrefixOf(bin), std::nullopt);
}

TEST(InstallFolders, ConfiguredFoldersAreFoundBelowAPrefixAndAbsoluteOnesStand)
{
    // A relative configured folder is joined below the prefix; an absolute one is used as it
    // stands.
    EXPECT_EQ(InstallFolder("/opt/x", "share"), fs::path("/opt/x/share"));
    EXPECT_EQ(InstallFolder("/opt/x", "/srv/share"), fs::path("/srv/share"));
    // PrefixOf removes the configured relative tail from the end of the path; a path that does not
    // end in it gives no prefix.
    EXPECT_EQ(PrefixOf("/opt/x/libexec/lumitag", "libexec/lumitag"), fs::path("/opt/x"));
    EXPECT_EQ(PrefixOf("/opt/x/lib/lumitag", "libexec/lumitag"), std::nullopt);
    EXPECT_EQ(PrefixOf("/opt/x/bin", "bin"), fs::path("/opt/x"));
    EXPECT_EQ(InstalledBinFolder("/opt/x"), fs::path("/opt/x/bin"));
    EXPECT_EQ(InstalledToolsFolder("/opt/x"), fs::path("/opt/x/libexec/lumitag"));
}

}  // namespace
}  // namespace lumitag
