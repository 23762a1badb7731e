/*
 * Reads the command line into either a StartupArguments or a text for stderr, and opens the named
 * project once the window exists.
 */
#include "app/StartupArguments.h"

#include <QCommandLineParser>
#include <QDir>

#include "app/CLumitagv11Dlg.h"

namespace lumitag::app {

std::variant<StartupArguments, QString> ParseStartupArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Use DIR as the program folder (Data/, WorkData/, Image/)."),
                                  QStringLiteral("DIR"));
    parser.addOption(home);
    parser.addPositionalArgument(QStringLiteral("FILE.led"), QStringLiteral("The project to open."),
                                 QStringLiteral("[FILE.led]"));
    // A parse failure, such as an unknown option or --home without DIR, returns Qt's error text in
    // place of arguments.
    if (!parser.parse(arguments)) return parser.errorText();
    const QStringList files = parser.positionalArguments();
    // Example: "a.led b.led" returns "one project at a time: a.led b.led".
    if (files.size() > 1) return QStringLiteral("one project at a time: %1").arg(files.join(u' '));
    StartupArguments parsed;
    if (parser.isSet(home)) parsed.home = parser.value(home).toStdString();
    // The file manager and the shell name it relative to where they started.
    if (!files.isEmpty()) parsed.project = QDir::current().absoluteFilePath(files.front()).toStdString();
    return parsed;
}

void ApplyStartupArguments(CLumitagv11Dlg& window, const StartupArguments& arguments)
{
    // With no project nothing happens, so the window opens empty.
    if (!arguments.project.empty()) window.OpenProject(arguments.project);
}

}  // namespace lumitag::app
