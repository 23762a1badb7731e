#pragma once
// What a program answers before it builds anything, in particular before a
// Qt application object that needs a display: --version (-V), --help when the
// program gives its help text here, and the stop of an installed program
// that has no folder to write in.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ProgramFolder.h"

namespace lumitag {

struct FrontDoor {
    std::string_view name;      // the executable's name, as --version prints it
    std::string_view help;      // printed for -h/--help; empty: the program answers itself
    bool needsFolder = true;    // false: the program checks FolderProblem itself, later
};

struct StartupAnswer {
    int exitCode = 0;
    std::string out;  // for stdout
    std::string err;  // for stderr
};

// Options count up to a "--". --home DIR (or --home=DIR) is looked for only
// to know whether the user named a folder; the program parses it itself.
std::optional<StartupAnswer> CheckBeforeStart(const FrontDoor& door, const std::vector<std::string>& args,
                                              const std::filesystem::path& executableFolder,
                                              const UserEnvironment& environment);

// CheckBeforeStart for this process; prints the answer and gives its exit
// code, or nothing when the program goes on. `mainFolder` is where the main
// executables sit (a helper installed elsewhere names theirs).
std::optional<int> AnswerBeforeStart(const FrontDoor& door, int argc, char** argv,
                                     const std::filesystem::path& mainFolder = ExecutableFolder());

}  // namespace lumitag
