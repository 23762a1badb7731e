// Tools > Programming station driven through one run: three badges, signs
// plugged in and pulled out, one failed send retried with the button, the
// counts and the guidance following, and the result log exported.

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/StationWindow.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "model/FileAccess.h"
#include "tests/app/AppTestSupport.h"
#include "ui/Layout.h"

using namespace lumitag;
using namespace lumitag::app;
using lumitag::app::testing::WindowFixture;

namespace {

// Looks up the window's child of type T by object name. qFatal ends the whole run when that child
// is missing, so a renamed widget fails at once and is never dereferenced as null in a later
// check.
template <class T>
T* Part(StationWindow& window, const char* name)
{
    T* part = window.findChild<T*>(QString::fromLatin1(name));
    if (!part) qFatal("no %s", name);
    return part;
}

// Gives the text of the named QLabel, found through Part, so the checks below can compare
// guidance, counts and errors as plain strings.
QString Label(StationWindow& window, const char* name) { return Part<QLabel>(window, name)->text(); }

// Column 1 of the station table holds a row's state ("Pending", "Done", "Failed", "Skipped").
// Column 0 holds the entry itself, as the check on "Bob · Host" shows.
QString StateOf(StationWindow& window, int row) { return Part<QTableWidget>(window, "stationTable")->item(row, 1)->text(); }

// Gives an empty string when the file cannot be read, so a missing export log shows up as an empty
// text in the final comparison.
std::string ReadText(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) return {};
    return {bytes.begin(), bytes.end()};
}

}  // namespace

class StationWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every slot and puts the language back to English. The bad-lines slot switches to
    // German, and every expected text here is English.
    void init() { lumitag::ApplyLanguage(kEnglishLanguage, reporter_); }

    // Walks one whole run: open a three-entry list, fail one send, succeed on the next sign, retry
    // and resend the failure, skip the last entry, then export the log.
    void programsAListOfBadgesAsTheSignsArePluggedIn()
    {
        WindowFixture f;
        f.OpenProgram("Q18", 2);
        const auto list = f.Folder() / "guests.csv";
        // Three lines of two comma-separated columns each become three table rows. Each row shows
        // its columns joined by a middle dot, e.g. "Bob · Host".
        const std::string text = "Ann,Chef\nBob,Host\nCleo,Guide\n";
        QVERIFY(WriteFileAtomically(list, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));

        // The station is opened through the main window's toolStation menu action, as a user would
        // open it, and is then found as a child of the main window.
        QAction* menuEntry = f.Window().findChild<QAction*>(QStringLiteral("toolStation"));
        QVERIFY(menuEntry);
        menuEntry->trigger();
        auto* window = f.Window().findChild<StationWindow*>();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Programming station"));
        window->OpenList(QString::fromStdString(list.string()));
        auto* table = Part<QTableWidget>(*window, "stationTable");
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Bob \u00B7 Host"));
        QCOMPARE(Label(*window, "stationGuidance"), QStringLiteral("Plug in the next badge: Ann"));
        QCOMPARE(Label(*window, "stationCounts"), QStringLiteral("Done: 0   Failed: 0   Left: 3"));
        // A preview exists as soon as the list opens, before any sign has arrived.
        const QPixmap preview = Part<QLabel>(*window, "stationPreview")->pixmap();
        QVERIFY(!preview.isNull());
        QVERIFY(!Part<QPushButton>(*window, "stationSend")->isEnabled());  // no sign yet

        // Ann's sign goes away part-way: her badge fails.
        f.Backend().VanishAfter(2);
        // Plug makes the device present in the backend; FeedDeviceEvent then hands the arrival
        // straight to the station. The guidance reads "Programming" before Settle lets the send
        // finish.
        f.Backend().Plug("/dev/hidraw1");
        window->FeedDeviceEvent({HidEvent::Kind::Arrival, "/dev/hidraw1"});
        QCOMPARE(Label(*window, "stationGuidance"), QStringLiteral("Programming: Ann"));
        f.Settle();
        QCOMPARE(StateOf(*window, 0), QStringLiteral("Failed"));
        // The station's list tells of the failure; the main window, which did
        // not start that job, shows no box of its own.
        QCOMPARE(f.MessageTexts(), std::vector<std::string>{});
        // The removal is fed before the next plug, so hidraw2 arrives as a new sign and picks up
        // the next pending badge.
        window->FeedDeviceEvent({HidEvent::Kind::Removal, "/dev/hidraw1"});

        // The next sign gets the next badge, not the failed one.
        f.Backend().Plug("/dev/hidraw2");
        window->FeedDeviceEvent({HidEvent::Kind::Arrival, "/dev/hidraw2"});
        f.Settle();
        QCOMPARE(StateOf(*window, 1), QStringLiteral("Done"));
        QCOMPARE(StateOf(*window, 0), QStringLiteral("Failed"));
        QCOMPARE(Label(*window, "stationCounts"), QStringLiteral("Done: 1   Failed: 1   Left: 1"));
        QCOMPARE(Label(*window, "stationGuidance"), QStringLiteral("Plug in the next badge: Cleo"));
        // The progress bar counts finished rows, done or failed: Ann failed and Bob is done,
        // giving 2, while Cleo is still left.
        QCOMPARE(Part<QProgressBar>(*window, "stationProgress")->value(), 2);

        // Retry Ann's badge, then program it on the sign still attached.
        table->selectRow(0);
        // Retry is enabled here with the failed row 0 selected.
        auto* retry = Part<QPushButton>(*window, "stationRetry");
        QVERIFY(retry->isEnabled());
        QTest::mouseClick(retry, Qt::LeftButton);
        // Retrying puts Ann back to Pending, and the guidance returns to her ahead of Cleo.
        QCOMPARE(StateOf(*window, 0), QStringLiteral("Pending"));
        QCOMPARE(Label(*window, "stationGuidance"), QStringLiteral("Plug in the next badge: Ann"));
        auto* send = Part<QPushButton>(*window, "stationSend");
        // Send is enabled without a new arrival because hidraw2 is still plugged in, so Ann's
        // badge goes to that sign.
        QVERIFY(send->isEnabled());
        QTest::mouseClick(send, Qt::LeftButton);
        f.Settle();
        QCOMPARE(StateOf(*window, 0), QStringLiteral("Done"));

        // Cleo's badge is skipped; the run is over.
        table->selectRow(2);
        QTest::mouseClick(Part<QPushButton>(*window, "stationSkip"), Qt::LeftButton);
        QCOMPARE(StateOf(*window, 2), QStringLiteral("Skipped"));
        QCOMPARE(Label(*window, "stationGuidance"), QStringLiteral("Every badge is programmed"));
        // The retried failure no longer counts as failed, and the skipped row counts as neither
        // done nor left, which gives 2, 0 and 0.
        QCOMPARE(Label(*window, "stationCounts"), QStringLiteral("Done: 2   Failed: 0   Left: 0"));

        const auto log = f.Folder() / "log.csv";
        // chooseLog is replaced so the export writes to a known path and no file dialog opens.
        window->chooseLog = [log]() -> std::optional<QString> { return QString::fromStdString(log.string()); };
        QTest::mouseClick(Part<QPushButton>(*window, "stationExport"), Qt::LeftButton);
        // The log has a header, then one line per entry with its result in lower case. The time
        // column is compared exactly, so it rests on the time the fixture supplies.
        QCOMPARE(QString::fromStdString(ReadText(log)),
                 QStringLiteral("entry,time,result\nAnn,2026-03-05 14:07:09,done\nBob,2026-03-05 14:07:09,done\n"
                                "Cleo,2026-03-05 14:07:09,skipped\n"));
        // The user's program is the template, never a badge.
        QCOMPARE(f.Session().Program().ProjectPath(), f.WorkFile(1));
    }

    void badLinesAreShownAndNothingCanBeSent()
    {
        WindowFixture f;
        f.OpenModel("Q18");
        f.ConnectSign();
        const auto list = f.Folder() / "guests.csv";
        const std::string text = "Ann,Chef\nBob\n";
        QVERIFY(WriteFileAtomically(list, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
        StationWindow window(f.Session());
        window.OpenList(QString::fromStdString(list.string()));
        QCOMPARE(Label(window, "stationGuidance"), QStringLiteral("The list has bad lines; nothing is sent:"));
        QCOMPARE(Label(window, "stationError"), QStringLiteral("line 2: 1 columns where 2 are expected"));
        QVERIFY(!Part<QPushButton>(window, "stationSend")->isEnabled());
        // WriteCount is taken before the arrival and compared after it, so any frame written
        // because of the event would fail the test.
        const auto before = f.Backend().WriteCount();
        window.FeedDeviceEvent({HidEvent::Kind::Arrival, "/dev/hidraw9"});
        QCOMPARE(f.Backend().WriteCount(), before);

        // The faults are told in the user's language.
        constexpr int kGerman = 11;
        // A new window is built after switching language; the error text is fixed when the list
        // opens, so only a window opened in German is checked.
        lumitag::ApplyLanguage(kGerman, reporter_);
        StationWindow german(f.Session());
        german.OpenList(QString::fromStdString(list.string()));
        QCOMPARE(Label(german, "stationError"), QStringLiteral("Zeile 2: 1 Spalten, erwartet werden 2"));
    }

    // In a right-to-left language the next badge is selected and previewed
    // as soon as the list opens, before the window was ever shown.
    void rightToLeftOpensOnTheNextBadgeWithItsPreview()
    {
        constexpr int kArabic = 13;
        WindowFixture f;
        f.StoreSettings("Q18", kArabic, 1);
        f.Open();
        lumitag::ApplyLanguage(kArabic, reporter_);
        // Right-to-left direction is in force only while the list opens, and is put back to
        // English before the checks. Selection and preview must therefore already happen inside
        // OpenList.
        ui::ApplyLanguageDirection(kArabic);
        const auto list = f.Folder() / "guests.csv";
        const std::string text = "Ann,Chef\nBob,Host\n";
        QVERIFY(WriteFileAtomically(list, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
        StationWindow window(f.Session());
        window.OpenList(QString::fromStdString(list.string()));
        ui::ApplyLanguageDirection(kEnglishLanguage);
        const auto selected = Part<QTableWidget>(window, "stationTable")->selectionModel()->selectedRows();
        // Exactly one row is selected, and it is row 0, the first pending badge, even though the
        // window was never shown.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.front().row(), 0);
        QVERIFY(!Part<QLabel>(window, "stationPreview")->pixmap().isNull());
    }

private:
    // Receives whatever ApplyLanguage reports. As a member it outlives each call and is shared by
    // all the slots.
    RecordingReporter reporter_;
};

QTEST_MAIN(StationWindowTest)
#include "StationWindowTest.moc"
