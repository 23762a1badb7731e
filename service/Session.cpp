/*
 * Owns the objects a front end works through, creating most on first use: settings, ID registry,
 * glyphs, link, worker, program, files and job lock. The constructor fixes the folders, creates
 * the program folder, completes interrupted changes and wires up the sleeper, clock and
 * damaged-file listener. Later getters build on one another, as Worker needs Link and Files needs
 * the program and settings. One FileSleeper wraps the real pacing so a write-to-file job can skip
 * pauses, and overrides for the model and RS-485 mode sit in front of the settings.
 */
#include "service/Session.h"

#include <atomic>

#include "link/HidapiBackend.h"
#include "model/IniFile.h"
#include "model/ProgramFolder.h"
#include "service/FileMessages.h"
#include "l10n/PackText.h"

namespace lumitag::service {

// The worker's one sleeper: the session's pacing, except while a write-to-
// file job runs unpaced, when pauses pass at once (nothing waits on a file).
class Session::FileSleeper : public Sleeper {
public:
    explicit FileSleeper(Sleeper& real) : real_(real) {}
    void Pause(std::chrono::milliseconds duration) override
    {
        // skip_ is atomic because SetFileSendRunning sets it from the session's thread while the
        // worker pauses on its own thread.
        if (!skip_) real_.Pause(duration);
    }
    void SetSkipping(bool skip) { skip_ = skip; }

private:
    Sleeper& real_;
    std::atomic<bool> skip_{false};
};

Status CheckProjectFile(const std::filesystem::path& path)
{
    std::error_code ec;
    // exists returns false with ec set when the path cannot be reached, which tells such a path
    // apart from an absent one.
    if (!std::filesystem::exists(path, ec)) {
        // A link loop or an unreadable folder is there but cannot be reached.
        if (ec) return MakeError(ErrorCode::BadInput, PackText("MSG_CANNOT_READ_PROJECT", {path.string(), ec.message()}));
        return MakeError(ErrorCode::BadInput, PackText("MSG_PROJECT_NOT_FOUND", {path.string()}));
    }
    CIniFile file(path);
    // An unparseable file is let through here and the section test below decides; any other read
    // failure is reported with its status.
    if (!file.Read() && file.LoadResult().status != FileStatus::Unparseable)
        return MakeError(ErrorCode::BadInput,
                         PackText("MSG_CANNOT_READ_PROJECT", {path.string(), FileStatusText(file.LoadResult())}));
    // Anything without the program's section (a picture, an empty or cut
    // file) is not a program.
    if (file.FindSection(kProgramSection) < 0)
        return MakeError(ErrorCode::BadInput, PackText("MSG_NOT_A_PROJECT", {path.string()}));
    return {};
}

namespace {

ProgramFolders SessionFolders(const SessionOptions& options)
{
    // An explicit program folder wins, then given folders that name a program folder, then the
    // executable's folder alone.
    if (!options.programFolder.empty()) return OneFolder(options.programFolder);
    if (!options.folders.program.empty()) return options.folders;
    return OneFolder(ExecutableFolder());
}

}  // namespace

Session::Session(Reporter& reporter, SessionOptions options) : reporter_(reporter), options_(std::move(options))
{
    folders_ = SessionFolders(options_);
    // An installed program's first run: the user's data folder is new.
    std::error_code ec;
    // An error here is ignored and construction goes on.
    std::filesystem::create_directories(ProgramFolder(), ec);
    // A change a kill interrupted is completed before any file is read.
    RecoverInterruptedChanges(ProgramFolder());
    // A sleeper from the options is borrowed; only without one does the session make and own a
    // SteadySleeper for FileSleeper to wrap.
    if (!options_.sleeper) ownSleeper_ = std::make_unique<SteadySleeper>();
    sleeper_ = std::make_unique<FileSleeper>(options_.sleeper ? *options_.sleeper : *ownSleeper_);
    if (options_.clock) {
        // The damaged-file store receives the options' clock as a std::tm, where tm_year counts
        // from 1900 and tm_mon from 0: year 2000 becomes 100 and month 1 becomes 0.
        damaged_.SetClock([clock = options_.clock] {
            const LocalTime now = clock();
            std::tm local{};
            local.tm_year = now.year - 1900;
            local.tm_mon = now.month - 1;
            local.tm_mday = now.day;
            local.tm_hour = now.hour;
            local.tm_min = now.minute;
            local.tm_sec = now.second;
            return local;
        });
    }
    // Each file set aside as damaged is reported to the user as a warning.
    damaged_.SetListener([this](const SetAsideFile& file) { reporter_.Message(MessageKind::Warning, SetAsideText(file)); });
}

Session::~Session()
{
    worker_.reset();  // waits for a running job before the link goes away
}

SettingsStore& Session::Settings()
{
    if (!settings_) {
        settings_ = std::make_unique<SettingsStore>(SettingsFilePath(ProgramFolder()));
        // SetDamagedFiles comes right after construction, before any caller can read through the
        // store.
        settings_->SetDamagedFiles(&damaged_);
    }
    return *settings_;
}

const GroupStore& Session::Ids() { return EditableIds(); }

GroupStore& Session::EditableIds()
{
    if (!ids_) {
        ids_ = std::make_unique<GroupStore>(IdListFilePath(ProgramFolder()));
        ids_->SetDamagedFiles(&damaged_);
        // A missing registry is an empty one; an unreadable one is kept and
        // moved aside before the first save.
        ids_->LoadIdList();
    }
    return *ids_;
}

const GlyphCache& Session::Glyphs()
{
    if (!glyphs_) {
        glyphs_ = std::make_unique<GlyphCache>();
        LoadGlyphCache(*glyphs_, DataFolder());
        // Without it glyph text and symbols come out blank, and a send would
        // succeed with empty slots; say why.
        std::error_code ec;
        // Only Data under the data folder is checked, and only when the cache is first built.
        if (!std::filesystem::is_directory(DataFolder() / "Data", ec))
            reporter_.Message(MessageKind::Warning, PackText("MSG_NO_DATA_FOLDER", {DataFolder().string()}));
    }
    return *glyphs_;
}

HidLink& Session::Link()
{
    if (!link_) {
        HidBackend* backend = options_.backend;
        if (!backend) {
            ownBackend_ = std::make_unique<HidapiBackend>();
            backend = ownBackend_.get();
        }
        // A backend from the options is used as given; otherwise a hidapi backend is made and
        // owned here. The link gets the same FileSleeper as the worker.
        link_ = std::make_unique<HidLink>(*backend, sleeper_.get());
    }
    return *link_;
}

SendWorker& Session::Worker()
{
    if (!worker_) {
        // The frame log goes to Debug.Log in the program folder only when the options ask for it;
        // an empty path means no log.
        const std::filesystem::path log = options_.frameLog ? ProgramFolder() / "Debug.Log" : std::filesystem::path();
        worker_ = std::make_unique<SendWorker>(Link(), *sleeper_, log,
                                               options_.clock ? options_.clock : SendWorker::TimeSource(CurrentLocalTime));
        worker_->SetSignId(CurrentId());  // refused (kept at 1) outside 1..256
        worker_->SetEvents(&listeners_);
    }
    // Model and RS-485 mode are applied on every call, so a changed setting or override reaches
    // the worker before the next job.
    worker_->ApplyModel(ModelName());
    worker_->SetIdMode(Mode485());
    return *worker_;
}

std::string Session::ModelName()
{
    if (modelOverride_) return *modelOverride_;
    return Settings().GetLedType();
}

Status Session::SetModelOverride(std::string_view model)
{
    // Matched ignoring case, but the table's own spelling is stored, so ModelName returns the name
    // as the table writes it.
    const DeviceModel* row = FindModelIgnoringCase(model);
    if (!row)
        return MakeError(ErrorCode::BadInput,
                         "unknown model \"" + std::string(model) + "\" (see `lumitag-cli models`)");
    modelOverride_ = std::string(row->name);
    return {};
}

const DeviceModel* Session::Model() { return FindModel(ModelName()); }

ModelSettings Session::LinkSettings()
{
    ModelSettings settings;
    ApplyModel(settings, ModelName());
    return settings;
}

int Session::CurrentId() { return Settings().GetNowSelID(); }

void Session::SetSignId(int id)
{
    if (worker_) worker_->SetSignId(id);
}

bool Session::Mode485()
{
    if (mode485Override_) return *mode485Override_;
    return Settings().GetMode485() == 1;
}

Status Session::SetMode485(bool on)
{
    // Setting the mode drops any override so the stored value takes effect; the worker is updated
    // even when the write fails, and that failure is then returned.
    mode485Override_.reset();
    const bool written = Settings().SetMode485(on ? 1 : 0);
    if (worker_) worker_->SetIdMode(on);
    if (!written) return WriteFailure(Settings().WriteResult(), Settings().Path());
    return {};
}

void Session::SetMode485Override(bool on) { mode485Override_ = on; }

const SignProgram& Session::Program() { return EditableProgram(); }

std::string Session::SlotContent(int slot) { return EditableProgram().GetContent(slot); }

SignProgram& Session::EditableProgram()
{
    if (!program_) {
        program_ = std::make_unique<SignProgram>();
        program_->SetDamagedFiles(&damaged_);
    }
    return *program_;
}

ProgramFiles& Session::Files()
{
    if (!files_) files_ = std::make_unique<ProgramFiles>(EditableProgram(), Settings(), ProgramFolder());
    return *files_;
}

Status Session::LoadCurrentProgram()
{
    // Cleared before the load, so after a failed start-up the session no longer counts as bound to
    // a project file.
    projectFile_ = false;
    if (!Files().StartUp()) return ReadFailure(Program().LoadResult(), Program().ProjectPath(), PackText("MSG_THE_WORK_FILE"));
    return {};
}

Status Session::LoadProject(const std::filesystem::path& project)
{
    // Made absolute before the checks, so their messages name the full path.
    const std::filesystem::path path = std::filesystem::absolute(project);
    if (Status checked = CheckProjectFile(path); !checked) return checked;
    if (!EditableProgram().LoadProgram(path))
        return MakeError(ErrorCode::BadInput, PackText("MSG_CANNOT_READ_PROJECT_FILE", {path.string()}));
    projectFile_ = true;
    return {};
}

void Session::SetEvents(SendEvents* events)
{
    // Only the previous SetEvents target is removed; listeners added through AddEventListener
    // stay.
    if (events_) listeners_.Remove(events_);
    events_ = events;
    listeners_.Add(events);
}

void Session::AddEventListener(SendEvents* listener) { listeners_.Add(listener); }

void Session::RemoveEventListener(SendEvents* listener) { listeners_.Remove(listener); }

Result<FolderJobLock::Hold> Session::TakeJobLock()
{
    // The lock object is made once, and each call takes a new hold on it.
    if (!jobLock_) jobLock_ = std::make_unique<FolderJobLock>(ProgramFolder());
    return jobLock_->Take();
}

bool Session::JobRunning() { return worker_ && worker_->IsBusy(); }

LocalTime Session::Now() const { return options_.clock ? options_.clock() : CurrentLocalTime(); }

void Session::SetFileSendRunning(bool running)
{
    // Pauses are skipped only during an unpaced file send; false always restores pacing.
    sleeper_->SetSkipping(running && !options_.pacedFileSends);
}

}  // namespace lumitag::service
