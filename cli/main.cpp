// lumitag-cli [--home DIR] COMMAND [options] (global options also after COMMAND)

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/ProgramHome.h"
#include "cli/BashCompletion.h"
#include "cli/Command.h"
#include "cli/OutputFile.h"
#include "cli/TerminalReporter.h"
#include "l10n/Language.h"
#include "l10n/LanguageSettings.h"
#include "model/Log.h"
#include "model/ProgramFolder.h"
#include "model/StartupCheck.h"

namespace {

using namespace lumitag;
using namespace lumitag::cli;

std::string GeneralHelp()
{
    std::string text =
        "Usage: lumitag-cli [--home DIR] COMMAND [options]\n\n"
        "Programs Lumitag LED signs and badges: the same program folder, work files,\n"
        "settings and send path as the desktop program.\n\n"
        "  --home DIR         the program folder (Data/ read, WorkData/ and Image/\n"
        "                     written); default: the folder of this executable when\n"
        "                     Data/ is beside it; installed, Data/ from\n"
        "                     PREFIX/share/lumitag and the rest written into\n"
        "                     $XDG_DATA_HOME/lumitag. Also after COMMAND.\n"
        "  -h, --help         this help; after COMMAND, the command's help\n"
        "  -V, --version      the program's name and version\n"
        "  --bash-completion  print the bash completion script\n\n"
        "Commands:\n";
    for (const auto& command : Commands()) {
        std::string name = "  " + std::string(command->Name());
        name.resize(16, ' ');
        text += name + std::string(command->Summary()) + "\n";
    }
    text += "\n`lumitag-cli COMMAND --help` or `lumitag-cli help COMMAND` describes a command.\n\n";
    text += kExitCodeHelp;
    return text;
}

Command* FindCommand(std::string_view name)
{
    for (const auto& command : Commands())
        if (command->Name() == name) return command.get();
    return nullptr;
}

// "-h" or "--help" among the options (not after "--", where it is text).
bool AsksForHelp(const std::vector<std::string>& args)
{
    for (const auto& arg : args) {
        if (arg == "--") return false;
        if (arg == "-h" || arg == "--help") return true;
    }
    return false;
}

// Qt's own chatter (no XDG_RUNTIME_DIR on a headless machine, ...) goes to
// the program's log, not into the command's output.
void QtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const LogLevel level = type == QtDebugMsg || type == QtInfoMsg ? LogLevel::Debug
                           : type == QtWarningMsg                  ? LogLevel::Info
                                                                   : LogLevel::Error;
    Log(level, message.toStdString());
}

// The command a command line runs once "--home DIR" is passed, or nullptr.
Command* CommandOf(int argc, char** argv)
{
    int next = 1;
    while (next < argc && std::string_view(argv[next]).starts_with("--home"))
        next += std::string_view(argv[next]) == "--home" ? 2 : 1;
    return next < argc ? FindCommand(argv[next]) : nullptr;
}

bool NeedsApplication(int argc, char** argv)
{
    const Command* command = CommandOf(argc, argv);
    if (command) return command->NeedsApplication();
    // The completion script is made at build time: no platform needed.
    return std::find(argv + 1, argv + argc, std::string_view("--bash-completion")) == argv + argc;
}

// "help", "help COMMAND": the general help or the command's.
int PrintHelp(const std::vector<std::string>& args, std::size_t topic)
{
    if (topic >= args.size()) {
        std::fputs(GeneralHelp().c_str(), stdout);
        return ToInt(ExitCode::Success);
    }
    const Command* command = FindCommand(args[topic]);
    if (!command) throw BadInput("unknown command \"" + args[topic] + "\" (see lumitag-cli --help)");
    std::fputs(command->Help().c_str(), stdout);
    return ToInt(ExitCode::Success);
}

int Run(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::string> home;
    std::size_t next = 0;
    while (next < args.size() && args[next].starts_with("--home")) {
        if (args[next] == "--home" && next + 1 < args.size()) {
            home = args[next + 1];
            next += 2;
        } else if (args[next].starts_with("--home=")) {
            home = args[next].substr(7);
            next += 1;
        } else {
            throw BadInput("--home needs a folder");
        }
    }
    // Like --version, anywhere among the options.
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    if (std::find(args.begin(), optionsEnd, "--bash-completion") != optionsEnd) {
        std::fputs(BashCompletionScript().c_str(), stdout);
        return ToInt(ExitCode::Success);
    }
    if (next < args.size() && args[next] == "help") return PrintHelp(args, next + 1);
    if (next == args.size() || args[next] == "--help" || args[next] == "-h") {
        std::fputs(GeneralHelp().c_str(), stdout);
        return next == args.size() ? ToInt(ExitCode::BadInput) : 0;
    }
    Command* command = FindCommand(args[next]);
    if (!command) throw BadInput("unknown command \"" + args[next] + "\" (see lumitag-cli --help)");
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(next) + 1, args.end());
    // Help needs no program folder, and wins over an incomplete command line.
    if (AsksForHelp(rest)) {
        std::fputs(command->Help().c_str(), stdout);
        return 0;
    }
    const Arguments parsed = Arguments::Parse(rest, command->Options());
    if (home && parsed.Home()) throw BadInput("--home given twice");
    if (!home) home = parsed.Home();

    if (const service::Status used = service::UseProgramHome(home.value_or(std::string())); !used)
        throw BadInput(used.message());

    TerminalReporter reporter;
    Context context(reporter);
    // Messages the desktop program shows in the user's language are printed
    // in it too.
    if (command->NeedsApplication()) ApplyLanguage(StartupLanguage(context.Settings()), reporter);
    return ToInt(command->Run(context, parsed));
}

// Output that could not be written (a full disk, a closed file) is a failed
// command, even when everything before it went well.
int CheckedOutput(int code)
{
    if (FinishStandardOutput()) return code;
    return code == ToInt(ExitCode::Success) ? ToInt(ExitCode::BadInput) : code;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const auto exitCode = AnswerBeforeStart({"lumitag-cli", {}, false}, argc, argv)) return *exitCode;
    // Rendering needs a GUI application object, never a display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QtMessage);
    // The application object (platform plugin, font configuration) is most of
    // a short command's time; only commands that draw or read settings get it.
    std::optional<QGuiApplication> app;
    if (NeedsApplication(argc, argv)) app.emplace(argc, argv);
    try {
        return CheckedOutput(Run(argc, argv));
    } catch (const CliError& error) {
        PrintError(error.what());
        return CheckedOutput(ToInt(error.code()));
    } catch (const std::exception& error) {
        PrintError(std::string("unexpected failure: ") + error.what());
        return CheckedOutput(ToInt(ExitCode::BadInput));
    }
}
