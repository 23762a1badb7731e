/*
 * Carries out the program-file commands on the session. Each one asks the session's ProgramFiles
 * to do the file work and turns a false or failed result into an Error naming the path. SaveParams
 * is the common first step of Open, SaveAs and Reload: it brings the table in memory in line with
 * the file before anything is copied. SelectId and SelectListedId both end in LoadId.
 */
#include "service/ProgramCommands.h"

#include <array>

#include "l10n/InlineTexts.h"
#include "l10n/Language.h"
#include "model/DeviceCatalogue.h"
#include "model/IdRecords.h"
#include "model/SignProgram.h"
#include "model/WorkFiles.h"
#include "service/FileMessages.h"
#include "service/Session.h"
#include "l10n/PackText.h"

namespace lumitag::service {
namespace {

Error CannotWrite(const std::filesystem::path& path)
{
    return MakeError(ErrorCode::FileWrite, PackText("MSG_CANNOT_WRITE", {path.string()}));
}

// A program the user composed: any slot with content. A reset to the default
// project loses only parameters of empty slots when there is none. Read
// through a copy, as reading a content re-reads the file.
bool HasContent(SignProgram program)
{
    // Blank characters alone do not count, so a slot holding only spaces or line ends is empty.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (program.GetContent(slot).find_first_not_of(" \t\r\n") != std::string::npos) return true;
    return false;
}

}  // namespace

ProgramCommands::ProgramCommands(Session& session) : session_(session) {}

Result<bool> ProgramCommands::New()
{
    // A no returns false without an error, so the caller can tell it from a failure.
    if (!session_.reporter().Ask(std::string(kNewFileQuestion))) return false;
    const auto path = WorkFilePath(session_.ProgramFolder(), session_.CurrentId());
    const int resource = DefaultProjectResource(session_.ModelName());
    // On a failed replacement nothing is reloaded, and FileWrite names the work file.
    if (!session_.Files().ReplaceWorkFile(path, [&](const auto& file) { return ExtractResource(file, resource); }))
        return CannotWrite(path);
    if (!session_.EditableProgram().LoadProgram(path))
        return MakeError(ErrorCode::FileRead, PackText("MSG_CANNOT_READ_WORK_FILE", {path.string()}));
    return true;
}

Status ProgramCommands::Open(const std::filesystem::path& project)
{
    // The absolute path is used alike for the check, the copy and the messages.
    const auto path = std::filesystem::absolute(project);
    if (Status checked = CheckProjectFile(path); !checked) return checked;
    // The file commands store the table first: it must be the file's own.
    if (Status current = SaveParams(); !current) return current;
    if (!session_.Files().Open([&] { return std::optional(path); }))
        return MakeError(ErrorCode::FileWrite,
                         PackText("MSG_CANNOT_COPY_FILE", {path.string(), session_.Program().ProjectPath().string()}));
    return {};
}

Status ProgramCommands::SaveAs(const std::filesystem::path& path)
{
    if (Status current = SaveParams(); !current) return current;
    if (!session_.Files().Save([&] { return std::optional(path); })) return CannotWrite(path);
    return {};
}

Status ProgramCommands::SaveParams()
{
    SignProgram& program = session_.EditableProgram();
    const auto path = program.ProjectPath();
    if (path.empty()) return {};
    std::error_code ec;
    // A missing file is not an error and leaves the table as it is. Only an existing file that
    // fails to load is reported, with the load's own result.
    if (program.LoadProgram(path) || !std::filesystem::exists(path, ec)) return {};
    return ReadFailure(program.LoadResult(), path, PackText("MSG_THE_WORK_FILE"));
}

Result<bool> ProgramCommands::Reload()
{
    SignProgram& program = session_.EditableProgram();
    // The shown table and each slot's content are captured before the re-read, so the comparison
    // below is against what the user saw.
    const SlotParamTable before = program.Params();
    std::array<std::string, kSlotCount> contents;
    for (int slot = 0; slot < kSlotCount; ++slot)
        contents[slot] = program.File().GetString(kProgramSection, ContentKey(slot));
    if (Status read = SaveParams(); !read) return read.error();
    // The loop stops at the first differing content. With equal parameters and a changed slot 2,
    // it returns true after three comparisons.
    bool changed = program.Params().values != before.values;
    for (int slot = 0; slot < kSlotCount && !changed; ++slot)
        changed = program.File().GetString(kProgramSection, ContentKey(slot)) != contents[slot];
    return changed;
}

Status ProgramCommands::ReloadCurrent()
{
    if (session_.Files().ReloadCurrent()) return {};
    return MakeError(ErrorCode::FileRead,
                     PackText("MSG_CANNOT_READ_WORK_FILE", {session_.Program().ProjectPath().string()}));
}

Status ProgramCommands::SelectId(int id)
{
    if (id < kFirstId || id > kLastId)
        return MakeError(ErrorCode::BadInput, "sign IDs are 1..255, not " + std::to_string(id));
    return LoadId(id);
}

Status ProgramCommands::SelectListedId(int id)
{
    if (id < 0 || id > kLastId) return MakeError(ErrorCode::BadInput, "sign IDs are 0..255, not " + std::to_string(id));
    return LoadId(id);
}

Status ProgramCommands::LoadId(int id)
{
    // Nothing of the program being left is written: each change was stored
    // as it was made.
    SettingsStore& settings = session_.Settings();
    // The ID is stored before the session switches, so a failed settings write leaves the session
    // on its old ID and work file.
    if (!settings.SetNowSelID(id)) return WriteFailure(settings.WriteResult(), settings.Path());
    session_.SetSignId(id);
    // By here the settings and the session already hold the new ID, whether or not binding
    // succeeds.
    if (!session_.Files().BindWorkFile(id, DefaultProjectResource(session_.ModelName())))
        return ReadFailure(session_.Program().LoadResult(), session_.Program().ProjectPath(),
                           PackText("MSG_THE_WORK_FILE_OF_ID", {std::to_string(id)}));
    return {};
}

Result<ProgramFiles::ModelChange> ProgramCommands::SetModel(std::string_view model)
{
    const DeviceModel* row = FindModelIgnoringCase(model);
    if (!row)
        return MakeError(ErrorCode::BadInput, "unknown model \"" + std::string(model) + "\" (see `lumitag-cli models`)");
    const std::string old = session_.Settings().GetLedType();
    // No question when the same model is chosen again, when the new one is in the same group, or
    // when every slot is blank.
    if (old != row->name && !SameGroup(old, row->name) && HasContent(session_.Program())) {
        const int id = session_.CurrentId();
        if (!session_.reporter().Ask(ModelChangeQuestion(CurrentLanguage(), row->name, id)))
            return MakeError(ErrorCode::ModelChangeDeclined,
                             "the model stays " + (old.empty() ? std::string("unset") : old) +
                                 " and the program of ID " + std::to_string(id) + " is kept");
    }
    const auto change = session_.Files().ChangeModel(row->name);
    SettingsStore& settings = session_.Settings();
    // The stored model is read back rather than trusting ChangeModel; if it is not the new name,
    // the settings write is reported as failed.
    if (settings.GetLedType() != row->name) return WriteFailure(settings.WriteResult(), settings.Path());
    return change;
}

void ProgramCommands::Copy(int id) { session_.Files().Copy(id); }

Result<ProgramFiles::PasteResult> ProgramCommands::Paste(int target)
{
    const auto result = session_.Files().Paste(target);
    // Only Failed becomes an error; every other paste result goes back for the caller to tell
    // apart.
    if (result == ProgramFiles::PasteResult::Failed) return CannotWrite(WorkFilePath(session_.ProgramFolder(), target));
    return result;
}

}  // namespace lumitag::service
