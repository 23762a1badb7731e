// The "Permission denied" advice names the udev rule where it really is:
// installed with the program (read by udev or not), or in the source tree of
// a build; it asks to plug the sign in again and shows SSH users the local
// plugdev rule, never an edit of the shipped rule.

#include <gtest/gtest.h>

#include <filesystem>

#include "service/UdevAdvice.h"
#include "tests/model/TempProgramFolder.h"

namespace lumitag::service {
namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct AdviceCase {
    const char* name;
    UdevRules rules;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

void PrintTo(const AdviceCase& c, std::ostream* os) { *os << c.name; }

const AdviceCase kAdviceCases[] = {
    {"InstalledAndReadByUdev",
     {"/usr/lib/udev/rules.d/70-lumitag.rules", "/usr/share/lumitag/udev/71-lumitag-plugdev.rules", true, true},
     {"Permission denied: the udev rule /usr/lib/udev/rules.d/70-lumitag.rules",
      "unplug the sign and plug it in again",
      "/etc/udev/rules.d/71-lumitag-plugdev.rules",
      "sudo cp /usr/share/lumitag/udev/71-lumitag-plugdev.rules /etc/udev/rules.d/", "plugdev group"},
     {"resources/", "install the udev rule", "sudo cp /usr/lib/udev"}},
    {"InstalledWhereUdevDoesNotLook",
     {"/opt/lumitag/lib/udev/rules.d/70-lumitag.rules", "/opt/lumitag/share/lumitag/udev/71-lumitag-plugdev.rules",
      true, false},
     {"install the udev rule /opt/lumitag/lib/udev/rules.d/70-lumitag.rules (sudo cp "
      "/opt/lumitag/lib/udev/rules.d/70-lumitag.rules /etc/udev/rules.d/",
      "udevadm control --reload-rules", "unplug the sign and plug it in again",
      "sudo cp /opt/lumitag/share/lumitag/udev/71-lumitag-plugdev.rules /etc/udev/rules.d/"},
     {"resources/", "source tree"}},
    {"SourceTree",
     {"resources/udev/70-lumitag.rules", "resources/udev/71-lumitag-plugdev.rules", false, false},
     {"install the udev rule resources/udev/70-lumitag.rules of the source tree",
      "sudo cp resources/udev/70-lumitag.rules /etc/udev/rules.d/", "udevadm control --reload-rules",
      "unplug the sign and plug it in again", "sudo cp resources/udev/71-lumitag-plugdev.rules /etc/udev/rules.d/"},
     {"/usr/lib/udev"}},
};

class PermissionAdviceTest : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(PermissionAdviceTest, NamesTheRuleWhereItIs)
{
    const AdviceCase& c = GetParam();
    const std::string advice = PermissionAdvice(c.rules);
    for (const auto& part : c.present) EXPECT_TRUE(Has(advice, part)) << part << "\n in: " << advice;
    for (const auto& part : c.absent) EXPECT_FALSE(Has(advice, part)) << part << "\n in: " << advice;
    // One paragraph: it is printed after a single "lumitag-cli: " prefix.
    EXPECT_FALSE(Has(advice, "\n")) << advice;
}

INSTANTIATE_TEST_SUITE_P(Layouts, PermissionAdviceTest, ::testing::ValuesIn(kAdviceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocateUdevRules, AnInstalledTreeNamesItsOwnRuleFiles)
{
    lumitag::testing::TempProgramFolder temp{false};
    const fs::path usr = temp.Folder() / "usr";
    fs::create_directories(usr / "bin");
    fs::create_directories(usr / "share" / "lumitag" / "Data");

    const UdevRules rules = LocateUdevRules(usr / "bin");
    EXPECT_TRUE(rules.installed);
    EXPECT_EQ(rules.rule, usr / "lib" / "udev" / "rules.d" / "70-lumitag.rules");
    EXPECT_EQ(rules.plugdev, usr / "share" / "lumitag" / "udev" / "71-lumitag-plugdev.rules");
    // A temporary prefix is no folder udev reads.
    EXPECT_FALSE(rules.readByUdev);
}

TEST(LocateUdevRules, ABuildTreeNamesTheSourceTreesRules)
{
    lumitag::testing::TempProgramFolder temp{false};
    fs::create_directories(temp.Folder() / "bin" / "Data");
    const UdevRules rules = LocateUdevRules(temp.Folder() / "bin");
    EXPECT_FALSE(rules.installed);
    EXPECT_FALSE(rules.readByUdev);
    EXPECT_EQ(rules.rule, fs::path("resources/udev/70-lumitag.rules"));
    EXPECT_EQ(rules.plugdev, fs::path("resources/udev/71-lumitag-plugdev.rules"));
}

// The rule files the advice names are the ones shipped.
TEST(LocateUdevRules, TheSourceTreesRulesExist)
{
    const fs::path source = LUMITAG_SOURCE_DIR;
    const UdevRules rules = LocateUdevRules(source / "no-such-build" / "bin");
    EXPECT_TRUE(fs::is_regular_file(source / rules.rule)) << rules.rule;
    EXPECT_TRUE(fs::is_regular_file(source / rules.plugdev)) << rules.plugdev;
}

}  // namespace
}  // namespace lumitag::service
