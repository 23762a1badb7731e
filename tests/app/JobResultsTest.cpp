// What the main window says about its jobs and where its commands lead: the
// clock check after a file, the file's pace and confirmation, the result
// panes, a right-click on the ID list and the image editor's arguments.

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "ui/DialogTexts.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "tests/app/AppTestSupport.h"
#include "ui/ControlNumbers.h"

using namespace lumitag;
using namespace lumitag::app;
using namespace lumitag::app::testing;
using namespace lumitag::ui::control;

namespace {

void WriteToFile(WindowFixture& f, const std::filesystem::path& out)
{
    f.Window().SetDialogHooks({.chooseOutputFile = [out]() -> std::optional<QString> {
        return QString::fromStdString(out.string());
    }});
    QTest::mouseClick(Control<QToolButton>(f.Window(), kMainToFile), Qt::LeftButton);
    f.Settle();
}

}  // namespace

class JobResultsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { lumitag::ApplyLanguage(kEnglishLanguage, reporter_); }

    // A file job leaves the worker's frame flag cleared; the clock frames
    // written afterwards are still reported as set.
    void checkTimeAfterWriteToFileReportsSuccess()
    {
        WindowFixture f;
        f.OpenConnected("Q26", 2);
        WriteToFile(f, f.Folder() / "out.bin");
        CLumitagv11Dlg& w = f.Window();
        const std::size_t before = f.Backend().Reports().size();
        QTest::mouseClick(Control<QPushButton>(w, kMainCheckTime), Qt::LeftButton);
        QVERIFY(f.Backend().Reports().size() > before);
        QVERIFY(w.TimerFor(CLumitagv11Dlg::kTimerClock).isActive());
        w.OnTimer(CLumitagv11Dlg::kTimerClock);
        QVERIFY(Contains(f.MessageTexts(), "Check Time Ok !"));
        QVERIFY(!Contains(f.MessageTexts(), "Check time error !"));
    }

    // A file needs none of the sign's pauses (a paged model's send keeps
    // seconds of them for the sign), and the user learns where it went.
    void writeToFileRunsUnpacedAndSaysWhereAndHowMuch()
    {
        WindowFixture f;
        f.OpenProgram("Q30", 2);
        const auto out = f.Folder() / "window.bin";
        const long long before = f.Clock().NowMs();
        WriteToFile(f, out);
        QVERIFY(std::filesystem::exists(out));
        QCOMPARE(f.Clock().NowMs() - before, 0LL);
        const auto size = std::filesystem::file_size(out);
        QVERIFY(size > 0);
        QCOMPARE(f.Window().StatusText(2),
                 QStringLiteral("%1 bytes written to %2").arg(size).arg(QString::fromStdString(out.string())));
        QCOMPARE(f.Window().StatusText(3), QStringLiteral("100%"));
    }

    // "OK!" and "100%" stay after Send is back, until the next job starts;
    // a failed job shows its failure without "100%".
    void resultStaysUntilTheNextJobAndFailureIsNeverComplete()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenConnected("Q26", 2);
        w.Send();
        f.Settle();
        QVERIFY(w.TimerFor(CLumitagv11Dlg::kTimerEnableSend).isActive());
        w.OnTimer(CLumitagv11Dlg::kTimerEnableSend);
        QVERIFY(Control<QPushButton>(w, kMainSendButton)->isEnabled());
        QCOMPARE(w.StatusText(2), QStringLiteral("OK!"));
        QCOMPARE(w.StatusText(3), QStringLiteral("100%"));

        f.Backend().FailWrite(static_cast<int>(f.Backend().WriteCount()) + 1);
        w.Send();
        QVERIFY(!w.Idle());
        QCOMPARE(w.StatusText(2), QString());  // the last result is gone once the next job runs
        f.Settle();
        QCOMPARE(w.StatusText(2), QStringLiteral("Send Failure!"));
        QVERIFY(w.StatusText(3) != QStringLiteral("100%"));
        w.OnTimer(CLumitagv11Dlg::kTimerEnableSend);
        QCOMPARE(w.StatusText(2), QStringLiteral("Send Failure!"));
    }

    // The right button picks the Copy/Paste target only; the left one selects.
    void rightClickOnAnIdKeepsTheCurrentProgram()
    {
        WindowFixture f;
        f.StoreProgram("Q26", 1, 2);
        f.RegisterIds({2, 4});
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidget* tree = w.IdTree();
        const QPoint at = tree->visualItemRect(IdItem(tree, 4)).center();
        QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
        QCOMPARE(f.Session().Settings().GetNowSelID(), 2);
        QCOMPARE(f.Session().CurrentId(), 2);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f.Session().Settings().GetNowSelID(), 4);
    }

    // The editor is told the folder and the model the window works on.
    void bmpEditorGetsTheFolderAndTheModel()
    {
        WindowFixture f;
        f.OpenModel("Q30");
        QString started;
        QStringList arguments;
        f.Window().SetDialogHooks(
            {.startDetached = [&](const QString& program, const QStringList& given, const QString&) {
                started = program;
                arguments = given;
                return true;
            }});
        QTest::mouseClick(Control<QPushButton>(f.Window(), kMainBmpEditor), Qt::LeftButton);
        QVERIFY(started.endsWith(QStringLiteral("/imagedit")));
        const QString folder = QString::fromStdString(f.Folder().string());
        QCOMPARE(arguments, (QStringList{QStringLiteral("--home"), folder, QStringLiteral("--model"),
                                          QStringLiteral("Q30")}));
        QVERIFY(f.MessageTexts().empty());
    }

private:
    RecordingReporter reporter_;
};

QTEST_MAIN(JobResultsTest)
#include "JobResultsTest.moc"
