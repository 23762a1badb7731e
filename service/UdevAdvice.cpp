/*
 * Finds where this build's udev rules are and turns that into the advice for "Permission denied".
 * LocateUdevRules takes the seat and plugdev rules from the install prefix, or from relative
 * resources/udev paths when no prefix is found, and notes whether the seat rule's folder is one
 * udev reads. PermissionAdvice words its text from those flags and then adds the advice for users
 * without a seat.
 */
#include "service/UdevAdvice.h"

#include <algorithm>
#include <array>

#include "config/LumitagConfig.h"
#include "model/ProgramFolder.h"

namespace lumitag::service {
namespace {

// Where udev looks for rules (udev(7)); a rule installed under another
// prefix is not read until it is copied to /etc/udev/rules.d.
constexpr std::array<std::string_view, 5> kUdevRuleFolders = {
    "/usr/lib/udev/rules.d", "/lib/udev/rules.d", "/usr/local/lib/udev/rules.d", "/etc/udev/rules.d",
    "/run/udev/rules.d"};

bool ReadByUdev(const std::filesystem::path& rule)
{
    const std::filesystem::path folder = rule.parent_path().lexically_normal();
    // The folder is compared as a path, without asking the filesystem, so a rule reached through a
    // link to one of these folders counts as not read.
    return std::any_of(kUdevRuleFolders.begin(), kUdevRuleFolders.end(),
                       [&](std::string_view known) { return folder == std::filesystem::path(known); });
}

std::string SeatlessAdvice(const UdevRules& rules)
{
    return " Logged in over SSH, without a seat? Add the local rule /etc/udev/rules.d/" +
           std::string(kPlugdevRuleName) + " (sudo cp " + rules.plugdev.string() +
           " /etc/udev/rules.d/), join the plugdev group (sudo usermod -aG plugdev $USER, then log in "
           "again) and plug the sign in again.";
}

}  // namespace

UdevRules LocateUdevRules(const std::filesystem::path& executableFolder)
{
    UdevRules rules;
    if (const auto prefix = InstallPrefixOf(executableFolder)) {
        rules.installed = true;
        rules.rule = InstallFolder(*prefix, config::kUdevRulesDir) / kUdevRuleName;
        rules.plugdev = InstallFolder(*prefix, config::kDataDir) / config::kPackageDir / "udev" / kPlugdevRuleName;
        // Only an installed rule can count as read; the source-tree branch below leaves readByUdev
        // false.
        rules.readByUdev = ReadByUdev(rules.rule);
        return rules;
    }
    // These paths are relative, so they are resolved against the working directory of whoever uses
    // them.
    rules.rule = std::filesystem::path("resources") / "udev" / kUdevRuleName;
    rules.plugdev = std::filesystem::path("resources") / "udev" / kPlugdevRuleName;
    return rules;
}

std::string PermissionAdvice(const UdevRules& rules)
{
    std::string text = "Permission denied: ";
    // When the rule is already where udev reads it, replugging the sign is enough; otherwise the
    // text gives the copy and reload commands first.
    if (rules.readByUdev) {
        text += "the udev rule " + rules.rule.string() +
                " gives the sign to the user at the seat; unplug the sign and plug it in again.";
    } else {
        const std::string where = rules.installed ? "" : " of the source tree";
        text += "install the udev rule " + rules.rule.string() + where + " (sudo cp " + rules.rule.string() +
                " /etc/udev/rules.d/ && sudo udevadm control --reload-rules), then unplug the sign and plug it "
                "in again.";
    }
    // The seatless advice is added in both cases.
    return text + SeatlessAdvice(rules);
}

std::string UdevRuleHint() { return PermissionAdvice(LocateUdevRules(ExecutableFolder())); }

}  // namespace lumitag::service
