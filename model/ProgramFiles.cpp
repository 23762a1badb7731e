/*
 * Carries out the sign program's file commands: each finds a work file from the current ID in the
 * settings, changes it under the WorkData folder lock, flushes the damaged-file record once the
 * lock is released, and then loads the program from that path. ReplaceWorkFile runs a write
 * callback only after moving an unreadable file aside. RenewIfUnreadable reads the file again
 * under the lock and rebuilds it from a resource only when that read fails. A model change that
 * crosses groups is journaled: the journal is written first, FinishModelChange rewrites the work
 * file and the settings and then removes it, and RecoverInterruptedChanges repeats those steps for
 * a journal left behind.
 */
#include "model/ProgramFiles.h"

#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "model/DamagedFiles.h"
#include "model/DefaultProjects.h"
#include "model/DeviceCatalogue.h"
#include "model/FileAccess.h"
#include "model/IniFile.h"
#include "model/Log.h"
#include "model/Reporter.h"
#include "model/SettingsStore.h"
#include "model/SignProgram.h"
#include "model/WorkFiles.h"

namespace lumitag {
namespace {

// The journal lives in WorkData; both the writer and ModelChangeJournalPath use this name.
constexpr const char* kJournalName = "ModelChange.journal";
// Byte limit passed to ReadFileBytes; a journal that fails that read is removed rather than
// replayed.
constexpr std::uintmax_t kJournalLimit = 4096;
// A journal naming a longer model is refused by ParseJournal and then dropped.
constexpr std::size_t kMaxModelName = 64;

struct JournalEntry {
    std::string model;
    int id = 0;
};

// "model=NAME\nid=N\n", ASCII; nothing for anything else.
std::optional<JournalEntry> ParseJournal(const std::string& text)
{
    // Every line must end in '\n', unknown lines are skipped and a later "model=" or "id=" line
    // overrides an earlier one; "model=X\nid=7\n" gives {X, 7}, while "model=X\nid=7" and "" give
    // nothing.
    JournalEntry entry;
    bool haveModel = false, haveId = false;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) return std::nullopt;  // cut short
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // rfind with position 0 is a starts-with test.
        if (line.rfind("model=", 0) == 0) {
            entry.model = line.substr(6);
            haveModel = !entry.model.empty() && entry.model.size() <= kMaxModelName;
        } else if (line.rfind("id=", 0) == 0) {
            const std::string digits = line.substr(3);
            const char* first = digits.data();
            // from_chars takes no '+' or spaces and reports overflow: "id=7x" fails the end check,
            // and "id=99999999999" fails with an out-of-range error.
            const auto [ptr, ec] = std::from_chars(first, first + digits.size(), entry.id);
            haveId = ec == std::errc{} && ptr == first + digits.size() && !digits.empty();
        }
    }
    if (!haveModel || !haveId) return std::nullopt;
    return entry;
}

