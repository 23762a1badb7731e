#pragma once
// What the ID dialog tests share: a throw-away program folder and a session
// on it, as the program runs one: the registry and settings in the folder,
// the send worker on a fake link with one sign open, on a virtual clock that
// a test can hold to keep a job running, and the session's ID services the
// dialogs are driven through. Boxes are answered by a RecordingReporter.

#include <QWidget>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "../model/TempProgramFolder.h"
#include "ui/CaptionedReporter.h"
#include "ui/DialogTexts.h"
#include "ids/SessionIdServices.h"
#include "link/FakeHidBackend.h"
#include "link/Frames.h"
#include "link/HidLink.h"
#include "link/SendWorker.h"
#include "link/Sleeper.h"
#include "model/GroupStore.h"
#include "model/Reporter.h"
#include "model/SettingsStore.h"
#include "service/Session.h"
#include "service/SignIds.h"
#include "tests/support/FakeSignSession.h"
#include "tests/support/Hex.h"
#include "tests/support/Reports.h"

namespace lumitag::ids::test {

// Virtual time; while held, the next pause blocks the thread that takes it
// until the test releases it.
class HoldableClock : public Sleeper {
public:
    explicit HoldableClock(VirtualClock& clock) : clock_(clock) {}
    void Pause(std::chrono::milliseconds duration) override
    {
        {
            std::unique_lock lock(mutex_);
            waiting_ = held_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return !held_; });
            waiting_ = false;
        }
        clock_.Pause(duration);
    }
    void Hold()
    {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    // Blocks until a thread waits in Pause.
    void WaitUntilHeld()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return waiting_; });
    }
    void Release()
    {
        std::lock_guard lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }

private:
    VirtualClock& clock_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool waiting_ = false;
};

inline const std::string kSignPath = "/dev/hidraw3";

// Records every box as RecordingReporter does, and the caption of the boxes
// shown with one, as the desktop program's reporter shows them.
class BoxRecorder : public ui::CaptionedReporter {
public:
    void Message(MessageKind kind, const std::string& text) override
    {
        recorder_.Message(kind, text);
        captions_.push_back(std::nullopt);
    }
    bool Ask(const std::string& text) override
    {
        captions_.push_back(std::nullopt);
        return recorder_.Ask(text);
    }
    void Show(ui::BoxIcon icon, const std::string& caption, const std::string& text) override
    {
        recorder_.Message(icon == ui::BoxIcon::Error     ? MessageKind::Error
                          : icon == ui::BoxIcon::Warning ? MessageKind::Warning
                                                          : MessageKind::Info,
                          text);
        captions_.push_back(caption);
    }
    bool AskYesNo(ui::BoxIcon, const std::string& caption, const std::string& text) override
    {
        captions_.push_back(caption);
        return recorder_.Ask(text);
    }
    std::vector<RecordingReporter::Entry> entries() const { return recorder_.entries(); }
    std::vector<std::string> texts() const { return recorder_.texts(); }
    void SetAnswer(bool answer) { recorder_.SetAnswer(answer); }
    // One per box: its caption, or nothing for a box shown without one.
    const std::vector<std::optional<std::string>>& captions() const { return captions_; }

private:
    RecordingReporter recorder_;
    std::vector<std::optional<std::string>> captions_;
};

struct IdRig {
    explicit IdRig(const std::string& model = "Q26", bool plugged = true)
        : clock(sign.clock),
          backend(sign.backend),
          session(reporter, Options(folder, sign, clock)),
          settings(session.Settings()),
          store(WithModel(session, model).Ids()),
          link(session.Link()),
          worker(session.Worker()),
          services(session)
    {
        if (plugged) sign.Connect(link, kSignPath);
    }
    ~IdRig()
    {
        clock.Release();
        worker.Wait();
    }

    // Registers `record` as another process would, and lets the session
    // read the list again.
    void SetRecord(int id, const IdRecord& record)
    {
        GroupStore disk(store.Path());
        disk.LoadIdList();
        disk.records[static_cast<std::size_t>(id)] = record;
        disk.SaveIdList();
        (void)service::SignIdRegistry(session).Reload();
    }

    // The payloads of the reports written, report ID stripped.
    std::vector<Bytes> Payloads() const { return sign.Payloads(); }

    lumitag::testing::TempProgramFolder folder;
    lumitag::test::FakeSignRig sign;
    HoldableClock clock;
    BoxRecorder reporter;
    FakeHidBackend& backend;
    service::Session session;
    SettingsStore& settings;
    const GroupStore& store;
    HidLink& link;
    SendWorker& worker;
    SessionIdServices services;

private:
    static service::SessionOptions Options(const lumitag::testing::TempProgramFolder& folder,
                                           lumitag::test::FakeSignRig& sign, HoldableClock& clock)
    {
        service::SessionOptions options = lumitag::test::SessionOptionsOn(folder.Folder(), sign, &clock);
        options.frameLog = false;
        return options;
    }
    // The model for this run only: the tests write the settings file freely.
    static service::Session& WithModel(service::Session& session, const std::string& model)
    {
        (void)session.SetModelOverride(model);
        return session;
    }
};

using lumitag::test::Hex;
using lumitag::test::ReportsOf;

}  // namespace lumitag::ids::test
