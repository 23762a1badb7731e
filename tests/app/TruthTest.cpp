// The main window tells the user what really happens: why no sign answers
// and how to fix it, a group job's progress, the model stored at first
// start, the IDs Group Send offers, the ticks a send uses after a scan, and
// the captions of its boxes.

#include <QComboBox>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "ui/DialogTexts.h"
#include "ui/MessageBoxReporter.h"
#include "app/screens/SampleProgram.h"
#include "ids/CDialogGroup.h"
#include "ids/SessionIdServices.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "tests/app/AppTestSupport.h"
#include "ui/ControlNumbers.h"

using namespace lumitag;
using namespace lumitag::app;
using namespace lumitag::app::testing;
using namespace lumitag::ui::control;
using lumitag::ui::BoxIcon;
using lumitag::ui::BoxTitle;
using lumitag::ui::CaptionedReporter;
using lumitag::ui::kProductCaption;

namespace {

constexpr const char* kSignPath = "/dev/hidraw3";

// The one message that contains `part`, or "" (with every message in the
// failure output when there is none).
std::string MessageWith(WindowFixture& f, const std::string& part)
{
    for (const auto& text : f.MessageTexts())
        if (text.find(part) != std::string::npos) return text;
    return {};
}

int CountWith(WindowFixture& f, const std::string& part)
{
    const auto texts = f.MessageTexts();
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const auto& t) { return t.find(part) != std::string::npos; }));
}

// Records each box with its caption and icon; answers questions yes.
class CaptionRecorder : public CaptionedReporter {
public:
    struct Box {
        BoxIcon icon;
        std::string caption;
        std::string text;
        bool question;
    };
    void Message(MessageKind, const std::string& text) override { boxes.push_back({BoxIcon::None, kProductCaption, text, false}); }
    bool Ask(const std::string& text) override
    {
        boxes.push_back({BoxIcon::Question, kProductCaption, text, true});
        return true;
    }
    void Show(BoxIcon icon, const std::string& caption, const std::string& text) override
    {
        boxes.push_back({icon, caption, text, false});
    }
    bool AskYesNo(BoxIcon icon, const std::string& caption, const std::string& text) override
    {
        boxes.push_back({icon, caption, text, true});
        return true;
    }
    const Box* Find(const std::string& start) const
    {
        for (const Box& box : boxes)
            if (box.text.rfind(start, 0) == 0) return &box;
        return nullptr;
    }
    std::vector<Box> boxes;
};

QString ConnectionTip(CLumitagv11Dlg& w) { return Control<QLabel>(w, kMainConnection)->toolTip(); }

}  // namespace

class TruthTest : public QObject {
    Q_OBJECT

private slots:
    void init() { lumitag::ApplyLanguage(kEnglishLanguage, reporter_); }

