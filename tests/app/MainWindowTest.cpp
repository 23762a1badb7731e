// The main window driven through its widgets: start-up, the rows, model
// changes, sending (compared with the command line), the word limit, the
// RS-485 series, scan, devices, the ID list and the languages.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "app/CWaitDlg.h"
#include "ui/DialogTexts.h"
#include "ui/SignPreview.h"
#include "app/screens/SampleProgram.h"
#include "l10n/InlineTexts.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "model/DeviceCatalogue.h"
#include "model/SettingsStore.h"
#include "model/SignProgram.h"
#include "render/content/FormattedText.h"
#include "service/ProgramCommands.h"
#include "service/SignIds.h"
#include "service/SlotEditing.h"
#include "tests/app/AppTestSupport.h"
#include "ui/ControlNumbers.h"

using namespace lumitag;
using namespace lumitag::app;
using namespace lumitag::app::testing;
using namespace lumitag::ui::control;

namespace {

// Returns the file's whole contents as bytes, so a work file can be snapshotted and compared byte
// for byte before and after a step.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) { return lumitag::testing::ReadBytes(path); }

// Clicks 8 pixels in from the left edge at half the box's height instead of at the widget's
// centre, which is where QTest clicks by default.
void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

// Every text a user can read in the window: widgets, menus, tooltips.
QStringList VisibleTexts(CLumitagv11Dlg& window)
{
    // The list may hold empty strings (most widgets have no tooltip) and duplicates; callers only
    // ask whether a given text is in it.
    QStringList texts;
    // Every child widget adds its tooltip, and buttons and labels also add their text, so a
    // relabel that misses either one shows up here.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        texts << widget->toolTip();
    }
    // Only the menu bar's own actions and one level of submenu are read; a deeper submenu would
    // not be.
    for (QAction* action : window.menuBar()->actions()) {
        texts << action->text();
        if (action->menu())
            for (QAction* item : action->menu()->actions()) texts << item->text();
    }
    // Both the edit-flag menu and the effect menu of every slot are read, by slot number, for each
    // of the kSlotCount rows.
    for (int slot = 0; slot < kSlotCount; ++slot)
        for (bool edit : {true, false})
            for (QAction* item : window.RowMenu(slot, edit)->actions()) texts << item->text();
    return texts;
}

}  // namespace

