/*
 * Builds the localized texts about the program's own files from a FileResult: one pack key for
 * each failure status, plus the system's strerror text when an errno is set. ReadFailure and
 * SetAsideText fill pack templates with the file's path and that status text, and WriteFailure
 * wraps WriteFailureText in a FileWrite error.
 */
#include "service/FileMessages.h"

#include <cstring>

#include "l10n/PackText.h"

namespace lumitag::service {

std::string FileStatusText(const FileResult& result)
{
    std::string text;
    switch (result.status) {
    case FileStatus::Ok: return {};  // a success makes no message
    // Each failure status maps to its own pack key.
    case FileStatus::OpenFailed: text = PackText("MSG_FILE_OPEN_FAILED"); break;
    case FileStatus::NotAFile: text = PackText("MSG_FILE_NOT_REGULAR"); break;
    case FileStatus::TooLarge: text = PackText("MSG_FILE_TOO_LARGE"); break;
    case FileStatus::ReadFailed: text = PackText("MSG_FILE_READ_FAILED"); break;
    case FileStatus::WriteFailed: text = PackText("MSG_FILE_WRITE_FAILED"); break;
    case FileStatus::CloseFailed: text = PackText("MSG_FILE_FLUSH_FAILED"); break;
    case FileStatus::RenameFailed: text = PackText("MSG_FILE_REPLACE_FAILED"); break;
    case FileStatus::Unparseable: text = PackText("MSG_FILE_NOT_OURS"); break;
    }
    // The system's own words for the cause, as it gives them.
    if (result.error != 0) text += std::string(": ") + std::strerror(result.error);
    return text;
}

Error WriteFailure(const FileResult& result, const std::filesystem::path& path)
{
    return MakeError(ErrorCode::FileWrite, WriteFailureText(result, path));
}

Error ReadFailure(const FileResult& result, const std::filesystem::path& path, const std::string& what)
{
    // The template's arguments are, in order, the kind of file, its path and why it could not be
    // read.
    return MakeError(ErrorCode::FileRead,
                     PackText("MSG_CANNOT_READ_FILE", {what, path.string(), FileStatusText(result)}));
}

std::string SetAsideText(const SetAsideFile& file)
{
    // Two lines: the damaged file and why it could not be read, then where it was moved and its
    // original file name.
    return PackText("MSG_FILE_SET_ASIDE_CAUSE", {file.file.string(), FileStatusText(file.cause)}) + "\n" +
           PackText("MSG_FILE_SET_ASIDE_KEPT", {file.movedTo.string(), file.file.filename().string()});
}

}  // namespace lumitag::service
