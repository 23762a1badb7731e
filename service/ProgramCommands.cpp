#include "service/ProgramCommands.h"

#include <array>

#include "model/IdRecords.h"
#include "model/SignProgram.h"
#include "model/WorkFiles.h"
#include "service/Session.h"

namespace lumitag::service {
namespace {

Error CannotWrite(const std::filesystem::path& path)
{
    return MakeError(ErrorCode::FileWrite, "cannot write " + path.string());
}

}  // namespace

ProgramCommands::ProgramCommands(Session& session) : session_(session) {}

Result<bool> ProgramCommands::New()
{
    if (!session_.reporter().Ask(std::string(kNewFileQuestion))) return false;
    const auto path = WorkFilePath(session_.CurrentId());
    if (!ExtractResource(path, DefaultProjectResource(session_.ModelName()))) return CannotWrite(path);
    if (!session_.EditableProgram().LoadProgram(path))
        return MakeError(ErrorCode::FileRead, "cannot read the work file " + path.string());
    return true;
}

Status ProgramCommands::Open(const std::filesystem::path& project)
{
    const auto path = std::filesystem::absolute(project);
    if (Status checked = CheckProjectFile(path); !checked) return checked;
    // The file commands store the table first: it must be the file's own.
    if (Status current = SaveParams(); !current) return current;
    if (!session_.Files().Open([&] { return std::optional(path); }))
        return MakeError(ErrorCode::FileWrite,
                         "cannot copy " + path.string() + " to " + session_.Program().ProjectPath().string());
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
    if (program.LoadProgram(path) || !std::filesystem::exists(path, ec)) return {};
    return MakeError(ErrorCode::FileRead, "cannot read the work file " + path.string());
}

Result<bool> ProgramCommands::Reload()
{
    SignProgram& program = session_.EditableProgram();
    const SlotParamTable before = program.Params();
    std::array<std::string, kSlotCount> contents;
    for (int slot = 0; slot < kSlotCount; ++slot)
        contents[slot] = program.File().GetString(kProgramSection, ContentKey(slot));
    if (Status read = SaveParams(); !read) return read.error();
    bool changed = program.Params().values != before.values;
    for (int slot = 0; slot < kSlotCount && !changed; ++slot)
        changed = program.File().GetString(kProgramSection, ContentKey(slot)) != contents[slot];
    return changed;
}

Status ProgramCommands::ReloadCurrent()
{
    if (session_.Files().ReloadCurrent()) return {};
    return MakeError(ErrorCode::FileRead, "cannot read the work file " + session_.Program().ProjectPath().string());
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
    if (!session_.Settings().SetNowSelID(id)) return CannotWrite(session_.Settings().Path());
    session_.SetSignId(id);
    const auto path = session_.Files().EnsureWorkFile(id, false);
    if (!session_.EditableProgram().LoadProgram(path))
        return MakeError(ErrorCode::FileRead, "cannot read the work file of ID " + std::to_string(id));
    return {};
}

Result<ProgramFiles::ModelChange> ProgramCommands::SetModel(std::string_view model)
{
    const DeviceModel* row = FindModelIgnoringCase(model);
    if (!row)
        return MakeError(ErrorCode::BadInput, "unknown model \"" + std::string(model) + "\" (see `lumitag-cli models`)");
    const auto change = session_.Files().ChangeModel(row->name);
    if (session_.Settings().GetLedType() != row->name) return CannotWrite(session_.Settings().Path());
    return change;
}

void ProgramCommands::Copy(int id) { session_.Files().Copy(id); }

Result<ProgramFiles::PasteResult> ProgramCommands::Paste(int target)
{
    const auto result = session_.Files().Paste(target);
    if (result == ProgramFiles::PasteResult::Failed) return CannotWrite(WorkFilePath(target));
    return result;
}

}  // namespace lumitag::service
