// lumitag: the desktop program.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <filesystem>

#include "app/Boxes.h"
#include "app/CLumitagv11Dlg.h"
#include "app/ProgramHooks.h"
#include "app/Usage.h"
#include "config/LumitagConfig.h"
#include "model/StartupCheck.h"
#include "service/ProgramHome.h"
#include "service/Session.h"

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

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Programs Lumitag LED signs over USB."));
    parser.addHelpOption();
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Use DIR as the program folder (Data/, WorkData/, Image/)."),
                                  QStringLiteral("DIR"));
    parser.addOption(home);
    parser.process(app);
    // A build tree or --home is one folder; an installed program reads its
    // shared data and writes into the user's data folder.
    const std::filesystem::path homeFolder = parser.isSet(home) ? parser.value(home).toStdString() : std::string();
    if (const lumitag::service::Status used = lumitag::service::UseProgramHome(homeFolder); !used) {
        std::fprintf(stderr, "lumitag: %s\n", used.message().c_str());
        return 2;
    }
    // The start-up of the program this one follows installed and registered a
    // serial-port control at this point. Nothing ever used it and this
    // platform has no counterpart, so that step is left out.

    lumitag::app::MessageBoxReporter boxes;
    lumitag::service::Session session(boxes);  // hidapi, real time
    lumitag::app::CLumitagv11Dlg window(session, {});
    window.SetDialogHooks(lumitag::app::ProgramDialogHooks(session, &window));
    window.show();
    return app.exec();
}
