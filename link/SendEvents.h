#pragma once
// What the send worker tells the main window, in the order it happens. Each
// call carries the content of one of the original window messages; the GUI
// adapts them to queued Qt signals, the CLI prints progress from them. Calls
// come from the thread that runs the job, and the job waits for them, so a
// listener must return at once: it never waits for a user. The events of one
// worker's jobs come one at a time, in order; a closing event's handler may
// start the next job, whose events follow after that handler has returned.

#include <string>

namespace lumitag {

// Job result codes (the main window's error box texts are keyed by them).
enum class JobResult : int {
    Success = 0,
    NoDevice = 1,     // no device open and not writing to a file
    SendFailure = 3,  // a frame could not be written
    Busy = 5,         // refused: another job is still running
    Cancelled = 6,    // stopped on request after the report being written
};

class SendEvents {
public:
    virtual ~SendEvents() = default;
    // Progress of a send (WM_USER+100): done marks the end of a job, with its
    // result code.
    virtual void Progress(int percent, JobResult code, bool done) { (void)percent, (void)code, (void)done; }
    // End of a group operation in which some signs failed (WM_USER+101).
    virtual void GroupResult(int succeeded, int count) { (void)succeeded, (void)count; }
    // The ID scan has finished (WM_USER+103).
    virtual void ScanFinished() {}
    // A send job has finished (WM_USER+104, posted).
    virtual void SendFinished() {}
    // Progress of the ID scan (WM_USER+105); end is set on the last one.
    virtual void ScanProgress(int percent, bool end) { (void)percent, (void)end; }
    // The last event of every job: its result and, when a report could not
    // be written, why the first one failed ("" when every report went out).
    // The user hears of a failed write from here, once per job.
    virtual void JobEnded(JobResult result, const std::string& writeError) { (void)result, (void)writeError; }
};

}  // namespace lumitag
