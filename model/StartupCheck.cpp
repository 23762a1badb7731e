/*
 * Decides from the command line alone whether a program can answer and exit before it builds
 * anything. CheckBeforeStart tests in order: the version options, help (only when the door carries
 * help text), and then the folder problem (only when needsFolder is set); the first match wins.
 * AnswerBeforeStart builds the argument list from argv, checks it against the process environment,
 * prints the answer and returns its exit code.
 */
#include "model/StartupCheck.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "config/LumitagConfig.h"

namespace lumitag {
namespace {

// The exit code for a program stopped by a folder problem.
constexpr int kUsageExitCode = 2;

std::vector<std::string> OptionsOf(const std::vector<std::string>& args)
{
    // Without a "--" every argument is an option.
    const auto end = std::find(args.begin(), args.end(), "--");
    return {args.begin(), end};
}

bool Has(const std::vector<std::string>& options, std::initializer_list<std::string_view> names)
{
    return std::any_of(options.begin(), options.end(), [&](const std::string& option) {
        return std::find(names.begin(), names.end(), option) != names.end();
    });
}

// The folder --home names; "--home" without one still counts as named, for
// the program's own parser to complain about.
std::filesystem::path HomeOf(const std::vector<std::string>& options)
{
    for (std::size_t i = 0; i < options.size(); ++i) {
        // "--home=" is seven characters long, so "--home=/srv/x" gives "/srv/x", while "--home="
        // alone gives an empty path, the same as no --home. Only the first --home counts.
        if (options[i].starts_with("--home=")) return options[i].substr(7);
        if (options[i] == "--home") return i + 1 < options.size() ? options[i + 1] : std::string("--home");
    }
    return {};
}

}  // namespace

std::optional<StartupAnswer> CheckBeforeStart(const FrontDoor& door, const std::vector<std::string>& args,
                                              const std::filesystem::path& executableFolder,
                                              const UserEnvironment& environment)
{
    const std::vector<std::string> options = OptionsOf(args);
    // Version is tested first, so "--help --version" prints the version.
    if (Has(options, {"--version", "-V"}))
        return StartupAnswer{0, std::string(door.name) + " " + std::string(config::kVersion) + "\n", {}};
    if (!door.help.empty() && Has(options, {"-h", "--help"})) return StartupAnswer{0, std::string(door.help), {}};
    if (!door.needsFolder) return std::nullopt;
    const std::string problem = FolderProblem(executableFolder, HomeOf(options), environment);
    if (problem.empty()) return std::nullopt;
    // An error answer leaves out empty; the message is prefixed with the executable's name.
    return StartupAnswer{kUsageExitCode, {}, std::string(door.name) + ": " + problem + "\n"};
}

std::optional<int> AnswerBeforeStart(const FrontDoor& door, int argc, char** argv,
                                     const std::filesystem::path& mainFolder)
{
    // std::min(argc, 1) skips argv[0] when it exists and gives an empty list when argc is 0.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const auto answer = CheckBeforeStart(door, args, mainFolder, UserEnvironment::FromProcess());
    if (!answer) return std::nullopt;
    std::fputs(answer->out.c_str(), stdout);
    std::fputs(answer->err.c_str(), stderr);
    // A failed write of the answer (a full disk, a closed pipe) is a failure.
    if (std::fflush(stdout) != 0 && answer->exitCode == 0) return 1;
    return answer->exitCode;
}

}  // namespace lumitag
