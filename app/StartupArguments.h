#pragma once
// The command line of `lumitag`, read once the application object exists
// (--help and --version are answered before, without a display).

#include <QString>
#include <QStringList>
#include <filesystem>
#include <variant>

namespace lumitag::app {

class CLumitagv11Dlg;

struct StartupArguments {
    std::filesystem::path home;     // --home DIR; empty: the default folders
    std::filesystem::path project;  // FILE.led, made absolute; empty: none
};

// `arguments` as QCoreApplication::arguments() gives them (the program name
// first, Qt's own options already taken out). A text for stderr when they do
// not parse (an unknown option, a second file).
std::variant<StartupArguments, QString> ParseStartupArguments(const QStringList& arguments);

// What the arguments ask of the window once it is up: the project opens as
// File > Open opens it, with the same message when it cannot be, and the
// program goes on either way.
void ApplyStartupArguments(CLumitagv11Dlg& window, const StartupArguments& arguments);

}  // namespace lumitag::app
