#include "service/FileMessages.h"

namespace lumitag::service {

Error WriteFailure(const FileResult& result, const std::filesystem::path& path)
{
    return MakeError(ErrorCode::FileWrite, WriteFailureText(result, path));
}

Error ReadFailure(const FileResult& result, const std::filesystem::path& path, const std::string& what)
{
    return MakeError(ErrorCode::FileRead, "cannot read " + what + " " + path.string() + ": it " + Describe(result));
}

std::string SetAsideText(const SetAsideFile& file)
{
    return file.file.string() + " could not be read: it " + Describe(file.cause) + ".\nIt was kept as " +
           file.movedTo.string() + " and a new " + file.file.filename().string() + " was written in its place.";
}

}  // namespace lumitag::service
