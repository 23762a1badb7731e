// The program folder a front end is given with --home: the desktop program
// and the command line take the same rule.

#include "service/ProgramHome.h"

#include <gtest/gtest.h>

#include "model/ProgramFolder.h"
#include "tests/model/TempProgramFolder.h"

namespace lumitag::service::test {
namespace {

TEST(ProgramHome, AMissingFolderIsRefusedAndNotCreated)
{
    lumitag::testing::TempProgramFolder folder;
    const std::filesystem::path missing = folder.Folder() / "typo";
    const Status used = UseProgramHome(missing);
    EXPECT_EQ(used.code(), ErrorCode::BadInput);
    EXPECT_EQ(used.message(), "program folder not found: " + missing.string());
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(ProgramHome, AFolderBecomesTheProgramFolder)
{
    const ProgramFolders before{ProgramFolder(), DataFolder(), ToolsFolder()};
    lumitag::testing::TempProgramFolder folder;
    ASSERT_TRUE(UseProgramHome(folder.Folder()).ok());
    EXPECT_EQ(ProgramFolder(), folder.Folder());
    EXPECT_EQ(DataFolder(), folder.Folder());
    UseFolders(before);  // the other tests' folders
}

}  // namespace
}  // namespace lumitag::service::test
