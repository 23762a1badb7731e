/*
 * Checks that a given --home folder exists and makes it absolute, refuses any setup FolderProblem
 * reports, then passes the executable's folder, the home and the process environment to
 * LocateFolders.
 */
#include "service/ProgramHome.h"

#include "model/ProgramFolder.h"

namespace lumitag::service {

Result<ProgramFolders> ProgramHomeFolders(const std::filesystem::path& home)
{
    std::error_code ec;
    // An empty home skips the check; an is_directory error sets ec and returns false, so it counts
    // as not found.
    if (!home.empty() && !std::filesystem::is_directory(home, ec))
        return MakeError(ErrorCode::BadInput, "program folder not found: " + home.string());
    const std::filesystem::path folder = home.empty() ? home : std::filesystem::absolute(home);
    const UserEnvironment environment = UserEnvironment::FromProcess();
    // Installed and no user folder: never fall back to the executable's.
    if (const std::string problem = FolderProblem(ExecutableFolder(), folder, environment); !problem.empty())
        return MakeError(ErrorCode::BadInput, problem);
    return LocateFolders(ExecutableFolder(), folder, environment);
}

}  // namespace lumitag::service
