#pragma once
// The program folder: where WorkData/, Image/ and "Debug.Log" are written.
// Beside it the data folder, where the shipped Data/ is read, and the tools
// folder that holds the picture editor.
//
// A build tree, or any folder with Data/ beside the executable, is one
// program folder for everything, and so is --home DIR. An installed program
// (executable in PREFIX/bin, Data/ in PREFIX/share/lumitag) cannot write
// beside itself: it reads from the installed folders and writes into the
// user's data folder, $XDG_DATA_HOME/lumitag (~/.local/share/lumitag).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumitag {

struct ProgramFolders {
    std::filesystem::path program;  // written: WorkData/, Image/, Debug.Log
    std::filesystem::path data;     // read: Data/
    std::filesystem::path tools;    // the picture editor
};

// What the process environment says about the user's folders.
struct UserEnvironment {
    std::string xdgDataHome;  // $XDG_DATA_HOME, may be empty
    std::string home;         // $HOME, may be empty
    static UserEnvironment FromProcess();
};

// The folders for an executable in `executableFolder`; `home` is --home DIR
// (empty when not given). `program` is empty when FolderProblem is not.
ProgramFolders LocateFolders(const std::filesystem::path& executableFolder, const std::filesystem::path& home,
                             const UserEnvironment& environment);

// Why LocateFolders has no folder to write in (an installed program with
// neither --home, an absolute $XDG_DATA_HOME nor $HOME), or empty.
std::string FolderProblem(const std::filesystem::path& executableFolder, const std::filesystem::path& home,
                          const UserEnvironment& environment);

// The install prefix when `executableFolder` is the configured bin folder of
// an installed tree (PREFIX/bin with PREFIX/share/lumitag/Data beside it);
// nothing for a build tree or a copied program folder.
std::optional<std::filesystem::path> InstallPrefixOf(const std::filesystem::path& executableFolder);
// A configured install folder (bin, share, libexec, ...) below `prefix`; an
// absolute one stands for itself.
std::filesystem::path InstallFolder(const std::filesystem::path& prefix, std::string_view configured);
// The prefix below which `folder` is the configured install folder
// `configured` ("bin", "libexec/lumitag", or an absolute path), if it is.
std::optional<std::filesystem::path> PrefixOf(const std::filesystem::path& folder,
                                              const std::filesystem::path& configured);
// Where an installed tree below `prefix` keeps the picture editor (the
// tools folder) and the main executables.
std::filesystem::path InstalledToolsFolder(const std::filesystem::path& prefix);
std::filesystem::path InstalledBinFolder(const std::filesystem::path& prefix);

// The folder of the running executable (from /proc/self/exe).
std::filesystem::path ExecutableFolder();

// One folder for everything (tools in its Tools/), as --home, a build tree
// and the tests use it.
ProgramFolders OneFolder(const std::filesystem::path& folder);

}  // namespace lumitag
