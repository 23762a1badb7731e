// The main window's jobs against the program folder's job lock and the
// worker: a window and another program (a second session on the same folder,
// as lumitag-cli would open) never run jobs at once, and closing the window
// while a send fails part-way ends the job and the window without a hang.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QScopeGuard>
#include <QtTest/QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "app/CLumitagv11Dlg.h"
#include "ui/DialogTexts.h"
#include "ui/MessageBoxReporter.h"
#include "ids/CDialogGroup.h"
#include "ids/SessionIdServices.h"
#include "model/IniFile.h"
#include "l10n/LanguageCatalogue.h"
#include "service/Devices.h"
#include "service/Sending.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/FakeSignSession.h"
#include "ui/ControlNumbers.h"

using namespace lumitag;
using namespace lumitag::app;
using lumitag::app::testing::WindowFixture;
using namespace lumitag::ui::control;
using lumitag::ui::MessageBoxReporter;

namespace {

const std::string kAnotherJob = "another job is running on this program folder";

// Virtual time, except that once `holdWhen` says so the thread that pauses
// waits there until the test lets it go. The wait is bounded so that a
// regression fails the test instead of hanging it.
class HeldSleeper : public Sleeper {
public:
    explicit HeldSleeper(std::function<bool()> holdWhen) : holdWhen_(std::move(holdWhen)) {}

    void Pause(std::chrono::milliseconds duration) override
    {
        {
            std::unique_lock lock(mutex_);
            if (!released_ && holdWhen_()) {
                waiting_ = true;
                changed_.wait_for(lock, std::chrono::seconds(10), [&] { return released_; });
                waiting_ = false;
            }
        }
        clock_.Pause(duration);
    }
    bool Waiting()
    {
        std::lock_guard lock(mutex_);
        return waiting_;
    }
    void Release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::function<bool()> holdWhen_;
    VirtualClock clock_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool waiting_ = false;
    bool released_ = false;
};

// Sees the end of every job of a session, from the job's thread.
class EndWatch : public SendEvents {
public:
    void JobEnded(JobResult, const std::string&) override { ++ends; }
    std::atomic<int> ends{0};
};

// Another program on the window's folder, with the window's sign open.
struct OtherProgram {
    OtherProgram(WindowFixture& f, Sleeper& sleeper) : session(boxes, Options(f, sleeper)), sending(session)
    {
        if (!session.LoadCurrentProgram().ok()) qWarning("the other program cannot read its program");
        if (!service::Devices(session).Open().ok()) qWarning("the other program found no sign");
    }
    static service::SessionOptions Options(WindowFixture& f, Sleeper& sleeper)
    {
        return lumitag::test::SessionOptionsOn(f.Folder(), f.Sign(), &sleeper);
    }

    RecordingReporter boxes;
    service::Session session;
    service::Sending sending;
};

long Count(const std::vector<std::string>& texts, const std::string& text)
{
    return static_cast<long>(std::count(texts.begin(), texts.end(), text));
}

template <typename T>
T* Control(CLumitagv11Dlg& w, int id)
{
    return ui::FindControlAs<T>(&w, id);
}

}  // namespace

class JobsTest : public QObject {
    Q_OBJECT

private slots:
    void aWindowJobIsRefusedWhileAnotherProgramRunsOne()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenConnected("Q26", 2);

        // The other program's group job stands in its first pause.
        HeldSleeper held([] { return true; });
        OtherProgram other(f, held);
        QVERIFY(other.sending.StartGroupJob({4, 5}, GroupMode::PowerOff).ok());
        QTRY_VERIFY_WITH_TIMEOUT(held.Waiting(), 5000);
        const long long written = f.Backend().WriteCount();

        QTest::mouseClick(Control<QPushButton>(w, kMainSendButton), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(w, kMainScan), Qt::LeftButton);
        // Each refusal is said once, and the window stays usable.
        QCOMPARE(Count(f.MessageTexts(), kAnotherJob), 2L);
        QVERIFY(w.Idle());
        QVERIFY(Control<QPushButton>(w, kMainSendButton)->isEnabled());
        QVERIFY(Control<QPushButton>(w, kMainScan)->isEnabled());
        QCOMPARE(f.Backend().WriteCount(), written);

