#pragma once
// Hands the send worker's events to every listener of a session: the front
// end's own and any window that follows a job (the group send dialog).
// Listeners come and go on the session's thread while a job reports on its
// own; once Remove has returned, the listener is called no more, so it may
// be destroyed without waiting for the job.

#include <mutex>
#include <vector>

#include "link/SendEvents.h"

namespace lumitag::service {

class JobListeners : public SendEvents {
public:
    void Add(SendEvents* listener);
    void Remove(SendEvents* listener);

    void Progress(int percent, JobResult code, bool done) override;
    void GroupResult(int succeeded, int count) override;
    void ScanFinished() override;
    void SendFinished() override;
    void ScanProgress(int percent, bool end) override;
    void JobEnded(JobResult result, const std::string& writeError) override;

private:
    template <typename Call>
    void ForEach(const Call& call);

    // Recursive: a listener called on the job's thread may add or remove
    // listeners (a command line's series moving on).
    std::recursive_mutex mutex_;
    std::vector<SendEvents*> listeners_;
};

}  // namespace lumitag::service
