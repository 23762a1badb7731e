// How the desktop program starts: the project named on its command line,
// and the window coming back where it was closed, on a screen that is there.

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <fstream>
#include <QTest>

#include "app/StartupArguments.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "model/IniFile.h"
#include "tests/app/AppTestSupport.h"
#include "ui/ControlNumbers.h"

using namespace lumitag;
using namespace lumitag::app;
using namespace lumitag::app::testing;
using namespace lumitag::ui::control;

namespace {

// Unwraps the variant that ParseStartupArguments returns: it holds either the parsed arguments or
// a QString message, and a message aborts the test with that text.
StartupArguments Parsed(const QStringList& arguments)
{
    const auto parsed = ParseStartupArguments(arguments);
    if (!std::holds_alternative<StartupArguments>(parsed)) qFatal("not parsed: %s", qPrintable(std::get<QString>(parsed)));
    return std::get<StartupArguments>(parsed);
}

// Writes a program of `rows` rows for model Q26 as work file 9, then copies it to `name` in the
// fixture's folder. The project on disk therefore carries work file 9's parameters, which later
// checks compare with work file 1.
std::filesystem::path MakeProject(WindowFixture& f, const std::string& name, int rows)
{
    f.WriteProgram(9, "Q26", rows);
    const auto project = f.Folder() / name;
    std::filesystem::copy_file(f.WorkFile(9), project);
    return project;
}

// Only the `values` member is compared.
bool SameParams(const SlotParamTable& a, const SlotParamTable& b) { return a.values == b.values; }

// The primary screen's available area, without space kept for panels. It is used to size the
// window and to check that a restored window lies on a screen.
QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init() { lumitag::ApplyLanguage(kEnglishLanguage, reporter_); }

    void argumentsNameTheFolderAndTheProject()
    {
        const QString here = QDir::currentPath();
        // An empty home or project means none was given. A relative project path resolves against
        // the current folder, and an absolute one is kept as is. `--home` takes its value as the
        // next argument or after `=`, on either side of the project. `--` ends the options, so
        // `--odd.led` is read as a file name.
        struct Case {
            QStringList arguments;
            QString home, project;
        } cases[] = {
            {{"lumitag"}, "", ""},
            {{"lumitag", "shop.led"}, "", here + "/shop.led"},
            {{"lumitag", "/tmp/a b.led"}, "", "/tmp/a b.led"},
            {{"lumitag", "--home", "/h", "x.led"}, "/h", here + "/x.led"},
            {{"lumitag", "x.led", "--home=/h"}, "/h", here + "/x.led"},
            {{"lumitag", "--", "--odd.led"}, "", here + "/--odd.led"},
        };
        for (const Case& c : cases) {
            const StartupArguments parsed = Parsed(c.arguments);
            QCOMPARE(QString::fromStdString(parsed.home.string()), c.home);
            QCOMPARE(QString::fromStdString(parsed.project.string()), c.project);
        }
        // An unknown option, a second project, or `--home` with no value each give a QString
        // message instead of arguments.
        for (const QStringList& bad : {QStringList{"lumitag", "--nosuch"}, QStringList{"lumitag", "a.led", "b.led"},
                                       QStringList{"lumitag", "--home"}})
            QVERIFY2(std::holds_alternative<QString>(ParseStartupArguments(bad)), qPrintable(bad.join(' ')));
    }

    // FILE.led opens as File > Open opens it.
    void theProjectOnTheCommandLineOpens()
    {
        WindowFixture f;
        f.OpenModel("Q26");
        const auto shop = MakeProject(f, "shop.led", 3);
        ApplyStartupArguments(f.Window(), Parsed({"lumitag", QString::fromStdString(shop.string())}));
        // Work file 1 holds the open program, so equal parameters mean the project's program
        // replaced it.
        QVERIFY(SameParams(f.ParamsOnDisk(1), f.ParamsOnDisk(9)));
        SignProgram project;
        QVERIFY(project.LoadProgram(shop));
        for (int slot : {0, 2}) QCOMPARE(f.Session().SlotContent(slot), project.GetContent(slot));
        // The title gains an em dash and the project's file name.
        QVERIFY(f.Window().windowTitle().endsWith(QStringLiteral(" \u2014 shop.led")));
    }