        held.Release();
        QCOMPARE(other.session.Worker().Wait(), JobResult::Success);
        QTest::mouseClick(Control<QPushButton>(w, kMainSendButton), Qt::LeftButton);
        QVERIFY(!w.Idle());
        f.Settle();
        QCOMPARE(w.StatusText(2), QStringLiteral("OK!"));
        QVERIFY(f.Backend().WriteCount() > written + 2);
        QCOMPARE(Count(f.MessageTexts(), kAnotherJob), 2L);
    }

    void aWindowJobRefusesAnotherProgramsJob()
    {
        WindowFixture f;
        f.StoreProgram("Q26", 2);
        FakeHidBackend& backend = f.Backend();
        HeldSleeper held([&backend] { return backend.WriteCount() >= 1; });
        f.UseSleeper(&held);
        f.Open();
        f.ConnectSign();
        CLumitagv11Dlg& w = f.Window();

        w.Send();
        QTRY_VERIFY_WITH_TIMEOUT(held.Waiting(), 5000);
        VirtualClock otherClock;
        OtherProgram other(f, otherClock);
        const auto data = other.sending.Prepare();
        QVERIFY(data.ok());
        const service::Status refused = other.sending.StartSend(*data);
        QCOMPARE(refused.code(), service::ErrorCode::Busy);
        QCOMPARE(refused.message(), kAnotherJob);
        QCOMPARE(other.sending.SendClock().code(), service::ErrorCode::Busy);

        held.Release();
        QTRY_VERIFY_WITH_TIMEOUT(w.Idle() && !f.Session().JobRunning(), 5000);
        QVERIFY(other.sending.StartSend(*data).ok());
        QCOMPARE(other.session.Worker().Wait(), JobResult::Success);
    }

    // The sign fails at report 5 and the user closes the window: the worker
    // tells nobody while it runs, the window stays until the job has ended
    // (after the report being written), then closes without a box, and no
    // thread waits for another.
    void closingDuringAFailingSendEndsTheJobThenTheWindow()
    {
        WindowFixture f;
        f.StoreProgram("Q26", 4);
        FakeHidBackend& backend = f.Backend();
        HeldSleeper held([&backend] { return backend.WriteCount() >= 5; });
        f.UseSleeper(&held);
        f.Open();
        f.ConnectSign();
        f.Backend().FailWrite(4);
        EndWatch ends;
        f.Session().AddEventListener(&ends);
        QPointer<CLumitagv11Dlg> w = f.TakeWindow();
        const auto cleanup = qScopeGuard([&] {
            held.Release();
            delete w.data();
            f.Session().RemoveEventListener(&ends);
        });
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();

        w->Send();
        QTRY_VERIFY_WITH_TIMEOUT(held.Waiting(), 5000);
        QVERIFY(f.MessageTexts().empty());  // the failed report told nobody yet

        w->close();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!w.isNull());
        QVERIFY(f.Session().JobRunning());

        held.Release();
        // The program ends (its event loop returns) within 2 s of the job's end.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        watchdog.start(2000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 2000);
        QCOMPARE(ends.ends.load(), 1);
        QVERIFY(!f.Session().JobRunning());
        // The job stopped after the failed report instead of sending the rest.
        QCOMPARE(f.Backend().WriteCount(), 5LL);
        QVERIFY(f.MessageTexts().empty());
    }

    // The group send dialog hears of its job's end from the session's
    // events: once the job's last event has been handled, its buttons are
    // back, with no timer to wait for.
    void theGroupDialogFollowsItsJobByTheSessionsEvents()
    {
        WindowFixture f;
        f.StoreSettings("Q26", kEnglishLanguage, 1);
        {
            CIniFile settings(f.Folder() / "WorkData" / "System.set");
            QVERIFY(settings.Load());
            settings.PutString("LEDData", "LEDID_Num", "2");
            settings.PutString("LEDData", "LEDID_Str", "   4   9");
            QVERIFY(settings.Save());
        }
        f.Open();
        f.ConnectSign();
        lumitag::ids::SessionIdServices services(f.Session());
        lumitag::ids::CDialogGroup dialog(services);
        auto* powerOn = ui::FindControlAs<QPushButton>(&dialog, kGroupPowerOn);
        QVERIFY(powerOn);

        QTest::mouseClick(powerOn, Qt::LeftButton);
        QVERIFY(!powerOn->isEnabled());
        QCOMPARE(f.Session().Worker().Wait(), JobResult::Success);
        // The queued end of the job, handled in one pass; a 50 ms poll would
        // not have fired yet.
        QCoreApplication::processEvents();
        QVERIFY(powerOn->isEnabled());
        QVERIFY(!services.GroupJobRunning());
        QCOMPARE(f.Backend().Reports().size(), std::size_t{2});
    }

    // A message from another thread is shown later by the GUI thread; the
    // thread goes on at once, and a question from it is answered no rather
    // than waiting for a GUI thread that may be waiting for it.
    void boxesFromAnotherThreadNeverWaitForTheGui()
    {
        MessageBoxReporter boxes;
        std::promise<bool> answered;
        auto answer = answered.get_future();
        std::thread other([&] {
            boxes.Message(MessageKind::Error, "usb write error!");
            answered.set_value(boxes.Ask("go on?"));
        });
        // This thread handles no events meanwhile.
        const bool inTime = answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;

        // Whatever boxes come up are read and closed, so the test ends either way.
        QStringList shown;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->done(QMessageBox::No);
            }
        });
        closer.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 10000);
        other.join();
        QVERIFY(inTime);
        QVERIFY(!answer.get());
        QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{QStringLiteral("usb write error!")}, 5000);
    }
};

QTEST_MAIN(JobsTest)
#include "JobsTest.moc"