// Each test function builds its own WindowFixture, so no folder, window or fake sign carries over
// between tests; only the language applied in init is shared.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, so each starts in English, whatever language
    // an earlier test applied or stored, and the English texts compared below hold.
    void init() { lumitag::ApplyLanguage(kEnglishLanguage, reporter_); }

    void startsOnAnEmptyProgramFolder()
    {
        WindowFixture f(false, false);
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        // ID 0 is current: its work file is made from the default project.
        QVERIFY(std::filesystem::exists(f.WorkFile(0)));
        // With no settings stored, the selector starts on its first entry and lists every model;
        // the device list is empty because no sign has been connected yet.
        QCOMPARE(Control<QComboBox>(w, kMainModelSelector)->currentIndex(), 0);
        QCOMPARE(Control<QComboBox>(w, kMainModelSelector)->count(), kModelCount);
        QCOMPARE(Control<QComboBox>(w, kMainDeviceSelector)->count(), 0);
        QCOMPARE(w.StatusText(1), QStringLiteral("COM:AUTO"));
        QVERIFY(w.StatusText(0).startsWith(QStringLiteral("Model:")));
        // The tree always has the single root item; with no ID registered it has no children.
        QCOMPARE(w.IdTree()->topLevelItemCount(), 1);
        QCOMPARE(w.IdTree()->topLevelItem(0)->text(0), QStringLiteral("LEDS"));
        QCOMPARE(w.IdTree()->topLevelItem(0)->childCount(), 0);
        QVERIFY(!VisibleTexts(w).contains(QString::fromLatin1(kNotFound.data())));
        QVERIFY(Control<QPushButton>(w, kMainSendButton)->isEnabled());
        // No sign: Send sends nothing, Scan asks for one; both say none was found.
        w.Send();
        QVERIFY(w.Idle());
        w.Scan();
        // The expected text is the window's own line, a newline, then the session's detail line,
        // all in one box.
        QVERIFY(Contains(f.MessageTexts(),
                         "Please connect a usb device!\nno sign found (USB 1668:5886); is it plugged in?"));
        // The delayed start-up steps.
        w.OnTimer(CLumitagv11Dlg::kTimerFirstDevice);
        QVERIFY(!f.Session().Link().IsConnected());
    }

    void damagedFilesAtStartUpOpenTheWindow()
    {
        WindowFixture f;
        // The three files are filled with bytes that do not parse, so start-up has to cope with a
        // damaged settings file, ID list and work file at once.
        lumitag::testing::WriteBytes(f.Folder() / "WorkData" / "System.set", {0xFF, 0xFE, 0x00, 0xD8, '[', 0});
        lumitag::testing::WriteBytes(f.Folder() / "WorkData" / "IDLIST.id", {0x00, 0x01, 0x02});
        lumitag::testing::WriteBytes(f.WorkFile(0), {0xFF, 0xFE, '[', 0, 0x00, 0xDC});
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        // The damaged ID list leaves the tree with its root only.
        QCOMPARE(w.IdTree()->topLevelItem(0)->childCount(), 0);
        // The work file holds nothing readable: it is kept aside, the user is
        // told where, and the rows show the default program.
        int told = 0;
        // Counts the messages that name the set-aside file; exactly one means the damage is
        // reported once, not once per reader.
        for (const auto& text : f.MessageTexts()) told += text.find("0.led.damaged-") != std::string::npos;
        QCOMPARE(told, 1);
        // Each of the kSlotCount rows shows the default program's content kind.
        for (int slot = 0; slot < kSlotCount; ++slot)
            QCOMPARE(Control<QToolButton>(w, kMainEditButton + slot)->text(), QStringLiteral("Text"));
        QVERIFY(!VisibleTexts(w).contains(QString::fromLatin1(kNotFound.data())));
    }

    void unknownStoredModelSelectsTheFirstEntry()
    {
        WindowFixture f;
        f.OpenModel("Q99");
        QCOMPARE(Control<QComboBox>(f.Window(), kMainModelSelector)->currentIndex(), 0);
        // Choosing a model from the selector then applies it.
        Control<QComboBox>(f.Window(), kMainModelSelector)->setCurrentIndex(25);
        QCOMPARE(SettingsStore(SettingsFilePath(f.Folder())).GetLedType(), std::string("Q26"));
    }

    void rowControlsReachTheWorkFile()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenProgram("Q26", 3);
        w.show();
        const int slot = 2;
        // Slot 2 is the third row; each row's controls are found by adding the slot to the control
        // number of the first row.
        auto* speed = Control<QComboBox>(w, kMainSpeed + slot);
        speed->setCurrentIndex(6);
        // setCurrentIndex does not emit activated, which Qt only emits on user interaction, so the
        // test emits it by hand to reach the window's handler.
        emit speed->activated(6);
        // Reads the table back from disk, so the check proves the change was saved right away and
        // not merely shown.
        QCOMPARE(f.ParamsOnDisk(1).at(SlotField::speed, slot), 6);
        auto* time = Control<QComboBox>(w, kMainTime + slot);
        time->setCurrentIndex(4);
        emit time->activated(4);
        QCOMPARE(f.ParamsOnDisk(1).at(SlotField::time, slot), 4);

        // Pairs the control number of a check box's first row with the table field it writes.
        struct Flag {
            int id;
            SlotField field;
        };
        // Each click flips the stored value: 0 on disk becomes 1 and a checked box, 1 becomes 0
        // and an unchecked box.
        for (const Flag flag : {Flag{kMainMarquee, SlotField::marquee}, Flag{kMainSend, SlotField::send}}) {
            auto* box = Control<QCheckBox>(w, flag.id + slot);
            const int before = f.ParamsOnDisk(1).at(flag.field, slot);
            ClickBox(box);
            // 1 - before assumes the stored flag is 0 or 1.
            QCOMPARE(f.ParamsOnDisk(1).at(flag.field, slot), 1 - before);
            QCOMPARE(box->isChecked(), before == 0);
        }
        // Blink is disabled on a sixteen-row model; the table stays as it was.
        QVERIFY(!Control<QCheckBox>(w, kMainBlink + slot)->isEnabled());

        // The effect menu: the item's stored code and its label.
        QMenu* effects = w.RowMenu(slot, false);
        QAction* down = effects->actions().at(4);  // Q26 offers Fix, Left, Right, Up, Down, ...
        down->trigger();
        // The stored effect code equals the item's position in the menu: the fifth item, Down, is
        // stored as 4.
        QCOMPARE(f.ParamsOnDisk(1).at(SlotField::effect, slot), 4);
        QCOMPARE(Control<QToolButton>(w, kMainEffectButton + slot)->text(), QStringLiteral("Down"));
    }

    // Another process (the command line) changes the program, the ID list or
    // the settings while the window is open: the window shows it, and its own
    // next change and its closing keep it.
    void anotherProcessesSlotChangeIsShownAndKept()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenProgram("Q26", 3);
        w.show();
        // Zero-based slots: second is the second row, first the first row.
        const int second = 1, first = 0;
        // Makes sure the later wait for 7 can only pass if the other process's change was picked
        // up.
        QVERIFY(f.ParamsOnDisk(1).at(SlotField::speed, second) != 7);
        {
            RecordingReporter reporter(true);
            service::Session cli(reporter, f.CliOptions());
            QVERIFY(cli.LoadCurrentProgram().ok());
            service::SlotParams faster;
            faster.speed = 7;
            QVERIFY(service::SlotEditor(cli).SetParams(second, faster).ok());
        }
        auto* speed = Control<QComboBox>(w, kMainSpeed + second);
        // QTRY_COMPARE processes events while it retries for up to a second, which gives the
        // window time to notice the changed file.
        QTRY_COMPARE_WITH_TIMEOUT(speed->currentIndex(), 7, 1000);
        {
            // Each save replaces the file: the next one is seen too.
            RecordingReporter reporter(true);
            service::Session cli(reporter, f.CliOptions());
            QVERIFY(cli.LoadCurrentProgram().ok());
            service::SlotParams marquee;
            // Asks for the opposite of what is on disk, so the check below sees a change whatever
            // the stored value was.
            marquee.marquee = f.ParamsOnDisk(1).at(SlotField::marquee, second) == 0;
            QVERIFY(service::SlotEditor(cli).SetParams(second, marquee).ok());
            QTRY_COMPARE_WITH_TIMEOUT(Control<QCheckBox>(w, kMainMarquee + second)->isChecked(), *marquee.marquee,
                                      1000);
        }
        auto* firstSpeed = Control<QComboBox>(w, kMainSpeed + first);
        // The window's own change on another row, made after both outside changes.
        firstSpeed->setCurrentIndex(2);
        emit firstSpeed->activated(2);
        w.close();
        const SlotParamTable disk = f.ParamsOnDisk(1);
        // Both values survive the window's save and its closing: the outside speed on the second
        // row and the window's on the first.
        QCOMPARE(disk.at(SlotField::speed, second), 7);
        QCOMPARE(disk.at(SlotField::speed, first), 2);
    }

    void rowEditRightAfterAnotherProcessesChangeKeepsIt()
    {
        // No event reaches the window between the two changes: the store
        // itself must keep the other slot and the other fields of its own.
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenProgram("Q26", 3);
        {
            RecordingReporter reporter(true);
            service::Session cli(reporter, f.CliOptions());
            QVERIFY(cli.LoadCurrentProgram().ok());
            service::SlotParams change;
            change.speed = 6;
            QVERIFY(service::SlotEditor(cli).SetParams(1, change).ok());
            change.speed = 5;
            QVERIFY(service::SlotEditor(cli).SetParams(0, change).ok());
        }
        // With no slot added, this is the first row's time box.
        auto* time = Control<QComboBox>(w, kMainTime);
        time->setCurrentIndex(3);
        emit time->activated(3);
        // A second edit straight after the first, on a third row, with still no event handled in
        // between.
        ClickBox(Control<QCheckBox>(w, kMainMarquee + 2));
        // Escape closes the window, so anything written on closing is on disk by the next line.
        QTest::keyClick(&w, Qt::Key_Escape);
        const SlotParamTable disk = f.ParamsOnDisk(1);
        QCOMPARE(disk.at(SlotField::speed, 1), 6);
        QCOMPARE(disk.at(SlotField::speed, 0), 5);
        // The window's own edit sits beside both outside changes in the same table.
        QCOMPARE(disk.at(SlotField::time, 0), 3);
        // The window shows the other change too.
        QCOMPARE(Control<QComboBox>(w, kMainSpeed + 1)->currentIndex(), 6);
    }

    void editorOkAfterAnotherProcessesChangeKeepsBoth()
    {
        WindowFixture f;
        f.StoreProgram("Q26", 3);
        bool shownWhileOpen = false;
        // The hook stands in for the editor dialog; it returns whether the edit was stored, and
        // returns false if the command-line step fails.
        f.Hooks().editSlot = [&](int slot, int, bool) {
            // While the editor is open, the command line changes slot 2.
            {
                RecordingReporter reporter(true);
                service::Session cli(reporter, f.CliOptions());
                if (!cli.LoadCurrentProgram().ok()) return false;
                service::SlotParams faster;
                faster.speed = 7;
                // Slot index 1, the row the comment above calls slot 2.
                if (!service::SlotEditor(cli).SetParams(1, faster).ok()) return false;
            }
            auto* speed = Control<QComboBox>(f.Window(), kMainSpeed + 1);
            // qWaitFor processes events while the hook is still running, so the window has to show
            // the outside change while its own edit is open.
            shownWhileOpen = QTest::qWaitFor([&] { return speed->currentIndex() == 7; }, 1000);
            // The editor's OK stores through the service.
            return service::SlotEditor(f.Session()).SetPictures(slot, std::vector<std::string>{"/p/a.bmp"}).ok();
        };
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        w.show();
        // Chooses the image kind from the first row's edit menu, which runs the hook above.
        w.ChooseRowMenuItem(0, true, kMainMenuBase + kKindImage);
        QVERIFY(shownWhileOpen);
        w.close();
        const SlotParamTable disk = f.ParamsOnDisk(1);
        QCOMPARE(disk.at(SlotField::speed, 1), 7);
        QCOMPARE(disk.at(SlotField::kind, 0), kKindImage);
        // The stored content is the picture list with each path followed by a semicolon: one path
        // gives "/p/a.bmp;".
        QCOMPARE(f.Session().SlotContent(0), std::string("/p/a.bmp;"));
        // close only hides the window here, so its combo box can still be read after closing.
        QCOMPARE(Control<QComboBox>(w, kMainSpeed + 1)->currentIndex(), 7);
    }

    void idTickKeepsAnotherProcessesChangeOfTheIdList()
    {
        WindowFixture f;
        // IDs 2 and 4 are registered before the window opens; 9 is added later from outside.
        f.RegisterIds({2, 4});
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        {
            RecordingReporter reporter(true);
            service::Session cli(reporter, f.CliOptions());
            QVERIFY(service::SignIdRegistry(cli).Rename(2, "Hall").ok());
            QVERIFY(service::SignIdRegistry(cli).Add(9, "Door").ok());
        }
        // The tick changes the session's record at once; the file is only written when the save
        // timer fires.
        IdItem(w.IdTree(), 4)->setCheckState(0, Qt::Checked);
        // Fires the save timer's handler directly instead of waiting a second.
        w.OnTimer(CLumitagv11Dlg::kTimerSaveIds);
        GroupStore stored(IdListFilePath(f.Folder()));
        QVERIFY(stored.LoadIdList());
        // The saved file merges both sides: the outside rename of 2 and addition of 9 with the
        // window's tick on 4.
        QCOMPARE(stored.records[2].name, std::string("Hall"));
        // Bit 0 of groups and of checks is the only bit tested on each record.
        QCOMPARE(stored.records[9].groups & 1u, 1u);
        QCOMPARE(stored.records[4].checks & 1u, 1u);
        // The list follows the file.
        QTRY_VERIFY_WITH_TIMEOUT(IdItem(w.IdTree(), 9) != nullptr, 1000);
        QCOMPARE(IdItem(w.IdTree(), 2)->text(0), QStringLiteral("2.Hall"));
        QCOMPARE(IdItem(w.IdTree(), 4)->checkState(0), Qt::Checked);
    }

    void anotherProcessesModelChangeIsShown()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenProgram("Q26", 4);
        w.show();
        {
            RecordingReporter reporter(true);
            service::Session cli(reporter, f.CliOptions());
            QVERIFY(cli.LoadCurrentProgram().ok());
            QVERIFY(service::ProgramCommands(cli).SetModel("Q06").ok());
        }
        auto* selector = Control<QComboBox>(w, kMainModelSelector);
        // Waits up to a second for the window to see the outside model change through the settings
        // file.
        QTRY_COMPARE_WITH_TIMEOUT(selector->currentText(), QStringLiteral("Q06"), 1000);
        QCOMPARE(w.StatusText(0), QStringLiteral("Model:Q06"));
        // The preview takes on the new model's row count, not only the new name.
        QCOMPARE(w.Preview(0)->Window().Rows(), FindModel("Q06")->rows);
        QCOMPARE(SettingsStore(SettingsFilePath(f.Folder())).GetLedType(), std::string("Q06"));
        // The reset program is what the rows show.
        QTRY_COMPARE_WITH_TIMEOUT(w.Preview(0)->Window().Parse().content, f.Session().SlotContent(0), 1000);
    }

    void editorResultsFollowTheMenuAndThePreview()
    {
        WindowFixture f;
        f.StoreProgram("Q26", 2);
        // The editors store through the slot-editing service: here a picture
        // list, or empty text.
        std::vector<std::string> pictures;
        // Which result the hook stores depends on pictures, captured by reference: set it before a
        // trigger to choose a picture list or empty formatted text.
        f.Hooks().editSlot = [&](int slot, int, bool fromPreview) {
            // A double-click on a preview reaches the hook with fromPreview true, a menu item with
            // false, and the origin passed on follows it.
            const auto origin = fromPreview ? service::EditOrigin::Preview : service::EditOrigin::EditMenu;
            service::SlotEditor editor(f.Session());
            return pictures.empty() ? editor.SetFormattedText(slot, FormattedText{}, origin).ok()
                                    : editor.SetPictures(slot, pictures, origin).ok();
        };
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        // Image from the menu: stored as kind 2 and marked for sending.
        pictures = {"a.bmp"};
        // The edit menu's second item; with a picture list stored, the row becomes kind 2 and is
        // marked for sending.
        w.RowMenu(5, true)->actions().at(1)->trigger();
        QCOMPARE(f.ParamsOnDisk(1).at(SlotField::kind, 5), 2);
        QCOMPARE(f.ParamsOnDisk(1).at(SlotField::send, 5), 1);
        QCOMPARE(Control<QToolButton>(w, kMainEditButton + 5)->text(), QStringLiteral("Image"));
        // Empty content from the menu: a text row still marked for sending.
        pictures.clear();
        // The third item with empty text stored: kind 1, still marked for sending, unlike the same
        // empty text coming from the preview below.
        w.RowMenu(6, true)->actions().at(2)->trigger();
        QCOMPARE(f.ParamsOnDisk(1).at(SlotField::kind, 6), 1);
        QCOMPARE(f.ParamsOnDisk(1).at(SlotField::send, 6), 1);
        // Empty content from a double-click on the preview empties the row.
        QTest::mouseDClick(w.Preview(0), Qt::LeftButton);
        QCOMPARE(f.ParamsOnDisk(1).at(SlotField::kind, 0), 0);
        QCOMPARE(f.ParamsOnDisk(1).at(SlotField::send, 0), 0);
        // The emptied first row's send box can no longer be used.
        QVERIFY(!Control<QCheckBox>(w, kMainSend)->isEnabled());
        // An empty row's double-click opens nothing.
        int opened = 0;
        // The new hooks count every call and return true; the count staying 0 shows the
        // double-click on an empty row never reached the editor.
        w.SetDialogHooks({.editSlot = [&](int, int, bool) { return ++opened, true; }});
        QTest::mouseDClick(w.Preview(0), Qt::LeftButton);
        QCOMPARE(opened, 0);
    }

    void modelChangeInsideAndAcrossGroups()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenProgram("Q26", 4);
        w.show();
        auto* selector = Control<QComboBox>(w, kMainModelSelector);
        // A byte snapshot of ID 1's work file taken before any model change.
        const auto before = ReadFile(f.WorkFile(1));
        // Q27 shares Q26's group: the program stays.
        selector->setCurrentIndex(ModelIndex("Q27"));
        QCOMPARE(SettingsStore(SettingsFilePath(f.Folder())).GetLedType(), std::string("Q27"));
        // Within one group the work file is left byte for byte as it was.
        QCOMPARE(ReadFile(f.WorkFile(1)), before);
        QCOMPARE(w.StatusText(0), QStringLiteral("Model:Q27"));
        // Q06 is a twelve-row model of another group: the default project.
        selector->setCurrentIndex(ModelIndex("Q06"));
        // Across groups the work file is rewritten.
        QVERIFY(ReadFile(f.WorkFile(1)) != before);
        QCOMPARE(w.Preview(0)->Window().Rows(), FindModel("Q06")->rows);
        // Previews 8 and 9 are visible only if the model has that many slots; the window was
        // shown, so isVisible reflects the layout.
        QCOMPARE(w.Preview(8)->isVisible(), FindModel("Q06")->slotCount > 8);
        QCOMPARE(w.Preview(9)->isVisible(), FindModel("Q06")->slotCount > 9);
        QCOMPARE(Control<QPushButton>(w, kMainCheckTime)->isVisible(), FindModel("Q06")->hasClock);
        // Both row menus are rebuilt for the new model: effects from its effect menu, content
        // kinds from whether it has a clock.
        QCOMPARE(w.RowMenu(0, false)->actions().size(),
                 static_cast<int>(EffectMenuItems(FindModel("Q06")->effectMenu).size()));
        QCOMPARE(w.RowMenu(0, true)->actions().size(),
                 static_cast<int>(ContentKindItems(FindModel("Q06")->hasClock).size()));
    }

    void sendEqualsTheCommandLine()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenConnected("Q26", 6);
        QTest::mouseClick(Control<QPushButton>(w, kMainSendButton), Qt::LeftButton);
        // The click only starts the job; it runs on the worker, so the window is busy right after.
        QVERIFY(!w.Idle());
        // No second job while one runs.
        QVERIFY(!Control<QPushButton>(w, kMainScan)->isEnabled());
        QVERIFY(!w.Action(kMainToolSend)->isEnabled());
        QVERIFY(!w.Action(kMainToolGroupSend)->isEnabled());
        // Lets the job finish and its events be handled before the status is read.
        f.Settle();
        QCOMPARE(w.StatusText(2), QStringLiteral("OK!"));
        QCOMPARE(w.StatusText(3), QStringLiteral("100%"));
        const auto reports = f.Backend().Reports();
        // Keeps the reports sent to the sign for the comparison with the command line's bytes
        // below.
        QVERIFY(reports.size() > 10);

        // The command line writes the same frames to a file.
        const QString cli = QStringLiteral(LUMITAG_PROGRAM_DIR "/lumitag-cli");
        const QString cliOut = QString::fromStdString((f.Folder() / "cli.bin").string());
        QProcess process;
        // The command line works on the same folder as the window, so both build frames from the
        // same stored program.
        process.start(cli, {QStringLiteral("--home"), QString::fromStdString(f.Folder().string()),
                            QStringLiteral("send"), QStringLiteral("--output"), cliOut});
        QVERIFY(process.waitForFinished(60000));
        // A nonzero exit code means the command line failed, and its file could not be trusted.
        QCOMPARE(process.exitCode(), 0);
        const auto cliFrames = ReadFile(cliOut.toStdString());

        // The window's write-to-file gives the command line's bytes...
        const auto windowOut = f.Folder() / "window.bin";
        w.SetDialogHooks({.chooseOutputFile = [&]() -> std::optional<QString> {
            return QString::fromStdString(windowOut.string());
        }});
        // After a job the send controls wait for this timer; calling its handler directly makes
        // write-to-file usable at once.
        w.OnTimer(CLumitagv11Dlg::kTimerEnableSend);
        QTest::mouseClick(Control<QToolButton>(w, kMainToFile), Qt::LeftButton);
        f.Settle();
        QCOMPARE(ReadFile(windowOut), cliFrames);
        // ...and every frame of them went to the sign in 64-byte reports.
        const auto payload = lumitag::test::JoinedPayloads(reports);
        std::size_t at = 0;
        // Checks that the file's bytes appear in the sign's payload in the same order, skipping
        // payload bytes that do not match: frames A B against payload A 0 0 B pass with two bytes
        // skipped.
        for (std::uint8_t byte : cliFrames) {
            while (at < payload.size() && payload[at] != byte) ++at;  // skip the zero fill of each frame's last report
            QVERIFY(at < payload.size());
            ++at;
        }
        // Each report written holds 65 bytes, one more than the 64-byte payloads joined above.
        for (const auto& report : reports) QCOMPARE(report.bytes.size(), std::size_t(65));
    }

    void wordLimitQuestionBothWays()
    {
        // Runs once refusing and once accepting, each time with a fresh fixture, so no answer or
        // report carries over.
        for (bool answer : {false, true}) {
            WindowFixture f;
            f.StoreProgram("Q15", 0);
            // 1200 characters in one slot is enough to exceed the word limit on Q15 and make the
            // window ask.
            f.PutContent(1, 0, SampleText(std::string(1200, 'W'), 12, 0x000000FF));
            // Every question the reporter is asked gets this answer.
            f.Reporter().SetAnswer(answer);
            f.Open();
            f.ConnectSign();
            f.Window().Send();
            f.Settle();
            const auto entries = f.Reporter().entries();
            const auto question = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.question; });
            QVERIFY(question != entries.end());
            QVERIFY(QString::fromStdString(question->text).startsWith(QStringLiteral("Data over ")));
            QVERIFY(QString::fromStdString(question->text).endsWith(QStringLiteral(" words, will be discard!\r\nContinue Send?")));
            // Refusing sends nothing; accepting sends the program anyway.
            QCOMPARE(f.Backend().Reports().empty(), !answer);
            // The window is idle again after either answer.
            QVERIFY(f.Window().Idle());
        }
    }

    void seriesOverThreeIdsStoppedEarly()
    {
        WindowFixture f;
        f.StoreSettings("Q26", kEnglishLanguage, 1, 1);
        // Four IDs are registered and three ticked, so the series below runs three jobs.
        f.RegisterIds({1, 3, 5, 7}, {3, 5, 7});
        // Each ID gets a different program: id % 4 + 1 gives 2, 4, 2 and 4 for IDs 1, 3, 5 and 7.
        for (int id : {1, 3, 5, 7}) f.WriteProgram(id, "Q26", id % 4 + 1);
        f.Open();
        f.ConnectSign();
        CLumitagv11Dlg& w = f.Window();
        // With these settings the RS-485 box starts checked, so Send runs a series over the ticked
        // IDs instead of a single send.
        QVERIFY(Control<QCheckBox>(w, kMainMode485)->isChecked());

        // The whole series first: three jobs, the dialog counts them and closes.
        w.Send();
        QVERIFY(w.WaitDialog());
        // The wait dialog shows the ID being set, the total and the count left as soon as the
        // series starts.
        QCOMPARE(w.WaitDialog()->Text(), QStringLiteral("Setting ID：3，Total:3，Last:3"));
        f.Settle();
        QVERIFY(!w.WaitDialog());
        const auto allReports = f.Backend().Reports().size();
        QVERIFY(allReports > 0);
        // After the series the current ID is 1 again and the rows show its program.
        QCOMPARE(f.Session().Settings().GetNowSelID(), 1);
        QCOMPARE(w.Preview(0)->Window().Parse().content, f.Session().SlotContent(0));

        // Stopped during the first ID: that ID finishes, no other starts.
        f.Backend().ClearReports();
        // Re-enables sending by calling the timer's handler, so the second series can start
        // straight away.
        w.OnTimer(CLumitagv11Dlg::kTimerEnableSend);
        w.Send();
        QVERIFY(w.WaitDialog());
        // Button 1 of the wait dialog stops the series.
        QTest::mouseClick(ui::FindControlAs<QPushButton>(w.WaitDialog(), 1), Qt::LeftButton);
        f.Settle();
        QVERIFY(!w.WaitDialog());
        QVERIFY(!w.Series().Running());
        const auto firstOnly = f.Backend().Reports().size();
        QVERIFY(firstOnly > 0);
        // Stopping keeps the first ID's reports and drops the other two jobs, so the count lies
        // strictly between zero and the full series.
        QVERIFY(firstOnly < allReports);
        // The current ID's program is back in the rows.
        SignProgram current;
        // Reads ID 1's work file straight from disk to compare with what the second row shows.
        current.LoadProgram(f.WorkFile(1));
        QCOMPARE(w.Preview(1)->Window().Parse().content, current.GetContent(1));
    }

    void noIdSelectedWarns()
    {
        WindowFixture f;
        f.StoreSettings("Q26", kEnglishLanguage, 1, 1);
        // One ID registered and none ticked, in RS-485 mode: Send has no ID to send to.
        f.RegisterIds({1});
        f.Open();
        f.ConnectSign();
        f.Window().Send();
        QVERIFY(Contains(f.MessageTexts(), "No ID selected?"));
        QVERIFY(f.Backend().Reports().empty());
        QVERIFY(!f.Window().WaitDialog());
    }

    void failedJobIsNeverOk()
    {
        WindowFixture f;
        f.OpenConnected("Q26", 2);
        // FailWrite counts from zero, so 1 makes the second report fail.
        f.Backend().FailWrite(1);
        f.Window().Send();
        f.Settle();
        // Status and messages both say the job failed; a failed job never ends with OK!.
        QCOMPARE(f.Window().StatusText(2), QStringLiteral("Send Failure!"));
        QVERIFY(Contains(f.MessageTexts(), "usb write error!\nfake write failure"));
        QVERIFY(Contains(f.MessageTexts(), "Send Failure!"));
    }

    void scanKeepsTheTicksAndReenablesAfterASecond()
    {
        WindowFixture f;
        f.StoreSettings("Q26", kEnglishLanguage, 1);
        f.RegisterIds({2, 4}, {2, 4});
        f.Open();
        f.ConnectSign();
        CLumitagv11Dlg& w = f.Window();
        QCOMPARE(IdItem(w.IdTree(), 2)->checkState(0), Qt::Checked);
        QTest::mouseClick(Control<QPushButton>(w, kMainScan), Qt::LeftButton);
        // A scan runs as a job: the window is busy and Send is off until it ends.
        QVERIFY(!w.Idle());
        QVERIFY(!Control<QPushButton>(w, kMainSendButton)->isEnabled());
        f.Settle();
        QVERIFY(!f.Backend().Reports().empty());
        // No sign answers; the boxes keep showing the IDs a send would use.
        QCOMPARE(IdItem(w.IdTree(), 2)->checkState(0), Qt::Checked);
        // The session's record keeps its tick as well as the tree's box.
        QCOMPARE(f.Session().Ids().records[2].checks & 1u, 1u);
        // Scan stays disabled after the job until the enable timer fires.
        QVERIFY(!Control<QPushButton>(w, kMainScan)->isEnabled());
        QVERIFY(w.TimerFor(CLumitagv11Dlg::kTimerEnableSend).isActive());
        w.OnTimer(CLumitagv11Dlg::kTimerEnableSend);
        QVERIFY(Control<QPushButton>(w, kMainScan)->isEnabled());
        // The job's status text remains after the job ends.
        QCOMPARE(w.StatusText(2), QStringLiteral("OK!"));  // until the next job
        // Rebuilding the list from the records keeps the tick.
        w.FillIdList();
        QCOMPARE(IdItem(w.IdTree(), 2)->checkState(0), Qt::Checked);
    }

    void twoSignsArriveAndLeave()
    {
        WindowFixture f;
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        auto* selector = Control<QComboBox>(w, kMainDeviceSelector);
        // The first sign to arrive becomes the current one.
        f.ConnectSign("/dev/hidraw1");
        QCOMPARE(selector->count(), 1);
        QCOMPARE(f.Session().Link().CurrentPath(), std::string("/dev/hidraw1"));
        // A later arrival is added to the list and becomes current.
        f.ConnectSign("/dev/hidraw2");
        QCOMPARE(selector->count(), 2);
        QCOMPARE(selector->itemText(1), QStringLiteral("Lumitag"));
        QCOMPARE(f.Session().Link().CurrentPath(), std::string("/dev/hidraw2"));
        // A repeated arrival changes nothing.
        w.OnDeviceEvent({HidEvent::Kind::Arrival, "/dev/hidraw2"});
        QCOMPARE(selector->count(), 2);
        // The sign that is not current goes: the current one stays open.
        f.Backend().Unplug("/dev/hidraw1");
        w.OnDeviceEvent({HidEvent::Kind::Removal, "/dev/hidraw1"});
        QCOMPARE(selector->count(), 1);
        QCOMPARE(f.Session().Link().CurrentPath(), std::string("/dev/hidraw2"));
        f.Backend().Unplug("/dev/hidraw2");
        w.OnDeviceEvent({HidEvent::Kind::Removal, "/dev/hidraw2"});
        QCOMPARE(selector->count(), 0);
        QVERIFY(!f.Session().Link().IsConnected());
        // Choosing past the list shows the sign as not connected.
        w.ChooseDevice(0);
        QVERIFY(!f.Session().Link().IsConnected());
    }

    void selectingAnIdLoadsItsProgram()
    {
        WindowFixture f;
        // ID 2 is current and holds the program stored here.
        f.StoreProgram("Q26", 1, 2);
        f.RegisterIds({2, 4});
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        auto* speed = Control<QComboBox>(w, kMainSpeed);
        // Changes the first row's speed on ID 2 before switching away from it.
        speed->setCurrentIndex(7);
        emit speed->activated(7);
        // Selecting ID 4 makes it current and creates its work file, while ID 2's change stays on
        // disk.
        w.IdTree()->setCurrentItem(IdItem(w.IdTree(), 4));
        QCOMPARE(f.Session().Settings().GetNowSelID(), 4);
        QVERIFY(std::filesystem::exists(f.WorkFile(4)));
        QCOMPARE(f.ParamsOnDisk(2).at(SlotField::speed, 0), 7);
        QCOMPARE(w.Preview(0)->Window().Parse().content, f.Session().SlotContent(0));
        // The worker is told the selected ID too, so later jobs address it.
        QCOMPARE(f.Session().Worker().SignId(), 4);
        // The root selects the lowest ID of the list.
        w.IdTree()->setCurrentItem(w.IdTree()->topLevelItem(0));
        QCOMPARE(f.Session().Settings().GetNowSelID(), 2);
    }

    void checkBoxClicksAreSavedOnceASecondLater()
    {
        WindowFixture f;
        f.RegisterIds({2, 4});
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        IdItem(w.IdTree(), 4)->setCheckState(0, Qt::Checked);
        // The session's record changes at once; the save timer is started to write it later.
        QCOMPARE(f.Session().Ids().records[4].checks & 1u, 1u);
        QVERIFY(w.TimerFor(CLumitagv11Dlg::kTimerSaveIds).isActive());
        // The root checks every record, listed or not.
        w.IdTree()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QCOMPARE(IdItem(w.IdTree(), 2)->checkState(0), Qt::Checked);
        QCOMPARE(f.Session().Ids().records[200].checks & 1u, 1u);
        // Fires the save handler instead of waiting for the timer.
        w.OnTimer(CLumitagv11Dlg::kTimerSaveIds);
        GroupStore stored(IdListFilePath(f.Folder()));
        QVERIFY(stored.LoadIdList());
        QCOMPARE(stored.records[200].checks & 1u, 1u);
        // The root's own tick is saved in groupChecks.
        QCOMPARE(stored.groupChecks & 1u, 1u);
    }

    void copyAndPasteAProgramBetweenIds()
    {
        WindowFixture f;
        // ID 4 is current, so a paste into it also has to refresh the rows.
        f.StoreSettings("Q26", kEnglishLanguage, 4);
        f.RegisterIds({2, 4});
        f.WriteProgram(2, "Q26", 5);
        f.WriteProgram(4, "Q26", 1);
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        // Paste before any copy does nothing.
        w.PasteProgram(4);
        QVERIFY(ReadFile(f.WorkFile(2)) != ReadFile(f.WorkFile(4)));
        w.CopyProgram(2);
        w.PasteProgram(4);
        // After copying 2 and pasting into 4, the two work files are byte for byte the same.
        QCOMPARE(ReadFile(f.WorkFile(4)), ReadFile(f.WorkFile(2)));
        // ID 4 is current: its rows show the pasted program.
        QCOMPARE(w.Preview(4)->Window().Parse().content, f.Session().SlotContent(4));
        // ID 2's program has content in slot 4, so the comparison above cannot pass on two empty
        // strings.
        QVERIFY(!w.Preview(4)->Window().Parse().content.empty());
    }

    void deleteRemovesTheCurrentIdFromTheList()
    {
        WindowFixture f;
        f.StoreSettings("Q26", kEnglishLanguage, 4);
        f.RegisterIds({2, 4});
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        w.IdTree()->setCurrentItem(IdItem(w.IdTree(), 4));
        // Delete acts on the current ID, 4, chosen just above.
        QTest::mouseClick(Control<QPushButton>(w, kMainDel), Qt::LeftButton);
        QVERIFY(!IdItem(w.IdTree(), 4));
        QVERIFY(IdItem(w.IdTree(), 2));
        GroupStore stored(IdListFilePath(f.Folder()));
        QVERIFY(stored.LoadIdList());
        // In the saved list the deleted record has no group bits left; ID 2 is untouched.
        QCOMPARE(stored.records[4].groups, 0u);
    }

    void everyLanguageRelabelsWithoutGaps()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenModel("Q26");
        w.show();
        for (const LanguageInfo& language : kLanguages) {
            // Choosing a language stores it in the settings file at once.
            w.ChooseLanguage(language.index);
            QCOMPARE(SettingsStore(SettingsFilePath(f.Folder())).GetLanguage(), language.index);
            const QStringList texts = VisibleTexts(w);
            // The language's pack file name is the failure message, so a gap names the language
            // that has it.
            QVERIFY2(!texts.contains(QString::fromLatin1(kNotFound.data())), language.packFile.data());
            QCOMPARE(w.StatusText(0), QString::fromStdString(ModelStatusText("Q26", language.index)));
            // Only indices 13 and 14 switch the application to right-to-left.
            const bool rtl = language.index == 13 || language.index == 14;
            QCOMPARE(QApplication::layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
            // The sign preview keeps left-to-right in every language.
            QCOMPARE(w.Preview(0)->layoutDirection(), Qt::LeftToRight);
            // Emitting aboutToShow makes the menu update its check marks as it would before
            // opening.
            emit w.LanguageMenu()->aboutToShow();
            for (QAction* item : w.LanguageMenu()->actions())
                QCOMPARE(item->isChecked(), item->data().toInt() == language.menuCommand);
        }
        // Back in English the texts read as the other tests expect.
        w.ChooseLanguage(kEnglishLanguage);
        QCOMPARE(Control<QPushButton>(w, kMainSendButton)->text(), QStringLiteral("Send"));
        QCOMPARE(Control<QPushButton>(w, kMainSendButton)->toolTip(), QStringLiteral("Send"));
        QCOMPARE(w.Action(kMainFileExit)->text(), QStringLiteral("Exit(&E)"));
    }

    void exitAsksAndEscapeDoesNot()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenProgram("Q26", 1);
        w.show();
        // A question answered no keeps the window open.
        f.Reporter().SetAnswer(false);
        w.Action(kMainFileExit)->trigger();
        QVERIFY(w.isVisible());
        QVERIFY(Contains(f.MessageTexts(), "Exit？"));
        // Escape closes at once. Every change was stored when it was made,
        // so closing writes nothing (it would put back what another process
        // stored meanwhile).
        auto* speed = Control<QComboBox>(w, kMainSpeed);
        speed->setCurrentIndex(5);
        emit speed->activated(5);
        // Snapshot taken after the change was stored, so the later comparison shows closing wrote
        // nothing more.
        const auto stored = ReadFile(f.WorkFile(1));
        const auto questions = f.MessageTexts().size();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        // Escape closes without asking: no message or question is added.
        QCOMPARE(f.MessageTexts().size(), questions);
        QCOMPARE(f.ParamsOnDisk(1).at(SlotField::speed, 0), 5);
        QCOMPARE(ReadFile(f.WorkFile(1)), stored);
    }

    void checkTimeReportsAfterItsDelay()
    {
        WindowFixture f;
        f.StoreSettings("Q26", 1, 1);  // Simplified Chinese
        f.Open();
        CLumitagv11Dlg& w = f.Window();
        // Without a sign nothing is written and nothing is reported.
        QTest::mouseClick(Control<QPushButton>(w, kMainCheckTime), Qt::LeftButton);
        // Without a sign no clock frame is written, so the report timer is not started.
        QVERIFY(!w.TimerFor(CLumitagv11Dlg::kTimerClock).isActive());
        f.ConnectSign();
        QTest::mouseClick(Control<QPushButton>(w, kMainCheckTime), Qt::LeftButton);
        QVERIFY(!f.Backend().Reports().empty());
        QVERIFY(w.TimerFor(CLumitagv11Dlg::kTimerClock).isActive());
        // Fires the timer's handler directly; the success message appears in the stored language.
        w.OnTimer(CLumitagv11Dlg::kTimerClock);
        QVERIFY(Contains(f.MessageTexts(), "时间校对成功!"));
        // A clock frame that cannot be written starts no report.
        f.Backend().FailWrite(static_cast<int>(f.Backend().WriteCount()));
        // The toolbar action takes the same path as the button; with the write failing, no report
        // is scheduled.
        w.Action(kMainToolCheckTime)->trigger();
        QVERIFY(!w.TimerFor(CLumitagv11Dlg::kTimerClock).isActive());
    }

    void writeToFileThatCannotBeWritten()
    {
        WindowFixture f;
        f.OpenModel("Q26");
        // The missing folder is never created, so the file cannot be opened.
        const std::string path = (f.Folder() / "missing" / "out.bin").string();
        f.Window().SetDialogHooks({.chooseOutputFile = [&]() -> std::optional<QString> {
            return QString::fromStdString(path);
        }});
        f.Window().WriteToFile();
        // The failure leaves the window idle; no job is started.
        QVERIFY(f.Window().Idle());
        QVERIFY(Contains(f.MessageTexts(),
                         "Errcode=2,Can't write to file:\n" + path + "\nProbaby it is write protected."));
    }

    void imageEditorThatCannotStart()
    {
        WindowFixture f;
        f.Open();
        QString started;
        // The hook stands in for starting a detached program; returning false makes the start
        // fail.
        f.Window().SetDialogHooks({.startDetached = [&](const QString& program, const QStringList&, const QString&) {
            started = program;
            return false;
        }});
        QTest::mouseClick(Control<QPushButton>(f.Window(), kMainBmpEditor), Qt::LeftButton);
        // The window looks for the image editor under Tools in the program folder.
        QVERIFY(started.endsWith(QStringLiteral("/Tools/imagedit")));
        QVERIFY(Contains(f.MessageTexts(), "Can't execute image editor program!"));
    }

private:
    // Only used by init to apply English before each test.
    RecordingReporter reporter_;
};

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
