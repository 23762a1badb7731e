/*
 * Implements SendWorker. StartJob runs each job on a detached thread and serialises them through
 * eventTurn_, so one job's events finish before the next job's begin. It counts the threads so
 * that Wait and the destructor can block until all have ended. A job works from a Snapshot taken
 * on the caller's thread and turns it into frames (a SendPlan, power frames or scan frames). Each
 * frame goes through WriteFrameFor, which logs it in hex and either appends it to the output
 * stream or splits it into reports paced by the Sleeper. FinishJob clears busy_ before a job's
 * closing events, so their handlers may start another job. settingsMutex_ guards the settings,
 * ioMutex_ the log and file, and jobMutex_ the job bookkeeping.
 */
#include "link/SendWorker.h"

#include <cstdio>

#include "model/Log.h"

namespace lumitag {
namespace {

constexpr std::chrono::milliseconds kReportPause{20};
constexpr std::chrono::milliseconds kFrameDonePause{1};
constexpr std::chrono::milliseconds kScanPause{20};
constexpr std::chrono::milliseconds kScanEndPause{100};
constexpr int kLastScannedId = 254;
constexpr int kRowsWithoutFramePause = 16;

// Each byte becomes two uppercase hex digits and a space, so {0x0A, 0xFF} gives "0A FF " with a
// trailing space.
std::string HexLine(std::span<const std::uint8_t> frame)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(frame.size() * 3);
    for (auto b : frame) {
        line.push_back(kDigits[b >> 4]);
        line.push_back(kDigits[b & 0x0F]);
        line.push_back(' ');
    }
    return line;
}

std::string TimeText(const LocalTime& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%4d/%02d/%02d %02d:%02d:%02d /n", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// Truncating integer percent: 2 of 3 units gives 66. A total of zero or less gives 0 rather than
// dividing by zero.
int Percent(long long done, long long total) { return total > 0 ? static_cast<int>(done * 100 / total) : 0; }

// Set on a job's thread: its frames can be cancelled, and Wait() called from
// one of its events must not wait for the thread it runs on.
thread_local bool tInJobThread = false;

}  // namespace

// What a job sends, copied when it starts: the caller's tables may change
// while the job runs.
struct SendWorker::Snapshot {
    // The settings, sign ID and ID mode as read when the job was started.
    LinkTarget target;
    SlotParamTable params;
    PackedTables tables;
    std::unique_ptr<std::ostream> output;  // the send's output file, if any
};

SendWorker::SendWorker(HidLink& link, Sleeper& sleeper, const std::filesystem::path& logPath, TimeSource timeSource)
    : link_(link), sleeper_(sleeper), timeSource_(std::move(timeSource))
{
    // With no path log_ is never opened, and LogLine then writes nothing.
    if (logPath.empty()) return;
    // trunc starts each run with an empty log; binary keeps each '\n' exactly as written.
    log_.open(logPath, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!log_) {
        Log(LogLevel::Warning, "cannot create the frame log " + logPath.string());
        return;
    }
    LogLine("Create Log File");
    LogLine(TimeText(timeSource_()));
}

// Job threads are detached and capture this, so destruction waits until runningThreads_ reaches
// zero.
SendWorker::~SendWorker() { Wait(); }

bool SendWorker::ApplyModel(std::string_view name)
{
    std::lock_guard lock(settingsMutex_);
    return lumitag::ApplyModel(settings_, name);
}

ModelSettings SendWorker::Settings() const
{
    std::lock_guard lock(settingsMutex_);
    return settings_;
}

void SendWorker::SetSettings(const ModelSettings& settings)
{
    std::lock_guard lock(settingsMutex_);
    settings_ = settings;
}

bool SendWorker::SetSignId(int signId)
{
    if (!IsValidSignId(signId)) return false;
    std::lock_guard lock(settingsMutex_);
    signId_ = signId;
    return true;
}

int SendWorker::SignId() const
{
    std::lock_guard lock(settingsMutex_);
    return signId_;
}

void SendWorker::SetIdMode(bool idMode)
{
    std::lock_guard lock(settingsMutex_);
    idMode_ = idMode;
}

bool SendWorker::IdMode() const
{
    std::lock_guard lock(settingsMutex_);
    return idMode_;
}

void SendWorker::SetEvents(SendEvents* events) { events_ = events; }

void SendWorker::LogLine(const std::string& line)
{
    if (!log_.is_open()) return;
    log_ << line << '\n';
    // Flushed after every line, so the log holds every frame up to the last one written.
    log_.flush();
}

void SendWorker::LogTime(const char* prefix)
{
    std::lock_guard lock(ioMutex_);
    LogLine(prefix + TimeText(timeSource_()));
}

bool SendWorker::WriteFrame(std::span<const std::uint8_t> frame, std::string* error)
{
    // Uses the current settings' row count, not a job snapshot's, as it serves callers outside a
    // job.
    return WriteFrameFor(frame, Settings().rows, error);
}

bool SendWorker::WriteFrameFor(std::span<const std::uint8_t> frame, int rows, std::string* error)
{
    {
        std::lock_guard lock(ioMutex_);
        LogLine(HexLine(frame));
        // In file mode the raw frame is written whole and counts as sent, with no reports, pauses
        // or progress events.
        if (toFile_) {
            if (output_) output_->write(reinterpret_cast<const char*>(frame.data()), frame.size());
            return true;
        }
    }
    bool ok = true;
    // Splits the frame into kReportPayload-byte chunks; a 150-byte frame with 64-byte payloads
    // goes out as 64, 64 and 22 bytes.
    for (std::size_t pos = 0; pos < frame.size(); pos += kReportPayload) {
        // A cancelled job stops here: the report before went out with its
        // pause, so the sign is never hurried.
        if (tInJobThread && Cancelled()) return false;
        const auto chunk = frame.subspan(pos, std::min<std::size_t>(kReportPayload, frame.size() - pos));
        // Every chunk is tried even after a failure, as the sign expects the
        // whole frame.
        std::string why;
        if (link_.WriteReport(chunk, &why) != kReportBytes) {
            // Only the first failure's reason is kept; later failures leave *error untouched.
            if (ok && error) *error = std::move(why);
            ok = false;
        }
        sleeper_.Pause(kReportPause);
        // Re-sends the job's current progress_ once per report, so the listener sees the same
        // percent repeated during a frame.
        if (auto* events = Events()) events->Progress(progress_, JobResult::Success, false);
    }
    if (rows != kRowsWithoutFramePause) sleeper_.Pause(kReportPause);
    return ok;
}

bool SendWorker::WriteJobFrame(std::span<const std::uint8_t> frame, int rows)
{
    std::string why;
    const bool written = WriteFrameFor(frame, rows, &why);
    // Keeps only the job's first failed frame, matching JobEnded's single message per job.
    if (!written && jobWriteError_.empty()) jobWriteError_ = std::move(why);
    return written;
}

JobResult SendWorker::StartJob(std::function<JobResult()> job, JobGuard guard)
{
    std::lock_guard lock(jobMutex_);
    // Check and set happen under jobMutex_, so two racing starts cannot both begin a job.
    if (busy_) return JobResult::Busy;
    busy_ = true;
    cancel_ = false;
    guard_ = std::move(guard);
    // The serial lets FinishJob tell this job apart from a later one started from its closing
    // events.
    const std::uint64_t serial = ++jobSerial_;
    // Counted before the thread exists, so a Wait right after StartJob already waits for it.
    ++runningThreads_;
    std::thread([this, serial, job = std::move(job)] {
        // Marks the thread so cancels are checked per report and a Wait from its events does not
        // block on itself.
        tInJobThread = true;
        {
            // One job thread at a time runs and reports: a job started from
            // the previous job's closing events waits here until those
            // events have returned, so the worker's events never overlap
            // and keep their order.
            std::lock_guard turn(eventTurn_);
            jobWriteError_.clear();
            const JobResult result = job();
            FinishJob(result, serial);  // for a job that ended without it
            // jobWriteError_ is read while eventTurn_ is still held, so a following job cannot
            // clear it first.
            if (auto* events = Events()) events->JobEnded(result, jobWriteError_);
        }
        std::lock_guard lock(jobMutex_);
        // The count drops only after JobEnded has returned, so Wait covers every event of the job.
        --runningThreads_;
        // Notified under the lock: once it is released this thread touches
        // nothing of the worker, which may then be destroyed.
        jobsEnded_.notify_all();
    }).detach();
    return JobResult::Success;
}

void SendWorker::FinishJob(JobResult result, std::uint64_t serial)
{
    // The guard is moved out under the lock but destroyed when the function returns, after
    // jobMutex_ is released. Whatever its destructor does therefore runs without the worker's
    // lock.
    JobGuard released;
    {
        std::lock_guard lock(jobMutex_);
        // A later job may already run, started from this one's events.
        if (!busy_ || (serial != 0 && serial != jobSerial_)) return;
        lastResult_ = result;
        busy_ = false;
        released = std::move(guard_);
    }
}

void SendWorker::Cancel()
{
    std::lock_guard lock(jobMutex_);
    // Only sets a flag. The job polls it before each report and each plan step, so it stops at the
    // next check.
    if (busy_) cancel_ = true;
}

JobResult SendWorker::Wait()
{
    std::unique_lock lock(jobMutex_);
    if (!tInJobThread) jobsEnded_.wait(lock, [&] { return runningThreads_ == 0; });
    return lastResult_;
}

JobResult SendWorker::StartSend(const SlotParamTable& params, const PackedTables& tables,
                                std::unique_ptr<std::ostream> toFile, JobGuard guard)
{
    if (busy_) return JobResult::Busy;
    // Held by shared_ptr because std::function needs a copyable callable, while Snapshot owns a
    // unique_ptr. The stream is moved in after the aggregate is built with an empty pointer.
    auto snapshot = std::make_shared<Snapshot>(Snapshot{{Settings(), SignId(), IdMode()}, params, tables, {}});
    snapshot->output = std::move(toFile);
    return StartJob([this, snapshot] { return RunSend(*snapshot); }, std::move(guard));
}

JobResult SendWorker::RunSend(Snapshot& snapshot)
{
    // Moving the stream into output_ switches WriteFrameFor to file mode for this job before any
    // frame is written.
    if (snapshot.output) {
        std::lock_guard lock(ioMutex_);
        output_ = std::move(snapshot.output);
        toFile_ = true;
    }
    LogTime("SendData:");
    const auto plan = BuildSend(snapshot.target, snapshot.params, snapshot.tables);
    JobResult result = JobResult::SendFailure;
    if (plan) {
        result = RunPlan(*plan, snapshot.target.model.rows);
    } else {
        // Nothing can be sent for a protocol no model has; saying "sent" would
        // hide that from the user.
        Log(LogLevel::Error, "send refused: unknown protocol");
    }
    if (toFile_) {
        std::lock_guard lock(ioMutex_);
        if (output_) output_->flush();
        output_.reset();
        toFile_ = false;
    } else if (result != JobResult::Success) {
        if (auto* events = Events()) events->Progress(0, result, true);
    }
    FinishJob(result);
    if (auto* events = Events()) events->SendFinished();
    return result;
}

JobResult SendWorker::RunPlan(const SendPlan& plan, int rows, int index, int count)
{
    // File mode needs no device; otherwise an unopened link ends the plan before any frame goes
    // out.
    if (!link_.IsConnected() && !ToFile()) return JobResult::NoDevice;
    // For example, with count 4 and index 2 the base is 50, and a plan 40% done shows 50 + 40/4 =
    // 60.
    const int base = 100 * index / count;
    long long done = 0;
    for (const auto& step : plan.steps) {
        if (Cancelled()) return JobResult::Cancelled;
        if (!step.bytes.empty()) {
            done += step.progressUnits;
            // A step's units are counted before it is written, so the events during its reports
            // already include it.
            progress_ = base + Percent(done, plan.totalUnits) / count;
            // frameDone_ stays 0 while such a frame is written and returns to 1 only after its
            // pause on the link.
            if (step.frameDone) frameDone_ = 0;
            if (!WriteJobFrame(step.bytes, rows)) {
                // A write cut short by a cancel reports Cancelled, not SendFailure.
                if (Cancelled()) return JobResult::Cancelled;
                // When the plan asks for it, a failed send still ends with a done 100% event
                // marked Success. The failure reaches the caller through the return value and
                // JobEnded.
                if (plan.doneMessageOnFailure) {
                    progress_ = 100;
                    if (auto* events = Events()) events->Progress(100, JobResult::Success, true);
                }
                return JobResult::SendFailure;
            }
        }
        // In file mode a step's pause is kept only when the step asks for it; on the link every
        // positive pause is kept.
        if (step.pauseMs > 0 && (!ToFile() || step.pauseInFileMode))
            sleeper_.Pause(std::chrono::milliseconds(step.pauseMs));
        if (step.frameDone && !ToFile()) {
            sleeper_.Pause(kFrameDonePause);
            frameDone_ = 1;
        }
    }
    progress_ = 100;
    if (auto* events = Events()) events->Progress(100, JobResult::Success, true);
    return JobResult::Success;
}

JobResult SendWorker::StartGroup(std::vector<int> signIds, GroupMode mode, const SlotParamTable& params,
                                 const PackedTables& tables, JobGuard guard)
{
    if (busy_) return JobResult::Busy;
    // Extra IDs are dropped: 600 IDs address only the first 512.
    if (signIds.size() > kMaxGroupIds) signIds.resize(kMaxGroupIds);
    auto snapshot = std::make_shared<Snapshot>(Snapshot{{Settings(), SignId(), IdMode()}, params, tables, {}});
    return StartJob([this, snapshot, ids = std::move(signIds), mode] { return RunGroup(*snapshot, ids, mode); },
                    std::move(guard));
}

JobResult SendWorker::RunGroup(const Snapshot& snapshot, const std::vector<int>& signIds, GroupMode mode)
{
    // Read once, so one listener receives the whole group's events even if SetEvents changes it
    // meanwhile.
    SendEvents* events = Events();
    if (!link_.IsConnected()) {
        FinishJob(JobResult::NoDevice);
        if (events) events->Progress(0, JobResult::NoDevice, true);
        return JobResult::NoDevice;
    }
    const int count = static_cast<int>(signIds.size());
    const int rows = snapshot.target.model.rows;
    progress_ = 0;
    int succeeded = 0;
    for (int i = 0; i < count && !Cancelled(); ++i) {
        LinkTarget target = snapshot.target;
        target.signId = signIds[i];
        frameDone_ = 0;
        if (!IsValidSignId(target.signId)) {
            // Counted as failed: the group result tells the user.
            Log(LogLevel::Warning, "group entry with a sign ID outside 1..256 skipped");
            continue;
        }
        if (mode == GroupMode::PowerOn || mode == GroupMode::PowerOff) {
            // A fixed share per sign: with 3 signs each adds 33, reaching 99 before progress_ is
            // set to 100 at the end.
            progress_ = 100 / count + progress_;
            if (WriteJobFrame(PowerFrame(target.signId, mode == GroupMode::PowerOn), rows)) ++succeeded;
            sleeper_.Pause(kFrameDonePause);
            frameDone_ = 1;
        } else if (mode == GroupMode::Send) {
            const auto plan = BuildBusSend(target, snapshot.params, snapshot.tables);
            // Each sign's plan is built for its own ID. RunPlan's index and count scale its
            // progress into the group's share.
            if (RunPlan(plan, rows, i, count) == JobResult::Success) ++succeeded;
        }
    }
    progress_ = 100;
    const bool cancelled = Cancelled();
    // A cancel outranks partial success. Skipped invalid IDs also leave succeeded below count,
    // giving SendFailure.
    const JobResult result = cancelled              ? JobResult::Cancelled
                             : succeeded == count ? JobResult::Success
                                                  : JobResult::SendFailure;
    FinishJob(result);
    // The final done event always carries Success. A partial failure is reported separately
    // through GroupResult, and never after a cancel.
    if (events) events->Progress(100, JobResult::Success, true);
    if (!cancelled && succeeded != count && events) events->GroupResult(succeeded, count);
    return result;
}

JobResult SendWorker::StartScan(JobGuard guard)
{
    return StartJob([this] { return RunScan(); }, std::move(guard));
}

JobResult SendWorker::RunScan()
{
    // Connection is checked once; without a device nothing is sent, but the scan still reports its
    // end.
    const bool connected = link_.IsConnected();
    const int rows = Settings().rows;
    bool ok = true;
    if (connected) {
        for (int id = 1; id <= kLastScannedId && !Cancelled(); ++id) {
            if (!WriteJobFrame(ScanFrame(id), rows)) ok = false;
            // Dividing by 255 makes ID 254 show 99 before the final 100.
            if (auto* events = Events()) events->ScanProgress(id * 100 / 255, false);
            sleeper_.Pause(kScanPause);
        }
        sleeper_.Pause(kScanEndPause);
    }
    const JobResult result = !connected  ? JobResult::NoDevice
                             : Cancelled() ? JobResult::Cancelled
                             : ok          ? JobResult::Success
                                           : JobResult::SendFailure;
    FinishJob(result);
    if (auto* events = Events()) {
        events->ScanProgress(100, true);
        events->ScanFinished();
    }
    return result;
}

bool SendWorker::SendClock()
{
    // frameDone_ is cleared first and set again only when there is somewhere to write, so
    // FrameDone reads false after a call with no device and no file.
    frameDone_ = 0;
    if (!link_.IsConnected() && !ToFile()) return true;
    const LocalTime now = timeSource_();
    frameDone_ = 1;
    const auto settings = Settings();
    for (const auto& frame : ClockFrames(settings.protocol, now)) WriteFrameFor(frame, settings.rows);
    return true;
}

bool SendWorker::RequestIdRead()
{
    // Clears readReply_, so ReadReply reads false from this request on.
    readReply_ = 0;
    const auto settings = Settings();
    WriteFrameFor(IdReadRequestFrame(settings.protocol), settings.rows);
    return true;
}

bool SendWorker::ChangeId(int oldId, int newId)
{
    if (!IsValidSignId(oldId) || !IsValidSignId(newId)) return false;
    const auto settings = Settings();
    WriteFrameFor(IdChangeFrame(settings.protocol, oldId, newId), settings.rows);
    return true;
}

}  // namespace lumitag
