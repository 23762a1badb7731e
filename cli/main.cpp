// lumitag-cli [--home DIR] COMMAND [options] (global options also after COMMAND)

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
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

// The options that may stand before the command (and after it, as every
// command knows them). Before it, a later --home overrides an earlier one, so
// that a wrapper script's default can be replaced.
constexpr OptionSpec kLeadingOptions[] = {{kHomeOption.name, kHomeOption.value, kHomeOption.help, true}};

// Whether one of `names` is among the options (not after "--", where it is
// text). Help and the completion script are answered wherever they stand,
// even on a command line that is otherwise incomplete.
bool AmongOptions(const std::vector<std::string>& args, std::initializer_list<std::string_view> names)
{
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    return std::any_of(args.begin(), optionsEnd, [&](const std::string& arg) {
        return std::find(names.begin(), names.end(), arg) != names.end();
    });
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

// The command a command line names, or nullptr.
Command* CommandOf(int argc, char** argv)
{
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        const Arguments leading = Arguments::ParseLeading(args, kLeadingOptions);
        return leading.Positional().empty() ? nullptr : FindCommand(leading.Positional().front());
    } catch (const CliError&) {
        // Reported once the program runs the command line.
        return nullptr;
    }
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
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Like --version, anywhere among the options.
    if (AmongOptions(args, {"--bash-completion"})) {
        std::fputs(BashCompletionScript().c_str(), stdout);
        return ToInt(ExitCode::Success);
    }
    const Arguments leading = Arguments::ParseLeading(args, kLeadingOptions);
    const std::vector<std::string>& words = leading.Positional();
    if (!words.empty() && words.front() == "help") return PrintHelp(words, 1);
    if (words.empty() || leading.Help()) {
        std::fputs(GeneralHelp().c_str(), stdout);
        return leading.Help() ? ToInt(ExitCode::Success) : ToInt(ExitCode::BadInput);
    }
    Command* command = FindCommand(words.front());
    if (!command) throw BadInput("unknown command \"" + words.front() + "\" (see lumitag-cli --help)");
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    // Help needs no program folder, and wins over an incomplete command line.
    if (AmongOptions(rest, {"-h", "--help"})) {
        std::fputs(command->Help().c_str(), stdout);
        return ToInt(ExitCode::Success);
    }
    const Arguments parsed = Arguments::Parse(rest, command->Options());
    std::optional<std::string> home = leading.Home();
    if (home && parsed.Home()) throw BadInput("--home given twice");
    if (!home) home = parsed.Home();

    const auto folders = service::ProgramHomeFolders(home.value_or(std::string()));
    if (!folders) throw BadInput(folders.message());

    TerminalReporter reporter;
    service::SessionOptions options;
    options.folders = *folders;
    Context context(reporter, options);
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
