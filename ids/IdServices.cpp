#include "ids/IdServices.h"

namespace lumitag::ids {

IdServices::IdServices(QObject* parent) : QObject(parent) {}

bool IdServices::StartGroupJob(const std::vector<int>& ids, GroupMode mode)
{
    if (watching_ || ids.empty()) return false;
    if (!StartJob(ids, mode)) return false;
    watching_ = true;
    return true;
}

void IdServices::JobEndForwarder::JobEnded(JobResult, const std::string&)
{
    // Queued: this runs on the job's thread, which never waits for the GUI.
    // A call still queued when the owner goes is dropped with it.
    QMetaObject::invokeMethod(&owner_, [owner = &owner_] { owner->OnJobEnded(); }, Qt::QueuedConnection);
}

void IdServices::OnJobEnded()
{
    if (!watching_ || JobRunning()) return;
    watching_ = false;
    emit groupJobEnded();
}

}  // namespace lumitag::ids
