#include "service/ProgramHome.h"

#include "model/ProgramFolder.h"

namespace lumitag::service {

Status UseProgramHome(const std::filesystem::path& home)
{
    std::error_code ec;
    if (!home.empty() && !std::filesystem::is_directory(home, ec))
        return MakeError(ErrorCode::BadInput, "program folder not found: " + home.string());
    UseFolders(LocateFolders(ExecutableFolder(), home.empty() ? home : std::filesystem::absolute(home),
                             UserEnvironment::FromProcess()));
    return {};
}

}  // namespace lumitag::service
