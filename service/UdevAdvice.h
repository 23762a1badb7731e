#pragma once
// The advice for "Permission denied" on a sign: where the udev rule that
// hands signs to the user at the seat really is (installed with the program,
// or in the source tree of a build), that a sign plugged in before the rule
// arrived must be plugged in again, and the local rule for users without a
// seat (SSH), which adds the plugdev group. The shipped rule itself is never
// to be edited: a package upgrade would overwrite it.

#include <filesystem>
#include <string>

namespace lumitag::service {

inline constexpr const char* kUdevRuleName = "70-lumitag.rules";
inline constexpr const char* kPlugdevRuleName = "71-lumitag-plugdev.rules";

struct UdevRules {
    std::filesystem::path rule;     // the seat rule
    std::filesystem::path plugdev;  // the plugdev rule to copy to /etc/udev/rules.d
    bool installed = false;         // false: paths in the source tree
    bool readByUdev = false;        // the rule sits in a folder udev reads
};

// The rules of the program installed around `executableFolder`, or those of
// the source tree when it is a build tree.
UdevRules LocateUdevRules(const std::filesystem::path& executableFolder);

// One paragraph, for a message box and a line on stderr alike.
std::string PermissionAdvice(const UdevRules& rules);

// PermissionAdvice for this process.
std::string UdevRuleHint();

}  // namespace lumitag::service
