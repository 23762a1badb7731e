/*
 * Builds a throw-away program folder holding a Q26 sample program and a few grouped IDs. It then
 * starts a session on a fake HID backend and a virtual clock, and hands each window of the program
 * to the visitor with its PNG path. The order is: the main window twice (normal, then enlarged),
 * its first and last menus, the about and progress dialogs, the programming station after one
 * send, the ID dialogs, the editors, and finally the picture editor with its import dialog. Every
 * visit runs even after an earlier one failed.
 */
#include "app/screens/AllWindows.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>

#include "app/AboutDialog.h"
#include "app/CLumitagv11Dlg.h"
#include "app/CWaitDlg.h"
#include "app/StationWindow.h"
#include "app/screens/IdScreens.h"
#include "app/screens/SampleProgram.h"
#include "editors/screens/EditorScreens.h"
#include "imagedit/ImageEditorWindow.h"
#include "imagedit/ImportDialog.h"
#include "imagedit/SamplePicture.h"
#include "l10n/InlineTexts.h"
#include "l10n/LanguageCatalogue.h"
#include "link/FakeHidBackend.h"
#include "model/FileAccess.h"
#include "model/ProgramFolder.h"
#include "model/WorkFiles.h"
#include "service/Session.h"

namespace lumitag::app {

// Compares the code, ignoring case, with each kLanguages entry's packFile, so "DE" and "de" give
// the same index. It returns 0 when nothing matches, which main treats as an unknown language.
int LanguageOfCode(const QString& code)
{
    for (const LanguageInfo& language : kLanguages)
        if (code.compare(QString::fromUtf8(language.packFile.data(), static_cast<qsizetype>(language.packFile.size())),
                         Qt::CaseInsensitive) == 0)
            return language.index;
    return 0;
}

bool VisitAllWindows(int language, const QDir& out, const WindowVisitor& visit)
{
    // A throw-away program folder that borrows the built Data/ folder.
    QTemporaryDir home;
    const std::filesystem::path folder = home.path().toStdString();
    // Errors are collected in ec and never checked, so the visits go ahead whatever these three
    // calls did.
    std::error_code ec;
    std::filesystem::create_directory_symlink(ExecutableFolder() / "Data", folder / "Data", ec);
    std::filesystem::create_directories(folder / "WorkData", ec);

    FakeHidBackend backend;
    backend.Plug("/dev/hidraw-sample");
    VirtualClock clock;
    RecordingReporter reporter;
    const std::string model = "Q26";
    {
        SettingsStore settings(SettingsFilePath(folder));
        settings.SetLedType(model);
        settings.SetLanguage(language);
        settings.SetNowSelID(1);
        GroupStore groups(IdListFilePath(folder));
        // IDs 1, 2, 3 and 7 go into group 1. ID 1 is named "Shop" and the others "Sign 2", "Sign
        // 3" and "Sign 7"; records are indexed by the ID itself.
        for (int id : {1, 2, 3, 7}) {
            groups.records[static_cast<std::size_t>(id)].groups = 1;
            groups.records[static_cast<std::size_t>(id)].name = id == 1 ? "Shop" : "Sign " + std::to_string(id);
        }
        groups.records[3].checks = 1;
        groups.SaveIdList();
        SignProgram program;
        program.LoadProgram(EnsureWorkFile(folder, 1, true, model));
        WriteSampleProgram(program, FindModel(model)->rows, 8);
    }

    service::SessionOptions options;
    options.backend = &backend;
    options.sleeper = &clock;
    options.programFolder = folder;
    service::Session session(reporter, options);
    CLumitagv11Dlg window(session, {}, WindowOptions{false, false});
    // Both timer handlers are called directly, first-device before fill-IDs, so the window is
    // filled before the first grab without waiting on real timers.
    window.OnTimer(CLumitagv11Dlg::kTimerFirstDevice);
    window.OnTimer(CLumitagv11Dlg::kTimerFillIds);
    bool ok = visit(&window, out.filePath(QStringLiteral("main-window.png")));
    // Made larger, the rows and headings stay at the top and the previews widen.
    window.resize(window.size() * 3 / 2);
    QApplication::processEvents();
    // Each visit is evaluated before being and-ed with ok, so a failure never skips the visits
    // after it.
    ok = visit(&window, out.filePath(QStringLiteral("main-window-large.png"))) && ok;
    // The File and Help menus (first and last) as they drop down.
    const QList<QAction*> menus = window.menuBar()->actions();
    // Positions 0 and size-1 pick the first and last menu-bar entries; with a single entry both
    // name the same menu.
    for (const qsizetype position : {qsizetype{0}, menus.size() - 1}) {
        QMenu* menu = menus.at(position)->menu();
        // The menu pops up at the window's top-left corner and is hidden again before the next one
        // opens.
        menu->popup(window.mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        ok = visit(menu, out.filePath(position == 0 ? QStringLiteral("menu-file.png") : QStringLiteral("menu-help.png"))) && ok;
        menu->hide();
    }

    CAboutDlg about(&window);
    ok = visit(&about, out.filePath(QStringLiteral("about.png"))) && ok;
    auto* wait = new CWaitDlg(&window);
    // Range 3 with position 1 puts the bar part-way.
    wait->SetRange(3);
    wait->SetPosition(1);
    wait->SetText(QString::fromStdString(MultiSendText(language, 7, 3, 2)));
    ok = visit(wait, out.filePath(QStringLiteral("progress.png"))) && ok;
    wait->close();
    {
        // The programming station part-way through a list: one badge done.
        const std::string guests = "Ann Lee,Host\nBo Chen,Guide\nCleo Diaz,Chef\nDara Noor,Guest\n";
        const std::filesystem::path list = folder / "guests.csv";
        // Four name,role lines are written as raw bytes into guests.csv inside the throw-away
        // folder.
        WriteFileAtomically(list, {reinterpret_cast<const std::uint8_t*>(guests.data()), guests.size()});
        auto* station = new StationWindow(session, &window);
        station->OpenList(QString::fromStdString(list.string()));
        // The click is sent as to a user's press. Worker().Wait() then blocks until the send job
        // on the fake link ends, and processEvents delivers its results to the window before the
        // grab.
        QMetaObject::invokeMethod(station->findChild<QPushButton*>(QStringLiteral("stationSend")), "click");
        session.Worker().Wait();
        QCoreApplication::processEvents();
        ok = visit(station, out.filePath(QStringLiteral("station.png"))) && ok;
        station->close();
    }
    {
        // Each dialog is destroyed at the end of its loop step and IdScreens at the end of the
        // block, so no dialog outlives it.
        IdScreens idScreens;
        for (const QString& name : IdScreens::Names()) {
            const auto dialog = idScreens.Make(name);
            ok = visit(dialog.get(), out.filePath(name + QStringLiteral(".png"))) && ok;
        }
    }
    ok = editors::SaveEditorScreens(out, visit) && ok;

    // The picture editor of Tools/ (imagedit) at the sample model's rows and colours.
    imagedit::ImageEditorWindow pictureEditor(PictureFormatOfModel(model), reporter);
    imagedit::ShowSamplePicture(pictureEditor);
    ok = visit(&pictureEditor, out.filePath(QStringLiteral("imagedit.png"))) && ok;
    // The import dialog opens on a 90 by 60 sample photo as a child of the picture editor.
    imagedit::ImportDialog pictureImport(imagedit::SamplePhoto({90, 60}), PictureFormatOfModel(model), &pictureEditor);
    ok = visit(&pictureImport, out.filePath(QStringLiteral("imagedit-import.png"))) && ok;
    return ok;
}

}  // namespace lumitag::app
