#include "ids/SessionIdServices.h"

#include "l10n/InlineTexts.h"
#include "service/Sending.h"
#include "service/Session.h"
#include "service/SignIds.h"
#include "ui/CaptionedReporter.h"

namespace lumitag::ids {
namespace {

// A failure of the ID editor's writes: one box with the caption "Error".
void ShowWriteFailure(Reporter& reporter, const service::Status& status)
{
    if (status.ok() || status.message().empty()) return;
    ui::ShowBox(reporter, ui::BoxIcon::Error, std::string(fixed_texts::kError), status.message());
}

// Shows a failure the user has not heard of yet: a declined question was the
// user's own answer.
void Show(Reporter& reporter, const service::Status& status)
{
    if (status.ok()) return;
    switch (status.code()) {
    case service::ErrorCode::WordLimitDeclined:
    case service::ErrorCode::PictureDeclined:
        return;
    default:
        if (!status.message().empty()) reporter.Message(MessageKind::Error, status.message());
    }
}

}  // namespace

SessionIdServices::SessionIdServices(service::Session& session, QObject* parent, std::function<void()> jobStarted)
    : IdServices(parent), session_(session), jobStarted_(std::move(jobStarted))
{
    session_.AddEventListener(&JobEndListener());
}

SessionIdServices::~SessionIdServices() { session_.RemoveEventListener(&JobEndListener()); }

Reporter& SessionIdServices::Messages() { return session_.reporter(); }

const IdRegistry& SessionIdServices::Registry() { return session_.Ids(); }

void SessionIdServices::Add(const service::IdAddPlan& plan)
{
    service::SignIdRegistry registry(session_);
    const service::Status status = plan.ids.size() == 1 ? registry.Add(plan.ids.front(), plan.name)
                                                        : registry.AddRange(plan.ids.front(), plan.ids.back());
    ShowWriteFailure(session_.reporter(), status);
}

void SessionIdServices::Rename(const service::IdRenamePlan& plan)
{
    ShowWriteFailure(session_.reporter(), service::SignIdRegistry(session_).Rename(plan.id, plan.name));
}

std::vector<service::LegacyIdEntry> SessionIdServices::LegacyIds()
{
    return service::GroupSendEntries(service::LegacyIdEntries(session_.Settings()), session_.Ids());
}

bool SessionIdServices::DeviceOpen() { return session_.Link().IsConnected(); }

void SessionIdServices::RequestIdRead()
{
    // Whether a reply came is not known to anyone: the link only writes.
    Show(session_.reporter(), service::Sending(session_).RequestIdRead().status());
}

bool SessionIdServices::ChangeId(int oldId, int newId)
{
    const service::Status status = service::Sending(session_).ChangeId(oldId, newId);
    Show(session_.reporter(), status);
    return status.ok();
}

bool SessionIdServices::StartJob(const std::vector<int>& ids, GroupMode mode)
{
    service::Sending sending(session_);
    if (mode != GroupMode::Send) {
        return Started(sending.StartGroupJob(ids, mode));
    }
    // The program as it stands now; the dialog is modal, so nothing changes
    // it between opening and this press.
    auto data = sending.PrepareForGroup();
    if (!data) {
        Show(session_.reporter(), data.status());
        return false;
    }
    return Started(sending.StartGroupJob(ids, mode, &*data));
}

bool SessionIdServices::Started(const service::Status& status)
{
    Show(session_.reporter(), status);
    if (status.ok() && jobStarted_) jobStarted_();
    return status.ok();
}

bool SessionIdServices::JobRunning() { return session_.JobRunning(); }

}  // namespace lumitag::ids
