/*
 * Implements IdServices directly on the objects it is given: the ID registry store, the settings,
 * a send worker and its HID link. Registry edits go to the service apply functions, and the ID
 * tool's frames go through the worker, but only while the link is connected. Group jobs start on
 * the worker with the parameter and image tables fixed at construction. The constructor registers
 * the base class's job-end listener with the worker, and the destructor unregisters it so the
 * worker no longer reports to a destroyed object.
 */
#include "ids/CoreIdServices.h"

#include "link/Frames.h"
#include "service/JobTexts.h"

namespace lumitag::ids {

CoreIdServices::CoreIdServices(GroupStore& store, SettingsStore& settings, SendWorker& worker, HidLink& link,
                               Reporter& reporter, std::string model, SlotParamTable params, PackedTables tables)
    : store_(store),
      settings_(settings),
      worker_(worker),
      link_(link),
      reporter_(reporter),
      model_(std::move(model)),
      params_(std::move(params)),
      tables_(std::move(tables))
{
    // Without this registration the worker's job ends never reach OnJobEnded, and the group
    // dialog's job buttons would stay disabled.
    worker_.SetEvents(&JobEndListener());
}

CoreIdServices::~CoreIdServices() { worker_.SetEvents(nullptr); }

void CoreIdServices::Add(const service::IdAddPlan& plan) { service::ApplyIdAdd(store_, plan, model_); }

void CoreIdServices::Rename(const service::IdRenamePlan& plan) { service::ApplyIdRename(store_, plan); }

std::vector<service::LegacyIdEntry> CoreIdServices::LegacyIds() { return service::LegacyIdEntries(settings_); }

void CoreIdServices::RequestIdRead()
{
    // With the link closed, the read request is dropped silently.
    if (link_.IsConnected()) worker_.RequestIdRead();
}

bool CoreIdServices::ChangeId(int oldId, int newId)
{
    // Written here rather than by the worker's ChangeId, which does not say
    // whether the reports went out.
    if (!link_.IsConnected() || !IsValidSignId(oldId) || !IsValidSignId(newId)) return false;
    std::string why;
    // The frame is built with the worker's current protocol setting, so the same IDs can give
    // different bytes under another protocol.
    if (worker_.WriteFrame(IdChangeFrame(worker_.Settings().protocol, oldId, newId), &why)) return true;
    reporter_.Message(MessageKind::Error, service::WriteErrorText(why));
    return false;
}

bool CoreIdServices::StartJob(const std::vector<int>& ids, GroupMode mode)
{
    // Only JobResult::Success counts as started; any other result leaves the base class not
    // watching a job.
    return worker_.StartGroup(ids, mode, params_, tables_) == JobResult::Success;
}

}  // namespace lumitag::ids
