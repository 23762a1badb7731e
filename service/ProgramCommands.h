#pragma once
// The program-file commands of the File menu, the ID list and the model
// selector, over the session's current program. Unlike the old commands they
// say when a write failed. After each, the front end refreshes its rows from
// Program().

#include <filesystem>
#include <string_view>

#include "model/ProgramFiles.h"
#include "service/Error.h"

namespace lumitag::service {

class Session;

class ProgramCommands {
public:
    explicit ProgramCommands(Session& session);

    // Asks "New File？" through the reporter; on yes resets the current ID's
    // work file to the model's default project. The value: whether it did.
    Result<bool> New();
    // Copies a project file in over the current work file and loads it.
    // BadInput when it is not a program, FileWrite when the copy failed.
    Status Open(const std::filesystem::path& project);
    // Saves the parameters and copies the work file out to `path`.
    Status SaveAs(const std::filesystem::path& path);
    // Writes nothing: every row change was stored when it was made, and the
    // table in memory may be older than the file (another process may have
    // changed a slot since). Closing and leaving an ID call this; it brings
    // the table up to date with the file instead, so that nothing stale is
    // written later. FileRead when the file is there but cannot be read.
    Status SaveParams();
    // Reads the current program again after another process changed its
    // file. The value says whether the parameters or any content differ from
    // what was shown before.
    Result<bool> Reload();
    // Binds the program to the current ID's work file again (after a send
    // that went through other IDs' programs).
    Status ReloadCurrent();
    // Makes `id` (1..255) current, creating its work file when missing.
    Status SelectId(int id);
    // The ID list's selection: as SelectId, but also ID 0, which selecting
    // the root of an empty list makes current.
    Status SelectListedId(int id);
    // Stores the model; another model group resets the program. The value
    // says what happened to the program.
    Result<ProgramFiles::ModelChange> SetModel(std::string_view model);
    // Copy and paste between IDs (the ID list's context menu).
    void Copy(int id);
    Result<ProgramFiles::PasteResult> Paste(int target);

private:
    Status LoadId(int id);

    Session& session_;
};

}  // namespace lumitag::service
