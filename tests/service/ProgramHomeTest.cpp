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
    const Result<ProgramFolders> used = ProgramHomeFolders(missing);
    EXPECT_EQ(used.code(), ErrorCode::BadInput);
    EXPECT_EQ(used.message(), "program folder not found: " + missing.string());
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(ProgramHome, AFolderBecomesTheProgramFolder)
{
    lumitag::testing::TempProgramFolder folder;
    const Result<ProgramFolders> used = ProgramHomeFolders(folder.Folder());
    ASSERT_TRUE(used.ok());
    EXPECT_EQ(used->program, folder.Folder());
    EXPECT_EQ(used->data, folder.Folder());
}

}  // namespace
}  // namespace lumitag::service::test
