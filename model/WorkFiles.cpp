/*
 * Builds work-file paths and fills work files either from default project bytes or from another
 * file. Both go through WriteFileAtomically; a failure is logged at Info level and returned as
 * false.
 */
#include "model/WorkFiles.h"

#include <string>
#include <system_error>
#include <vector>

#include "model/DefaultProjects.h"
#include "model/DeviceCatalogue.h"
#include "model/FileAccess.h"
#include "model/Log.h"

namespace lumitag {

std::filesystem::path WorkFilePath(const std::filesystem::path& programFolder, int id)
{
    // The ID is written in plain decimal, so -1 gives "-1.led".
    return programFolder / "WorkData" / (std::to_string(id) + ".led");
}

bool ExtractResource(const std::filesystem::path& path, int resource)
{
    const auto bytes = DefaultProjectBytes(resource);
    // An unknown resource has no bytes; it returns false without writing or logging.
    if (bytes.empty()) return false;
    const FileResult result = WriteFileAtomically(path, bytes);
    if (!result) Log(LogLevel::Info, "Writing the default project to " + path.string() + " failed: the file " + Describe(result));
    return static_cast<bool>(result);
}

std::filesystem::path EnsureWorkFile(const std::filesystem::path& programFolder, int id, bool overwrite,
                                     std::string_view model)
{
    auto path = WorkFilePath(programFolder, id);
    std::error_code ec;
    // If exists fails, ec is set and false comes back, so the file is treated as missing and
    // extracted. ExtractResource's result is ignored; the path is returned either way.
    if (overwrite || !std::filesystem::exists(path, ec)) ExtractResource(path, DefaultProjectResource(model));
    return path;
}

bool CopyProgramFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::vector<std::uint8_t> bytes;
    FileResult result = ReadFileBytes(from, bytes);
    // The write is tried only after a good read, so the logged reason belongs to whichever step
    // failed.
    if (result) result = WriteFileAtomically(to, bytes);
    if (!result) Log(LogLevel::Info, "Copying " + from.string() + " to " + to.string() + " failed: the file " + Describe(result));
    return static_cast<bool>(result);
}

}  // namespace lumitag