    // A missing or damaged file gives the message Open gives; the window
    // stays with the program it had.
    void aBadProjectGivesOpensMessageAndTheProgramGoesOn()
    {
        // With `missing` set, bad.led is never created; otherwise it exists but holds text that is
        // not a program.
        for (const bool missing : {true, false}) {
            WindowFixture f;
            f.OpenProgram("Q26", 2);
            const auto bad = f.Folder() / "bad.led";
            if (!missing) std::ofstream(bad) << "not a program";
            const auto before = f.ParamsOnDisk(1);
            const QString path = QString::fromStdString(bad.string());
            ApplyStartupArguments(f.Window(), Parsed({"lumitag", path}));
            const std::vector<std::string> fromArgument = f.MessageTexts();
            QCOMPARE(fromArgument.size(), std::size_t{1});
            // The hook hands File > Open the same path, so both routes read the same bad file and
            // must show the same text.
            f.Window().SetDialogHooks({.chooseProjectToOpen = [path]() -> std::optional<QString> { return path; }});
            f.Window().Action(kMainFileOpen)->trigger();
            QCOMPARE(f.MessageTexts().size(), std::size_t{2});
            QCOMPARE(f.MessageTexts().back(), fromArgument.front());
            QVERIFY(SameParams(f.ParamsOnDisk(1), before));
            // The title carries no project name, so the window kept the program it had.
            QCOMPARE(f.Window().windowTitle(), QStringLiteral("Lumitag Rirazed V9.92"));
        }
    }

    // Closed at one place, the window opens there again (and maximised when
    // it was); the settings keep it.
    void theWindowComesBackWhereItWasClosed()
    {
        WindowFixture f;
        f.StoreSettings("Q26", kEnglishLanguage, 1);
        // Placement is stored and restored only when this option is set before Open.
        f.Options().rememberPlacement = true;
        f.Open();
        // A size the layout allows, a little apart from the screen's corner.
        const QSize size = (f.Window().minimumSizeHint() + QSize(6, 8)).boundedTo(Screen().size() - QSize(12, 14));
        const QRect placed(Screen().topLeft() + QPoint(5, 7), size);
        f.Window().setGeometry(placed);
        f.Window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.Window()));
        f.Window().close();
        CIniFile settings(f.Folder() / "WorkData" / "System.set");
        QVERIFY(settings.Load());
        // Stored as x, y, width, height and a trailing maximised flag, 0 here.
        QCOMPARE(QString::fromStdString(settings.GetString("Window", "Geometry")),
                 QStringLiteral("%1,%2,%3,%4,0").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height()));

        f.Open();  // the next run
        QCOMPARE(f.Window().geometry(), placed);
        QVERIFY(!f.Window().isMaximized());

        // A position far off any screen with the maximised flag 1: the restored window must be
        // moved onto the screen, keep its size and come back maximised.
        settings.PutString("Window", "Geometry",
                           QStringLiteral("5000,4000,%1,%2,1").arg(size.width()).arg(size.height()).toStdString());
        QVERIFY(settings.Save());
        f.Open();
        QVERIFY(Screen().contains(f.Window().geometry()));
        QCOMPARE(f.Window().geometry().size(), size);
        QVERIFY(f.Window().windowState() & Qt::WindowMaximized);
    }

    // Test windows and other front ends that do not ask for it leave the
    // settings alone.
    void withoutTheOptionNothingIsStoredOrRestored()
    {
        WindowFixture f;
        f.OpenModel("Q26");
        f.Window().show();
        f.Window().close();
        CIniFile settings(f.Folder() / "WorkData" / "System.set");
        QVERIFY(settings.Load());
        // An empty string shows that no geometry was written on close.
        QCOMPARE(settings.GetString("Window", "Geometry"), std::string());
    }

private:
    RecordingReporter reporter_;
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
