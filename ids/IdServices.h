#pragma once
// What the ID dialogs ask of the rest of the program: the ID registry and its
// changes, the ID tool's frames and the group job. The program, its tests and
// the screen tool all go through the session's services (SessionIdServices),
// the tests on a fake link. The dialogs decide nothing themselves: the rules
// are in service/IdEditing.h.

#include <QObject>
#include <vector>

#include "link/SendEvents.h"
#include "link/SendWorker.h"
#include "model/IdRecords.h"
#include "model/Reporter.h"
#include "service/IdEditing.h"

namespace lumitag::ids {

class IdServices : public QObject {
    Q_OBJECT
public:
    explicit IdServices(QObject* parent = nullptr);

    virtual Reporter& Messages() = 0;
    virtual const IdRegistry& Registry() = 0;
    // Writes an add or a rename that the rules have accepted.
    virtual void Add(const service::IdAddPlan& plan) = 0;
    virtual void Rename(const service::IdRenamePlan& plan) = 0;
    // The IDs the group dialog lists: the older ID list of the settings, or
    // the registry's IDs when that is empty (service::GroupSendEntries).
    virtual std::vector<service::LegacyIdEntry> LegacyIds() = 0;

    // The ID tool writes its frames only while a sign is open.
    virtual bool DeviceOpen() = 0;
    virtual void RequestIdRead() = 0;
    // False when the frame could not be written (after a box saying why).
    virtual bool ChangeId(int oldId, int newId) = 0;

    // Starts the group job over `ids`; false when nothing was started (a
    // reason the user must hear has been shown). While it runs a second
    // start is refused here, before it reaches the worker.
    bool StartGroupJob(const std::vector<int>& ids, GroupMode mode);
    bool GroupJobRunning() const { return watching_; }

signals:
    // The group job started here has ended; delivered on the GUI thread.
    void groupJobEnded();

protected:
    virtual bool StartJob(const std::vector<int>& ids, GroupMode mode) = 0;
    virtual bool JobRunning() = 0;
    // What a subclass registers with the worker's events: it passes the end
    // of every job on to this object's thread, without waiting.
    SendEvents& JobEndListener() { return jobEnds_; }

private:
    class JobEndForwarder : public SendEvents {
    public:
        explicit JobEndForwarder(IdServices& owner) : owner_(owner) {}
        void JobEnded(JobResult result, const std::string& writeError) override;

    private:
        IdServices& owner_;
    };

    // On the GUI thread: a job has ended. The end of an earlier job may
    // arrive after ours started, so ours is over only when none runs.
    void OnJobEnded();

    JobEndForwarder jobEnds_{*this};
    bool watching_ = false;
};

}  // namespace lumitag::ids
