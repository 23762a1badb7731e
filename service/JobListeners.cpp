/*
 * Passes each SendEvents call on to the registered listeners under one recursive mutex. Add
 * ignores null and duplicate pointers. Remove erases under the same mutex, so it cannot return
 * while another thread is delivering a call.
 */
#include "service/JobListeners.h"

#include <algorithm>

namespace lumitag::service {

void JobListeners::Add(SendEvents* listener)
{
    if (!listener) return;
    std::lock_guard lock(mutex_);
    if (std::ranges::find(listeners_, listener) == listeners_.end()) listeners_.push_back(listener);
}

void JobListeners::Remove(SendEvents* listener)
{
    std::lock_guard lock(mutex_);
    std::erase(listeners_, listener);
}

template <typename Call>
void JobListeners::ForEach(const Call& call)
{
    // Held while calling, so Remove waits for a call in progress; listeners
    // return at once, so that wait is short.
    std::lock_guard lock(mutex_);
    // A listener's call may add or remove listeners on this thread. Iterating a snapshot keeps the
    // loop valid. The re-check skips a listener removed mid-loop, and a listener added during the
    // loop is first called on the next event.
    const std::vector<SendEvents*> now = listeners_;
    for (SendEvents* listener : now)
        if (std::ranges::find(listeners_, listener) != listeners_.end()) call(*listener);
}

void JobListeners::Progress(int percent, JobResult code, bool done)
{
    ForEach([&](SendEvents& l) { l.Progress(percent, code, done); });
}

void JobListeners::GroupResult(int succeeded, int count)
{
    ForEach([&](SendEvents& l) { l.GroupResult(succeeded, count); });
}

void JobListeners::ScanFinished()
{
    ForEach([](SendEvents& l) { l.ScanFinished(); });
}

void JobListeners::SendFinished()
{
    ForEach([](SendEvents& l) { l.SendFinished(); });
}

void JobListeners::ScanProgress(int percent, bool end)
{
    ForEach([&](SendEvents& l) { l.ScanProgress(percent, end); });
}

void JobListeners::JobEnded(JobResult result, const std::string& writeError)
{
    ForEach([&](SendEvents& l) { l.JobEnded(result, writeError); });
}

}  // namespace lumitag::service
