#pragma once
// The messages about the program's own files, composed here once for both
// front ends: a failed write, a file that could not be read, and a damaged
// file moved aside before it was replaced.

#include <filesystem>
#include <string>

#include "model/DamagedFiles.h"
#include "model/FileAccess.h"
#include "service/Error.h"

namespace lumitag::service {

// Why a file could not be read or written, in the current language; the
// system's cause, when there is one, follows as the system words it.
std::string FileStatusText(const FileResult& result);

// FileWrite with "Open failed" and the cause on a second line.
Error WriteFailure(const FileResult& result, const std::filesystem::path& path);

// FileRead naming the file and why it could not be read; `what` says which
// of the program's files it is, in the current language.
Error ReadFailure(const FileResult& result, const std::filesystem::path& path, const std::string& what);

// The notice for a file that could not be read and was moved aside before
// being written anew: which file, why, and where the old one is now.
std::string SetAsideText(const SetAsideFile& file);

}  // namespace lumitag::service
