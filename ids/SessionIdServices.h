#pragma once
// IdServices over a running program's session: the registry and the frames
// go through the service layer, which reports failures itself.

#include <functional>

#include "ids/IdServices.h"
#include "service/Error.h"

namespace lumitag::service {
class Session;
}

namespace lumitag::ids {

class SessionIdServices : public IdServices {
    Q_OBJECT
public:
    // `jobStarted` tells the main window that a group job it did not start
    // itself is running, so it follows its progress and holds its commands.
    explicit SessionIdServices(service::Session& session, QObject* parent = nullptr,
                               std::function<void()> jobStarted = {});
    ~SessionIdServices() override;

    Reporter& Messages() override;
    const IdRegistry& Registry() override;
    void Add(const service::IdAddPlan& plan) override;
    void Rename(const service::IdRenamePlan& plan) override;
    std::vector<service::LegacyIdEntry> LegacyIds() override;

    bool DeviceOpen() override;
    void RequestIdRead() override;
    bool ChangeId(int oldId, int newId) override;

protected:
    bool StartJob(const std::vector<int>& ids, GroupMode mode) override;
    bool JobRunning() override;

private:
    bool Started(const service::Status& status);

    service::Session& session_;
    std::function<void()> jobStarted_;
};

}  // namespace lumitag::ids