bool WriteModelChangeJournal(const std::filesystem::path& workData, std::string_view model, int id)
{
    // Matches ParseJournal: both lines end in '\n', so the last line is never read as cut short.
    const std::string text = "model=" + std::string(model) + "\nid=" + std::to_string(id) + "\n";
    return static_cast<bool>(WriteFileAtomically(workData / kJournalName,
                                                 {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

// The steps after the journal, each safe to repeat: the work file first, the
// settings second, the journal last.
bool FinishModelChange(const std::filesystem::path& workData, std::string_view model, int id, DamagedFiles& damaged)
{
    // For example, id 3 gives WorkData/3.led.
    const auto workFile = workData / (std::to_string(id) + ".led");
    // Short-circuit: if the file cannot be set aside, nothing is extracted over it.
    bool ok = SetAsideIfUnreadable(workFile, damaged) && ExtractResource(workFile, DefaultProjectResource(model));
    // A store of its own for WorkData/System.set, so recovery can run without a ProgramFiles.
    SettingsStore settings(workData / "System.set");
    settings.SetDamagedFiles(&damaged);
    // The model is written even when the work file step failed; that failure still shows in ok.
    ok = settings.SetLedType(model) && ok;
    // The journal goes only after both steps succeeded, so a failure leaves it for the next start
    // to retry.
    if (ok) ok = static_cast<bool>(RemoveFile(workData / kJournalName));
    return ok;
}

}  // namespace

// Holds references, so the program and the settings must outlive this object.
ProgramFiles::ProgramFiles(SignProgram& program, SettingsStore& settings, std::filesystem::path programFolder)
    : program_(program), settings_(settings), programFolder_(std::move(programFolder))
{
}

// The current ID is read from the settings on each call, so it follows SetNowSelID.
std::filesystem::path ProgramFiles::CurrentWorkFile() { return WorkFile(settings_.GetNowSelID()); }

std::filesystem::path ProgramFiles::WorkFile(int id) const { return WorkFilePath(programFolder_, id); }

std::filesystem::path ProgramFiles::EnsureWorkFile(int id, bool overwrite)
{
    return lumitag::EnsureWorkFile(programFolder_, id, overwrite, settings_.GetLedType());
}

bool ProgramFiles::StartUp()
{
    // A missing file is built from kDefaultProject whatever the current model is.
    const auto path = CurrentWorkFile();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);  // a failure shows as an empty program
    if (program_.LoadProgram(path)) return true;
    return RenewIfUnreadable(path, kDefaultProject);
}

bool ProgramFiles::BindWorkFile(int id, int resource)
{
    const auto path = WorkFile(id);
    // A readable file is loaded without taking the lock.
    if (program_.LoadProgram(path)) return true;
    return RenewIfUnreadable(path, resource);
}

bool ProgramFiles::ReplaceWorkFile(const std::filesystem::path& path,
                                   const std::function<bool(const std::filesystem::path&)>& write)
{
    bool written = false;
    {
        FolderLock lock(path.parent_path());
        // The write callback runs only when setting aside succeeded; the lock is released before
        // Flush.
        written = SetAsideIfUnreadable(path, program_.Damaged()) && write(path);
    }
    program_.Damaged().Flush();
    return written;
}

bool ProgramFiles::RenewIfUnreadable(const std::filesystem::path& path, int resource)
{
    {
        FolderLock lock(path.parent_path());
        // Read again under the lock: another process may have written it meanwhile.
        CIniFile probe(path);
        // The file is rebuilt only when this read fails and SetAside reports success; a file
        // another process wrote meanwhile reads fine and is kept.
        if (!probe.Read() && program_.Damaged().SetAside(path, probe.LoadResult())) ExtractResource(path, resource);
    }
    program_.Damaged().Flush();
    // The load happens after the lock is released and gives the result.
    return program_.LoadProgram(path);
}

bool ProgramFiles::New(Reporter& reporter)
{
    // A "no" returns false with nothing touched.
    if (!reporter.Ask(std::string(kNewFileQuestion))) return false;
    const int id = settings_.GetNowSelID();
    // Whether the write succeeded is not checked; the load below reads whatever file is there.
    ReplaceWorkFile(WorkFile(id), [&](const std::filesystem::path& path) {
        return ExtractResource(path, DefaultProjectResource(settings_.GetLedType()));
    });
    return program_.LoadProgram(WorkFile(id));
}

bool ProgramFiles::Open(const ChooseFile& choose)
{
    // Saved before the dialog, so a cancel still leaves the parameters saved.
    program_.SaveParams();
    const auto chosen = choose();
    if (!chosen) return false;
    const auto target = program_.ProjectPath();
    // Without a project path nothing is copied and nothing is loaded.
    if (target.empty() ||
        !ReplaceWorkFile(target, [&](const std::filesystem::path& path) { return CopyProgramFile(*chosen, path); }))
        return false;
    // Without this the rows would keep the previous program's parameters and
    // the next save would write them over the opened project's own.
    program_.LoadProgram(target);
    return true;
}

bool ProgramFiles::Save(const ChooseFile& choose)
{
    program_.SaveParams();
    const auto chosen = choose();
    if (!chosen) return false;
    program_.SaveParams();
    const auto source = program_.ProjectPath();
    // Copies the work file to the chosen place; an empty project path gives false.
    return !source.empty() && CopyProgramFile(source, *chosen);
}

ProgramFiles::PasteResult ProgramFiles::Paste(int target)
{
    // For example, Copy(4) followed by Paste(4) gives Nothing.
    if (!copySource_ || *copySource_ == target) return PasteResult::Nothing;
    const auto source = WorkFile(*copySource_);
    if (!ReplaceWorkFile(WorkFile(target), [&](const std::filesystem::path& path) { return CopyProgramFile(source, path); }))
        return PasteResult::Failed;
    // Another ID's file is replaced without a load; only the current program is reloaded.
    if (target != settings_.GetNowSelID()) return PasteResult::Pasted;
    program_.LoadProgram(WorkFile(target));
    return PasteResult::PastedOnCurrent;
}

bool ProgramFiles::SelectId(int id)
{
    program_.SaveParams();
    // The ID is stored before the binding, so WorkFile and CurrentWorkFile name the new ID from
    // here on.
    settings_.SetNowSelID(id);
    return BindWorkFile(id, DefaultProjectResource(settings_.GetLedType()));
}

ProgramFiles::ModelChange ProgramFiles::ChangeModel(std::string_view model)
{
    // Copied into a std::string so that the later writes to the settings cannot change it.
    const std::string old = settings_.GetLedType();
    if (old == model) return ModelChange::Unchanged;
    if (SameGroup(old, model)) {
        // Only the setting changes; Kept is returned even if this write fails.
        settings_.SetLedType(model);
        return ModelChange::Kept;
    }
    const int id = settings_.GetNowSelID();
    // WorkData is taken as the settings file's folder.
    const auto workData = settings_.Path().parent_path();
    {
        FolderLock lock(workData);
        // A failed journal write is only logged, and the change then goes ahead without a journal.
        if (!WriteModelChangeJournal(workData, model, id))
            Log(LogLevel::Warning, "The model change journal could not be written; changing without it");
        // The result is not checked; a journal left after a failure is completed at the next
        // start.
        FinishModelChange(workData, model, id, program_.Damaged());
    }
    program_.Damaged().Flush();
    // The new name is passed on rather than read back, so a settings file
    // that could not be written does not pick the old model's project.
    program_.LoadProgram(WorkFile(id));
    return ModelChange::Reset;
}

std::filesystem::path ModelChangeJournalPath(const std::filesystem::path& programFolder)
{
    return programFolder / "WorkData" / kJournalName;
}

bool RecoverInterruptedChanges(const std::filesystem::path& programFolder)
{
    const auto workData = programFolder / "WorkData";
    const auto journal = workData / kJournalName;
    std::error_code ec;
    // With no journal, or an error while checking, there is nothing to recover and no lock is
    // taken.
    if (!std::filesystem::exists(journal, ec)) return true;
    // Held to the end, so the read, the replay and the removal do not overlap a change in
    // progress.
    FolderLock lock(workData);
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(journal, bytes, kJournalLimit)) {
        if (!std::filesystem::exists(journal, ec)) return true;  // finished meanwhile
        Log(LogLevel::Warning, "Removing an unreadable model change journal");
        return static_cast<bool>(RemoveFile(journal));
    }
    const auto change = ParseJournal(std::string(bytes.begin(), bytes.end()));
    if (!change) {
        // The journal is written atomically before any other file, so a
        // damaged one means a change that never began: drop it.
        Log(LogLevel::Warning, "Removing a damaged model change journal");
        return static_cast<bool>(RemoveFile(journal));
    }
    Log(LogLevel::Info, "Completing an interrupted change to model " + change->model);
    // DamagedFiles::Fallback stands in for the program's record, since no program exists yet.
    return FinishModelChange(workData, change->model, change->id, DamagedFiles::Fallback());
}

bool ProgramFiles::LoadIdProgram(int id) { return program_.LoadProgram(WorkFile(id)); }

bool ProgramFiles::ReloadCurrent() { return program_.LoadProgram(CurrentWorkFile()); }

}  // namespace lumitag
