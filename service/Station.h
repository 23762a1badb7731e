#pragma once
// The programming station: a list of badges, each programmed with its own
// texts on the rows of one template program, one sign after another as each
// is plugged in.
//
// Each badge's program is the template (the program bound in the session
// when the list is opened, or a given project file) with every listed row's
// text replaced through the slot editor, so a row keeps its font, size,
// colour bands, effect, speed, time and flags. It leaves through the normal
// send path: slot images built and packed for the model, the job lock, the
// link's pacing. The word-limit question is asked once for the whole run.
//
//   Station station(session);
//   station.Open(list);                    // Problems() before any send
//   on each hotplug event:   station.Feed(event);     // an arrival sends
//   on each JobEnded:        station.Finish(result, writeError);
//
// Hotplug events are applied to the link one at a time, and only while no
// sign is being programmed: several signs plugged in at once are served one
// after another, and a sign that arrives mid-send never takes its place.
// Call it from one thread; the job's end comes from the front end (the GUI
// forwards JobEnded by a queued connection, the CLI waits for the worker).

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/HidMonitor.h"
#include "link/SendEvents.h"
#include "model/SlotParamTable.h"
#include "service/Devices.h"
#include "service/Error.h"
#include "service/Sending.h"
#include "service/StationList.h"
#include "service/StationRun.h"

class QImage;
class QSize;

namespace lumitag::service {

class Session;

// One badge's program, as its slot images are built from it.
struct ComposedProgram {
    SlotParamTable params;
    std::array<std::string, kSlotCount> contents;
};

class Station {
public:
    explicit Station(Session& session);
    ~Station();

    // Reads the list for the session's model and takes the template: the
    // program bound now, or `templateFile` when given. FileRead or BadInput
    // when a file cannot be used, Busy while a badge is being sent; a list
    // with bad lines opens, but Ready() stays false and Problems() lists them.
    Status Open(const std::filesystem::path& list, const std::filesystem::path& templateFile = {});
    bool Ready() const { return opened_ && list_.problems.empty(); }
    const StationList& List() const { return list_; }
    const std::vector<StationProblem>& Problems() const { return list_.problems; }
    // Every problem on its own line.
    std::string ProblemsText() const;
    const StationRun& Run() const { return *run_; }
    StationCounts Counts() const { return run_->Counts(); }
    int EntryCount() const { return static_cast<int>(list_.entries.size()); }
    std::optional<int> NextEntry() const;
    // The badge being programmed now, or -1.
    int SendingEntry() const { return sendingEntry_; }
    bool IsSending() const { return sendingEntry_ >= 0; }

    // The badge's program, composed from the template; the session's bound
    // program is left as it was.
    Result<ComposedProgram> Compose(int entry);
    // The same written as a project file.
    Status ComposeToFile(int entry, const std::filesystem::path& project);
    // The shown rows' previews of a composed program stacked from the top,
    // each `rowSize`, as the main window's rows paint them.
    QImage PreviewSheet(const ComposedProgram& program, const QSize& rowSize);

    // Sends the next pending badge to the sign open now. NoDevice without
    // one, Busy while a job runs, BadInput when the list is not ready or
    // nothing is left. A badge whose program cannot be prepared (its word
    // limit declined) is marked failed.
    Status SendNext();
    // A hotplug event: applied now unless a sign is being programmed (then
    // held until it is done). An arrival that opens a sign starts the next
    // badge; the result is that start's.
    Status Feed(const HidEvent& event);
    // The device changes applied since the last call, for a device selector.
    std::vector<DeviceEvent> TakeAppliedEvents();
    // The job of SendingEntry() ended: marks it done or failed with the time
    // and the error, saves the run, then applies held events (an arrival
    // among them starts the next badge; its start is returned).
    Status Finish(JobResult result, const std::string& writeError);

    // Marks a pending or failed badge skipped, or a skipped or failed one
    // pending again (retry), and saves the run.
    Status Skip(int entry);
    Status Retry(int entry);
    // Writes the result log (CSV) atomically.
    Status ExportLog(const std::filesystem::path& path);

private:
    Status ApplyHeld();
    Status SetState(int entry, EntryState state, std::string error = {});
    // Binds the session to a fresh copy of the template, composes `entry` on
    // it, runs `use`, and binds the session back.
    Status WithComposed(int entry, const std::function<Status()>& use);
    Status ComposeRows(int entry);
    std::string NowText() const;

    Session& session_;
    Devices devices_;
    service::Sending sending_;
    bool opened_ = false;
    StationList list_;
    std::unique_ptr<StationRun> run_;
    std::vector<std::uint8_t> template_;
    std::filesystem::path scratch_;
    int sendingEntry_ = -1;
    std::deque<HidEvent> held_;
    std::vector<DeviceEvent> applied_;
    // The word-limit answer, once asked in this run.
    std::optional<bool> wordLimitAnswer_;
};

}  // namespace lumitag::service
