// lumitag: the desktop program.

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <variant>

#include "app/CLumitagv11Dlg.h"
#include "app/ProgramHooks.h"
#include "app/StartupArguments.h"
#include "app/Usage.h"
#include "config/LumitagConfig.h"
#include "model/StartupCheck.h"
#include "service/ProgramHome.h"
#include "service/Session.h"
#include "ui/MessageBoxReporter.h"

int main(int argc, char* argv[])
{
    // Answered before QApplication, which needs a display.
    if (const auto exitCode = lumitag::AnswerBeforeStart({"lumitag", lumitag::app::kUsage}, argc, argv))
        return *exitCode;
    // Ties the window to its desktop entry (Wayland app id, taskbars).
    QGuiApplication::setDesktopFileName(QString::fromUtf8(lumitag::config::kAppId));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumitag"));
    QApplication::setApplicationVersion(QStringLiteral(LUMITAG_VERSION));

    const auto parsed = lumitag::app::ParseStartupArguments(QCoreApplication::arguments());
    if (const QString* error = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "lumitag: %s\n%s", qPrintable(*error), lumitag::app::kUsage.data());
        return 2;
    }
    const auto& arguments = std::get<lumitag::app::StartupArguments>(parsed);
    // A build tree or --home is one folder; an installed program reads its
    // shared data and writes into the user's data folder.
    const auto folders = lumitag::service::ProgramHomeFolders(arguments.home);
    if (!folders) {
        std::fprintf(stderr, "lumitag: %s\n", folders.message().c_str());
        return 2;
    }
    // The start-up of the program this one follows installed and registered a
    // serial-port control at this point. Nothing ever used it and this
    // platform has no counterpart, so that step is left out.

    lumitag::ui::MessageBoxReporter boxes;
    lumitag::service::SessionOptions options;  // hidapi, real time
    options.folders = *folders;
    lumitag::service::Session session(boxes, options);
    lumitag::app::CLumitagv11Dlg window(session, {}, {.rememberPlacement = true});
    window.SetDialogHooks(lumitag::app::ProgramDialogHooks(session, &window));
    window.show();
    lumitag::app::ApplyStartupArguments(window, arguments);
    return app.exec();
}