    // Without a sign, Send, Check time and Scan each say that none was found.
    void withoutASignEveryCommandSaysNoSignFound()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenProgram("Q26", 2);
        w.OnTimer(CLumitagv11Dlg::kTimerFirstDevice);
        QCOMPARE(ConnectionTip(w), QStringLiteral("no sign found (USB 1668:5886); is it plugged in?"));
        QTest::mouseClick(Control<QPushButton>(w, kMainSendButton), Qt::LeftButton);
        QCOMPARE(CountWith(f, "no sign found"), 1);
        QTest::mouseClick(Control<QPushButton>(w, kMainCheckTime), Qt::LeftButton);
        QCOMPARE(CountWith(f, "no sign found"), 2);
        QVERIFY(!w.TimerFor(CLumitagv11Dlg::kTimerClock).isActive());
        QTest::mouseClick(Control<QPushButton>(w, kMainScan), Qt::LeftButton);
        const std::string scan = MessageWith(f, "Please connect a usb device!");
        QVERIFY2(scan.find("no sign found") != std::string::npos, scan.c_str());
        QVERIFY(w.Idle());
        QVERIFY(f.Backend().Reports().empty());
    }

    // A sign the user may not open: the reason and the udev advice, in the
    // tooltip and on Send; choosing the entry again opens it once allowed.
    void aSignThatCannotBeOpenedSaysPermissionDeniedAndRetries()
    {
        WindowFixture f;
        f.StoreProgram("Q26", 2);
        f.Backend().Plug(kSignPath);
        f.Backend().FailOpens(kSignPath, 1, OpenError::PermissionDenied);
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        w.OnTimer(CLumitagv11Dlg::kTimerFirstDevice);
        QVERIFY(!f.Session().Link().IsConnected());
        QCOMPARE(ConnectionTip(w), QStringLiteral("the sign cannot be opened: permission denied"));
        QTest::mouseClick(Control<QPushButton>(w, kMainSendButton), Qt::LeftButton);
        const std::string told = MessageWith(f, "permission denied");
        QVERIFY2(told.rfind("the sign cannot be opened: permission denied", 0) == 0, told.c_str());
        QVERIFY2(told.find("70-lumitag.rules") != std::string::npos, told.c_str());
        QVERIFY2(told.find("plug it in again") != std::string::npos, told.c_str());
        QVERIFY2(told.find("plugdev") != std::string::npos, told.c_str());

        auto* selector = Control<QComboBox>(w, kMainDeviceSelector);
        QCOMPARE(selector->count(), 1);
        emit selector->activated(0);
        QVERIFY(f.Session().Link().IsConnected());
        QVERIFY2(ConnectionTip(w).startsWith(QStringLiteral("connected: Lumitag (/dev/hidraw3)")),
                 qPrintable(ConnectionTip(w)));
        // Chosen again while open, it is not opened a second time.
        const int opens = f.Backend().OpenCount();
        emit selector->activated(0);
        QCOMPARE(f.Backend().OpenCount(), opens);
    }

    // A group job started from the Group Send dialog, which stays open: the
    // window holds Send and Scan while it runs and shows how it went.
    void aGroupJobFromTheDialogShowsInTheMainWindow()
    {
        WindowFixture f;
        f.StoreProgram("Q26", 2);
        f.RegisterIds({4, 9});
        f.Open();
        f.ConnectSign();
        CLumitagv11Dlg& w = f.Window();
        f.Settle();
        w.OnTimer(CLumitagv11Dlg::kTimerEnableSend);
        auto* send = Control<QPushButton>(w, kMainSendButton);
        auto* scan = Control<QPushButton>(w, kMainScan);
        QVERIFY(send->isEnabled() && scan->isEnabled());
        bool whileRunning = false, afterwards = false;
        f.Hooks().openGroupSend = [&](std::function<void()> jobStarted) {
            lumitag::ids::SessionIdServices services(f.Session(), nullptr, std::move(jobStarted));
            lumitag::ids::CDialogGroup dialog(services);
            QTest::mouseClick(ui::FindControlAs<QPushButton>(&dialog, kGroupPowerOff),
                              Qt::LeftButton);
            // Started, not yet reported: the window already follows it.
            whileRunning = !w.Idle() && !send->isEnabled() && !scan->isEnabled() &&
                           w.TimerFor(CLumitagv11Dlg::kTimerProgress).isActive();
            f.Session().Worker().Wait();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            afterwards = w.Idle() && w.StatusText(2) == QStringLiteral("OK!") && w.StatusText(3) == QStringLiteral("100%");
        };
        w.SetDialogHooks(f.Hooks());
        w.GroupSend();
        QVERIFY(whileRunning);
        QVERIFY(afterwards);
        QCOMPARE(f.Backend().Reports().size(), std::size_t{2});
    }

    // IDs added through the ID editor live in the registry, not in the older
    // list of the settings: Group Send lists them and Power ON reaches them.
    void groupSendListsTheRegistrysIdsAndPowersThemOn()
    {
        WindowFixture f;
        f.StoreProgram("Q26", 2);
        f.RegisterIds({1, 2, 3});
        f.Open();
        f.ConnectSign();
        f.Settle();
        CLumitagv11Dlg& w = f.Window();
        QStringList listed;
        f.Hooks().openGroupSend = [&](std::function<void()> jobStarted) {
            lumitag::ids::SessionIdServices services(f.Session(), nullptr, std::move(jobStarted));
            lumitag::ids::CDialogGroup dialog(services);
            QTreeWidget* tree = ui::FindControlAs<QTreeWidget>(&dialog, kGroupTree);
            QVERIFY(tree);
            QTreeWidgetItem* root = tree->topLevelItem(0);
            for (int i = 0; i < root->childCount(); ++i) listed << root->child(i)->text(0);
            QTest::mouseClick(ui::FindControlAs<QPushButton>(&dialog, kGroupPowerOn),
                              Qt::LeftButton);
            f.Settle();
        };
        w.SetDialogHooks(f.Hooks());
        w.GroupSend();
        QCOMPARE(listed, (QStringList{"1.Sign 1", "2.Sign 2", "3.Sign 3"}));
        // One power-on frame per ID, in the list's order.
        const auto reports = f.Backend().Reports();
        QCOMPARE(reports.size(), std::size_t{3});
        for (int i = 0; i < 3; ++i) QCOMPARE(int(reports[static_cast<std::size_t>(i)].bytes[2]), i + 1);
    }

    // After a scan the list still shows the ticks an RS-485 send uses.
    void afterAScanTheListShowsTheIdsASendUses()
    {
        WindowFixture f;
        f.StoreSettings("Q26", kEnglishLanguage, 1, 1);
        f.WriteProgram(1, "Q26", 2);
        f.RegisterIds({1, 2, 3, 4}, {1, 2, 3});
        f.Open();
        f.ConnectSign();
        f.Settle();
        CLumitagv11Dlg& w = f.Window();
        w.OnTimer(CLumitagv11Dlg::kTimerEnableSend);
        QTest::mouseClick(Control<QPushButton>(w, kMainScan), Qt::LeftButton);
        f.Settle();
        w.OnTimer(CLumitagv11Dlg::kTimerEnableSend);
        std::vector<int> shown;
        for (int id : {1, 2, 3, 4}) {
            QTreeWidgetItem* item = IdItem(w.IdTree(), id);
            QVERIFY(item);
            if (item->checkState(0) == Qt::Checked) shown.push_back(id);
        }
        QTest::mouseClick(Control<QPushButton>(w, kMainSendButton), Qt::LeftButton);
        QVERIFY(w.Series().Running());
        QCOMPARE(w.Series().Ids(), shown);
        QCOMPARE(shown, (std::vector<int>{1, 2, 3}));
        f.Settle();
    }

    // Each box carries the caption the program has always given it: the word
    // limit's question "Information", the missing sign none, a series without
    // IDs "Warning".
    void boxesCarryTheirOwnCaptions()
    {
        CaptionRecorder boxes;
        WindowFixture f;
        f.UseReporter(&boxes);
        f.StoreProgram("Q15", 0);
        f.PutContent(1, 0, SampleText(std::string(1200, 'W'), 12, 0x000000FF));
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        w.Send();
        const CaptionRecorder::Box* noSign = boxes.Find("no sign found");
        QVERIFY(noSign);
        QCOMPARE(noSign->caption, std::string());
        QCOMPARE(int(noSign->icon), int(BoxIcon::Warning));

        f.ConnectSign();
        w.Send();
        f.Settle();
        const CaptionRecorder::Box* limit = boxes.Find("Data over ");
        QVERIFY(limit);
        QVERIFY(limit->question);
        QCOMPARE(limit->caption, std::string("Information"));
        QCOMPARE(int(limit->icon), int(BoxIcon::Question));

        // A caption left empty is set blank, so the platform puts no name there.
        QVERIFY(!BoxTitle("").isEmpty());
        QCOMPARE(BoxTitle("").trimmed(), QString());
        QCOMPARE(BoxTitle("Information"), QStringLiteral("Information"));
    }

    // A first start stores the model the box shows: the status bar names it,
    // the rows and Check time follow it, another entry applies at once, and
    // the Language menu ticks the language the window speaks.
    void theFirstStartStoresTheModelItShows()
    {
        WindowFixture f;
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        auto* models = Control<QComboBox>(w, kMainModelSelector);
        QCOMPARE(f.Session().Settings().GetLedType(), std::string("Q01"));
        QCOMPARE(models->currentText(), QStringLiteral("Q01"));
        QCOMPARE(w.StatusText(0), QStringLiteral("Model:Q01"));
        QVERIFY(Control<QPushButton>(w, kMainCheckTime)->isHidden());  // Q01 has no clock

        emit w.LanguageMenu()->aboutToShow();
        int ticked = 0;
        for (const LanguageInfo& language : kLanguages) {
            const bool checked = w.Action(language.menuCommand)->isChecked();
            ticked += checked ? 1 : 0;
            if (language.index == CurrentLanguage()) QVERIFY(checked);
        }
        QCOMPARE(ticked, 1);

        models->setCurrentIndex(models->findText(QStringLiteral("Q26")));
        QCOMPARE(f.Session().Settings().GetLedType(), std::string("Q26"));
        QVERIFY(!Control<QPushButton>(w, kMainCheckTime)->isHidden());
    }

private:
    RecordingReporter reporter_;
};

QTEST_MAIN(TruthTest)
#include "TruthTest.moc"
