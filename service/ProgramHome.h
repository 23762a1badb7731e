#pragma once
// Where a front end's files are: the folder given with --home, or, without
// one, the build tree's or the installed program's folders. Both front ends
// take the same road so that one command line means the same to both.

#include <filesystem>

#include "model/ProgramFolder.h"
#include "service/Error.h"

namespace lumitag::service {

// The folders of a front end: `home` (made absolute) as the one program
// folder, or the default folders when it is empty. BadInput "program folder not found: DIR" when `home` is
// given but is not a folder: a mistyped path must not quietly start an empty
// program in a new folder. BadInput too when an installed program has no
// folder to write in (FolderProblem: neither HOME nor XDG_DATA_HOME).
Result<ProgramFolders> ProgramHomeFolders(const std::filesystem::path& home);

}  // namespace lumitag::service
