/*
 * Works out where the program keeps its files: the folder for work files, the data folder and the
 * tools folder, returned together as ProgramFolders. LocateFolders tries an explicit home first,
 * then the executable's folder when it holds "Data", then an install prefix found by taking the
 * configured bin directory off the executable's folder. Only the installed layout splits the
 * folders, putting work files under the user's XDG data folder. FolderProblem explains a missing
 * work folder.
 */
#include "model/ProgramFolder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "config/LumitagConfig.h"

namespace lumitag {
namespace {

// An error while checking counts as no data.
bool HasData(const std::filesystem::path& folder)
{
    std::error_code ec;
    return std::filesystem::is_directory(folder / "Data", ec);
}

// XDG_DATA_HOME "/x" gives /x/lumitag; "rel" is skipped, giving $HOME/.local/share/lumitag; with
// neither usable the path is empty.
std::filesystem::path UserDataFolder(const UserEnvironment& environment)
{
    // The XDG base directory rules: a relative $XDG_DATA_HOME is ignored.
    if (!environment.xdgDataHome.empty() && environment.xdgDataHome.front() == '/')
        return std::filesystem::path(environment.xdgDataHome) / "lumitag";
    if (!environment.home.empty()) return std::filesystem::path(environment.home) / ".local" / "share" / "lumitag";
    return {};
}

std::filesystem::path InstalledDataFolder(const std::filesystem::path& prefix)
{
    return InstallFolder(prefix, config::kDataDir) / config::kPackageDir;
}

}  // namespace

// With prefix /usr, "share" gives /usr/share, while "/opt/data" stays as it is.
std::filesystem::path InstallFolder(const std::filesystem::path& prefix, std::string_view configured)
{
    const std::filesystem::path folder(configured);
    return folder.is_absolute() ? folder : prefix / folder;
}

std::optional<std::filesystem::path> PrefixOf(const std::filesystem::path& folder,
                                              const std::filesystem::path& configured)
{
    if (configured.is_absolute()) {
        std::error_code ec;
        // An error, such as a missing path, counts as not the same folder.
        if (!std::filesystem::equivalent(folder, configured, ec)) return std::nullopt;
        return std::filesystem::path(config::kInstallPrefix);
    }
    // Take the configured folder's own components ("bin", "libexec/lumitag")
    // off the end of `folder`.
    std::filesystem::path prefix = folder.lexically_normal();
    // "/usr/bin/" keeps its trailing separator and so has no filename; its parent is "/usr/bin".
    if (!prefix.has_filename()) prefix = prefix.parent_path();
    const std::filesystem::path relative = configured.lexically_normal();
    const std::vector<std::filesystem::path> parts(relative.begin(), relative.end());
    // Folder /usr/local/libexec/lumitag with "libexec/lumitag" drops "lumitag", then "libexec",
    // giving /usr/local; any mismatch gives nothing.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (part->empty() || *part == ".") continue;
        if (prefix.filename() != *part) return std::nullopt;
        prefix = prefix.parent_path();
    }
    return prefix;
}

std::optional<std::filesystem::path> InstallPrefixOf(const std::filesystem::path& executableFolder)
{
    const auto prefix = PrefixOf(executableFolder, config::kBinDir);
    // A prefix counts only when its installed data folder holds "Data".
    if (!prefix || !HasData(InstalledDataFolder(*prefix))) return std::nullopt;
    return prefix;
}

std::filesystem::path InstalledToolsFolder(const std::filesystem::path& prefix)
{
    return InstallFolder(prefix, config::kLibexecDir) / config::kPackageDir;
}

std::filesystem::path InstalledBinFolder(const std::filesystem::path& prefix)
{
    return InstallFolder(prefix, config::kBinDir);
}

UserEnvironment UserEnvironment::FromProcess()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Unset variables become empty, which UserDataFolder treats as absent.
    return {xdg ? xdg : "", home ? home : ""};
}

ProgramFolders LocateFolders(const std::filesystem::path& executableFolder, const std::filesystem::path& home,
                             const UserEnvironment& environment)
{
    // An explicit home overrides every other rule.
    if (!home.empty()) return OneFolder(home);
    if (HasData(executableFolder)) return OneFolder(executableFolder);
    const auto prefix = InstallPrefixOf(executableFolder);
    if (!prefix) return OneFolder(executableFolder);
    // Never the executable's folder when installed: it belongs to root.
    return {UserDataFolder(environment), InstalledDataFolder(*prefix), InstalledToolsFolder(*prefix)};
}

std::string FolderProblem(const std::filesystem::path& executableFolder, const std::filesystem::path& home,
                          const UserEnvironment& environment)
{
    // An empty string means a work folder was found.
    if (!LocateFolders(executableFolder, home, environment).program.empty()) return {};
    return "neither HOME nor an absolute XDG_DATA_HOME is set, so there is no folder for the work files "
           "(set one of them, or give --home DIR)";
}

std::filesystem::path ExecutableFolder()
{
    std::error_code ec;
    // Resolves the running executable through the Linux /proc link; if that fails, it falls back
    // to the current directory, which is empty when that also fails.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

// One folder holds both the work files and the data, with the tools in its "Tools" subfolder.
ProgramFolders OneFolder(const std::filesystem::path& folder) { return {folder, folder, folder / "Tools"}; }

}  // namespace lumitag
