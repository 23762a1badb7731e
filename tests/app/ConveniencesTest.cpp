// What a desktop user expects of the main window beyond its own commands:
// the usual keys, Save As, the recent projects, a title that names the
// project, and files dropped on the window.

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <fstream>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include "ui/SignPreview.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "tests/app/AppTestSupport.h"
#include "ui/ControlNumbers.h"

using namespace lumitag;
using namespace lumitag::app;
using namespace lumitag::app::testing;
using namespace lumitag::ui::control;

namespace {

// Commands of the menu bar, by the numbers the window gives them.
constexpr int kNew = 57600, kOpen = 57601, kSave = 57603, kSaveAs = 32776, kExit = 32786, kSend = 32837,
              kUserGuide = 32901;
const QString kProduct = QStringLiteral("Lumitag Rirazed V9.92");

// A project file with `rows` filled rows, written as another ID's program.
std::filesystem::path MakeProject(WindowFixture& f, const std::string& name, int rows)
{
    f.WriteProgram(9, "Q26", rows);
    const auto project = f.Folder() / name;
    std::filesystem::copy_file(f.WorkFile(9), project, std::filesystem::copy_options::overwrite_existing);
    return project;
}

// Counts the file choosers and answers them with the paths given.
struct Choosers {
    int opened = 0;
    int saved = 0;
    QString openAnswer;
    QString saveAnswer;
    DialogHooks Hooks()
    {
        return {.chooseProjectToOpen = [this]() -> std::optional<QString> {
                    ++opened;
                    return openAnswer.isEmpty() ? std::nullopt : std::optional(openAnswer);
                },
                .chooseProjectToSave = [this]() -> std::optional<QString> {
                    ++saved;
                    return saveAnswer.isEmpty() ? std::nullopt : std::optional(saveAnswer);
                }};
    }
};

bool SameParams(const SlotParamTable& a, const SlotParamTable& b) { return a.values == b.values; }

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QMenu* FileMenu(CLumitagv11Dlg& w) { return w.menuBar()->actions().at(0)->menu(); }

// The File menu's submenu of recent projects, as it shows when opened.
QMenu* RecentMenu(CLumitagv11Dlg& w)
{
    for (QAction* action : FileMenu(w)->actions()) {
        if (QMenu* sub = action->menu()) {
            emit sub->aboutToShow();
            return sub;
        }
    }
    return nullptr;
}

QStringList Entries(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    return texts;
}

void Drop(CLumitagv11Dlg& w, const QList<QUrl>& urls, QPoint at)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
}

QPoint RowCentre(CLumitagv11Dlg& w, int slot)
{
    ui::SignPreview* preview = w.Preview(slot);
    return preview->mapTo(&w, preview->rect().center());
}

}  // namespace

class ConveniencesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { lumitag::ApplyLanguage(kEnglishLanguage, reporter_); }

    // Each key reaches its command through the menu bar's action (the
    // commands run: Exit closes the window, F1 opens the guide; both are
    // put back before the next key).
    void usualKeysTriggerTheirCommands()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenModel("Q26");
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const struct {
            int command;
            QKeyCombination key;
        } cases[] = {
            {kNew, Qt::CTRL | Qt::Key_N},       {kOpen, Qt::CTRL | Qt::Key_O},
            {kSave, Qt::CTRL | Qt::Key_S},      {kSaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S},
            {kExit, Qt::CTRL | Qt::Key_Q},      {kSend, Qt::CTRL | Qt::Key_Return},
            {kSend, Qt::CTRL | Qt::Key_Enter},  {kUserGuide, QKeyCombination(Qt::Key_F1)},
        };
        for (const auto& c : cases) {
            QAction* action = w.Action(c.command);
            QVERIFY2(action, qPrintable(QString::number(c.command)));
            QSignalSpy triggered(action, &QAction::triggered);
            QTest::keyClick(&w, c.key.key(), c.key.keyboardModifiers());
            QVERIFY2(triggered.count() == 1, qPrintable(QKeySequence(c.key).toString()));
            f.Settle();
            QApplication::processEvents();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &w) top->hide();
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }
    }

    // F1 shows the README's sections for users.
    void f1ShowsTheUserGuide()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenModel("Q26");
        QAction* guide = w.Action(kUserGuide);
        QVERIFY(guide);
        QCOMPARE(guide->shortcut(), QKeySequence(Qt::Key_F1));
        guide->trigger();
        QTextBrowser* browser = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !browser) browser = top->findChild<QTextBrowser*>();
        QVERIFY(browser);
        const QString text = browser->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("Desktop program")));
        QVERIFY(text.contains(QStringLiteral("Command line")));
        QVERIFY(!text.contains(QStringLiteral("Quick start")));  // the build notes stay out
        browser->window()->close();
    }

    // Save writes the project opened without asking again; Save As asks; the
    // title names the file, and the recent list holds both, newest first.
    void saveAsTitleAndRecentList()
    {
        WindowFixture f;
        f.OpenProgram("Q26", 1);
        const auto shop = MakeProject(f, "shop.led", 3);
        const auto copy = f.Folder() / "copy.led";
        Choosers choosers;
        choosers.openAnswer = Path(shop);
        CLumitagv11Dlg& w = f.Window();
        w.SetDialogHooks(choosers.Hooks());
        QCOMPARE(w.windowTitle(), kProduct);

        QVERIFY(w.Action(kOpen));
        w.Action(kOpen)->trigger();
        QCOMPARE(w.windowTitle(), kProduct + QStringLiteral(" \u2014 shop.led"));
        QVERIFY(SameParams(f.ParamsOnDisk(1), f.ParamsOnDisk(9)));

        // A row changed, then Save: written to shop.led, no chooser.
        QTest::mouseClick(Control<QCheckBox>(w, kMainBlink), Qt::LeftButton);
        QVERIFY(w.Action(kSave));
        w.Action(kSave)->trigger();
        QCOMPARE(choosers.saved, 0);
        SignProgram saved;
        QVERIFY(saved.LoadProgram(shop));
        QVERIFY(SameParams(saved.Params(), f.ParamsOnDisk(1)));

        choosers.saveAnswer = Path(copy);
        QVERIFY(w.Action(kSaveAs));
        w.Action(kSaveAs)->trigger();
        QCOMPARE(choosers.saved, 1);
        QVERIFY(std::filesystem::exists(copy));
        QCOMPARE(w.windowTitle(), kProduct + QStringLiteral(" \u2014 copy.led"));

        QMenu* recent = RecentMenu(w);
        QVERIFY(recent);
        QCOMPARE(Entries(recent), (QStringList{QStringLiteral("&1 copy.led"), QStringLiteral("&2 shop.led")}));
        QCOMPARE(recent->actions().at(1)->toolTip(), Path(shop));

        // New makes a program that is no file's: the title drops the name.
        w.Action(kNew)->trigger();
        QCOMPARE(w.windowTitle(), kProduct);
        // A recent entry opens its project as Open does.
        RecentMenu(w)->actions().at(1)->trigger();
        QCOMPARE(w.windowTitle(), kProduct + QStringLiteral(" \u2014 shop.led"));
        QVERIFY(SameParams(f.ParamsOnDisk(1), saved.Params()));
        QCOMPARE(Entries(RecentMenu(w)).first(), QStringLiteral("&1 shop.led"));
    }

    // Without a project Save asks where, as it always has; a project that has
    // gone since leaves the recent list after the message Open gives.
    void saveWithoutProjectAsksAndAGoneProjectLeavesTheList()
    {
        WindowFixture f;
        f.OpenModel("Q26");
        const auto gone = MakeProject(f, "gone.led", 2);
        Choosers choosers;
        choosers.saveAnswer = Path(f.Folder() / "first.led");
        CLumitagv11Dlg& w = f.Window();
        w.SetDialogHooks(choosers.Hooks());
        QVERIFY(w.Action(kSave));
        w.Action(kSave)->trigger();
        QCOMPARE(choosers.saved, 1);
        QCOMPARE(w.windowTitle(), kProduct + QStringLiteral(" \u2014 first.led"));

        choosers.openAnswer = Path(gone);
        w.Action(kOpen)->trigger();
        std::filesystem::remove(gone);
        QMenu* recent = RecentMenu(w);
        QVERIFY(recent);
        QCOMPARE(recent->actions().size(), 2);
        const std::size_t before = f.MessageTexts().size();
        recent->actions().at(0)->trigger();
        QCOMPARE(f.MessageTexts().size(), before + 1);  // one message, as Open gives
        QCOMPARE(Entries(RecentMenu(w)), QStringList{QStringLiteral("&1 first.led")});
    }

    // Another ID shows another program: the title names no project then.
    void anotherIdDropsTheProjectFromTheTitle()
    {
        WindowFixture f;
        f.StoreSettings("Q26", kEnglishLanguage, 1);
        f.RegisterIds({1, 2});
        f.Open();
        Choosers choosers;
        choosers.openAnswer = Path(MakeProject(f, "shop.led", 2));
        CLumitagv11Dlg& w = f.Window();
        w.SetDialogHooks(choosers.Hooks());
        w.Action(kOpen)->trigger();
        QCOMPARE(w.windowTitle(), kProduct + QStringLiteral(" \u2014 shop.led"));
        w.IdTree()->setCurrentItem(IdItem(w.IdTree(), 2));
        QCOMPARE(f.Session().CurrentId(), 2);
        QCOMPARE(w.windowTitle(), kProduct);
    }

    // A project dropped on the window opens as with File > Open.
    void droppedProjectOpens()
    {
        WindowFixture f;
        f.OpenModel("Q26");
        const auto shop = MakeProject(f, "shop.led", 3);
        CLumitagv11Dlg& w = f.Window();
        QVERIFY(w.acceptDrops());
        Drop(w, {QUrl::fromLocalFile(Path(shop))}, QPoint(5, 5));
        QVERIFY(SameParams(f.ParamsOnDisk(1), f.ParamsOnDisk(9)));
        QCOMPARE(w.windowTitle(), kProduct + QStringLiteral(" \u2014 shop.led"));
    }

    // Pictures dropped on a row make it an image row with those pictures;
    // anything else dropped there changes nothing.
    void droppedPicturesMakeTheRowAnImageRow()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenProgram("Q26", 3);
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const auto a = f.Folder() / "a.png", b = f.Folder() / "b.bmp", text = f.Folder() / "notes.txt";
        QVERIFY(picture.save(Path(a)));
        QVERIFY(picture.save(Path(b)));
        { std::ofstream(text) << "hello"; }
        const auto before = f.ParamsOnDisk(1);

        Drop(w, {QUrl::fromLocalFile(Path(text))}, RowCentre(w, 2));
        QVERIFY(SameParams(f.ParamsOnDisk(1), before));

        Drop(w, {QUrl::fromLocalFile(Path(a)), QUrl::fromLocalFile(Path(b))}, RowCentre(w, 2));
        const SlotParamTable after = f.ParamsOnDisk(1);
        QCOMPARE(after.at(SlotField::kind, 2), 2);
        QCOMPARE(f.Session().SlotContent(2), a.string() + ";" + b.string() + ";");
        for (int slot : {0, 1, 3}) QCOMPARE(after.at(SlotField::kind, slot), before.at(SlotField::kind, slot));
        QCOMPARE(Control<QToolButton>(w, kMainEditButton + 2)->text(), QStringLiteral("Image"));
    }

    // Made larger, the window keeps the headings on the first row and the
    // rows together at the top; the width goes to the previews; the status
    // bar stays whole. Models with fewer rows (hidden rows) alike.
    void layoutKeepsRowsAtTheTopAndTheStatusBarWhole()
    {
        for (const char* model : {"Q26", "Q01"}) {
            WindowFixture f;
            CLumitagv11Dlg& w = f.OpenProgram(model, 3);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.resize(w.sizeHint());  // as the program opens it
            QApplication::processEvents();
            const QSize small = w.size();
            const int previewWidth = w.Preview(0)->width();
            w.resize(small.width() + 400, small.height() + 300);
            QApplication::processEvents();
            const QString what = QString::fromLatin1(model);

            const auto top = [&](QWidget* widget) { return widget->mapTo(&w, QPoint(0, 0)).y(); };
            QWidget* modelBar = Control<QWidget>(w, kMainModelSelector);
            const int barBottom = top(modelBar) + modelBar->height();
            QWidget* heading = Control<QWidget>(w, kMainHeadPreview);
            const int headingBottom = top(heading) + heading->height();
            // The headings stay just below the bar above them, the first row just below them.
            // (The heading's label itself must not grow: its text would float
            // in the middle of it.)
            QVERIFY2(top(heading) - barBottom <= 30 && heading->height() <= heading->sizeHint().height() + 4,
                     qPrintable(QStringLiteral("%1: headings at %2 + %3, bar ends at %4")
                                    .arg(what).arg(top(heading)).arg(heading->height()).arg(barBottom)));
            QVERIFY2(top(w.Preview(0)) - headingBottom <= 8, qPrintable(what));
            int shown = 0;
            for (int slot = 1; slot < kSlotCount; ++slot) {
                if (!w.Preview(slot)->isVisible()) continue;
                ++shown;
                const int gap = top(w.Preview(slot)) - (top(w.Preview(slot - 1)) + w.Preview(slot - 1)->height());
                QVERIFY2(gap <= 8, qPrintable(QStringLiteral("%1 row %2: gap %3").arg(what).arg(slot).arg(gap)));
            }
            QVERIFY(shown > 0);
            QVERIFY2(w.Preview(0)->width() >= previewWidth + 350,
                     qPrintable(QStringLiteral("%1: preview %2 -> %3").arg(what).arg(previewWidth).arg(w.Preview(0)->width())));

            // The status bar and each of its panes lie wholly inside the window.
            const QRect inside = w.rect();
            QStatusBar* bar = w.statusBar();
            QVERIFY(inside.contains(QRect(bar->mapTo(&w, QPoint(0, 0)), bar->size())));
            for (QLabel* pane : bar->findChildren<QLabel*>()) {
                const QRect area(pane->mapTo(&w, QPoint(0, 0)), pane->size());
                QVERIFY2(inside.contains(area), qPrintable(what));
                QVERIFY2(pane->height() >= pane->sizeHint().height(), qPrintable(what));
            }
        }
    }

private:
    RecordingReporter reporter_;
};

QTEST_MAIN(ConveniencesTest)
#include "ConveniencesTest.moc"

