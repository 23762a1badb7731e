#include "service/ProgramCommands.h"

#include "model/IdRecords.h"
#include "model/SignProgram.h"
#include "model/WorkFiles.h"
#include "service/FileMessages.h"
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
    const int resource = DefaultProjectResource(session_.ModelName());
    if (!session_.Files().ReplaceWorkFile(path, [&](const auto& file) { return ExtractResource(file, resource); }))
        return CannotWrite(path);
    if (!session_.Program().LoadProgram(path))
        return MakeError(ErrorCode::FileRead, "cannot read the work file " + path.string());
    return true;
}

Status ProgramCommands::Open(const std::filesystem::path& project)
{
    const auto path = std::filesystem::absolute(project);
    if (Status checked = CheckProjectFile(path); !checked) return checked;
    if (!session_.Files().Open([&] { return std::optional(path); }))
        return MakeError(ErrorCode::FileWrite,
                         "cannot copy " + path.string() + " to " + session_.Program().ProjectPath().string());
    return {};
}

Status ProgramCommands::SaveAs(const std::filesystem::path& path)
{
    if (!session_.Files().Save([&] { return std::optional(path); })) return CannotWrite(path);
    return {};
}

Status ProgramCommands::SaveParams()
{
    SignProgram& program = session_.Program();
    if (program.SaveParams()) return {};
    return WriteFailure(program.WriteResult(), program.ProjectPath());
}

Status ProgramCommands::SelectId(int id)
{
    if (id < kFirstId || id > kLastId)
        return MakeError(ErrorCode::BadInput, "sign IDs are 1..255, not " + std::to_string(id));
    SignProgram& program = session_.Program();
    // The program being left: a failed save is told, but does not keep the
    // user on an ID whose file cannot be written.
    const std::filesystem::path left = program.ProjectPath();
    const bool leftSaved = program.SaveParams();
    const FileResult leftResult = program.WriteResult();
    SettingsStore& settings = session_.Settings();
    if (!settings.SetNowSelID(id)) return WriteFailure(settings.WriteResult(), settings.Path());
    session_.SetSignId(id);
    if (!session_.Files().BindWorkFile(id, DefaultProjectResource(session_.ModelName())))
        return ReadFailure(program.LoadResult(), program.ProjectPath(), "the work file of ID " + std::to_string(id));
    if (!leftSaved) return WriteFailure(leftResult, left);
    return {};
}

Result<ProgramFiles::ModelChange> ProgramCommands::SetModel(std::string_view model)
{
    const DeviceModel* row = FindModelIgnoringCase(model);
    if (!row)
        return MakeError(ErrorCode::BadInput, "unknown model \"" + std::string(model) + "\" (see `lumitag-cli models`)");
    const auto change = session_.Files().ChangeModel(row->name);
    SettingsStore& settings = session_.Settings();
    if (settings.GetLedType() != row->name) return WriteFailure(settings.WriteResult(), settings.Path());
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
