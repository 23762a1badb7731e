// `station`: the programming station on a terminal. Each badge of the list
// gets the template's rows with its own texts and is sent when its sign is
// plugged in, one line per badge; or the list is checked with one picture
// per badge.

#include <QBuffer>
#include <QImage>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <poll.h>

#include "cli/Command.h"
#include "cli/CommandList.h"
#include "cli/JobProgress.h"
#include "cli/OutputFile.h"
#include "link/HidMonitor.h"
#include "render/ProgramPlayback.h"
#include "render/SlotImageBuilder.h"
#include "service/JobTexts.h"
#include "service/Station.h"

namespace lumitag::cli {
namespace {

// A row preview of the main window, as `preview` paints it.
constexpr int kRowWidth = 315;
// Passed together with kRowWidth as the QSize each row gets in Still's preview sheet.
constexpr int kRowHeight = 28;
// Length of each --animate GIF. Animation turns it into AnimationOptions::length, so every badge's
// GIF records ten seconds of its rows playing, however short or long the effects are.
constexpr int kAnimationSeconds = 10;

// Returned by Options(). Run narrows these into the two shapes of the synopsis: it rejects
// --animate without --preview, and --preview together with --once.
constexpr OptionSpec kOptions[] = {
    kModelOption,
    {"project", "FILE", "take this project file (only read) as the template instead of the current ID's program"},
    kDeviceOption,
    {"once", "", "program the sign attached now with the next badge, then stop"},
    {"yes", "", "answer yes to the questions (word limit, pictures that cannot be loaded)"},
    {"preview", "DIR", "send nothing: write one PNG per badge into DIR"},
    {"animate", "", "with --preview: write GIFs of the rows playing instead"},
};

// Set by the SIGINT handler and read by Serve's loop condition. It is atomic because the handler
// can run at any moment of that loop. Serve clears it before installing the handler, so a stop
// from an earlier run is not carried over.
std::atomic<bool> stopRequested{false};

// Has C linkage, the form std::signal expects. It only stores the flag and leaves the reaction to
// Serve, which tests the flag between poll rounds.
extern "C" void RequestStop(int) { stopRequested = true; }

// Why the last job's reports could not be written.
class WriteErrors : public SendEvents {
public:
    // Keeps only the latest job's write error and replaces any earlier one. The JobResult is
    // ignored here because FinishBadge receives it from Worker().Wait(). The mutex keeps JobEnded
    // and Take exclusive of each other.
    void JobEnded(JobResult, const std::string& writeError) override
    {
        std::lock_guard lock(mutex_);
        last_ = writeError;
    }
    // Hands out the stored error and empties it. Station::Finish therefore gets each error once,
    // and it is not passed on again with the next badge.
    std::string Take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(last_, {});
    }

private:
    std::mutex mutex_;
    std::string last_;
};

std::string Quoted(const service::StationEntry& entry) { return "line " + std::to_string(entry.line) + " (" + entry.Name() + ")"; }

class StationCommand : public Command {
public:
    std::string_view Name() const override { return "station"; }
    std::string_view Synopsis() const override { return "LIST [--project FILE] [--once] [--yes] | LIST --preview DIR [--animate]"; }
    std::string_view Summary() const override { return "program a list of badges, one per sign plugged in"; }
    std::span<const OptionSpec> Options() const override { return kOptions; }
    std::string Details() const override
    {
        return "LIST is a CSV file (*.csv) or a text file with tabs between the columns,\n"
               "one badge per line; column 1 fills row 1, column 2 row 2, unless a first\n"
               "line such as \"Row 1,Row 3\" names the rows. Each badge is the template\n"
               "(the current program, or --project) with those rows' texts replaced; the\n"
               "rows keep their fonts, colours, effects, speeds and flags. Bad lines (too\n"
               "long, characters the model cannot show, a wrong number of columns) are\n"
               "listed and nothing is sent.\n"
               "The station then waits for signs to be plugged in and programs each with\n"
               "the next badge, printing one line per badge. Ctrl+C stops after the\n"
               "current sign. The run is saved after every sign: running the same list\n"
               "again goes on with the first badge not yet done.\n";
    }

    // The order is needed. Option conflicts are refused before anything is loaded. The model and
    // program are loaded before Station is built on the session. A list with problems prints each
    // one and throws, so no branch below ever runs on a list that is not ready. After that,
    // exactly one of preview, once or serve runs.
    ExitCode Run(Context& context, const Arguments& args) override
    {
        ExpectPositional(args, 1, 1);
        if (args.Has("animate") && !args.Has("preview")) throw BadInput("--animate goes with --preview DIR");
        if (args.Has("preview") && args.Has("once")) throw BadInput("--preview sends nothing: it takes no --once");
        context.Reporter().SetAssumeYes(args.Has("yes"));
        context.ModelName(args);
        context.LoadProgram(args);
        service::Station station(context.Session());
        Check(station.Open(args.Positional().front()));
        if (!station.Ready()) {
            for (const auto& problem : station.Problems()) PrintError(problem.text);
            throw BadInput("the list has bad lines; nothing was sent");
        }
        // Preview takes precedence over sending: this branch never opens the device, and --once
        // has already been refused with it.
        if (const auto dir = args.Value("preview")) return WritePreviews(context, station, *dir, args.Has("animate"));
        if (args.Has("once")) return ProgramAttached(context, station, args);
        return Serve(station, context);
    }

private:
    // Composes every entry of the list, whether already done or not. Each one is written as
    // badge-NNN with the 1-based entry number: entry 0 becomes badge-001.png, or badge-001.gif
    // with --animate. The folder must already exist.
    static ExitCode WritePreviews(Context& context, service::Station& station, const std::filesystem::path& dir,
                                  bool animate)
    {
        if (!std::filesystem::is_directory(dir)) throw BadInput("no such folder: " + dir.string());
        service::Session& session = context.Session();
        for (int entry = 0; entry < station.EntryCount(); ++entry) {
            const auto composed = Check(station.Compose(entry));
            // 32 bytes hold "badge-", the number and the extension. %03d pads but never truncates,
            // so entry index 999 gives badge-1000.png.
            char name[32];
            std::snprintf(name, sizeof name, "badge-%03d.%s", entry + 1, animate ? "gif" : "png");
            const std::filesystem::path path = CheckOutputPath(dir / name);
            WriteOutputFile(path, animate ? Animation(session, composed) : Still(station, composed));
            std::printf("%s: %s\n", Quoted(station.List().entries[static_cast<std::size_t>(entry)]).c_str(),
                        path.c_str());
        }
        return ExitCode::Success;
    }

    // Encodes the station's preview sheet as PNG in memory, through a QBuffer over a QByteArray.
    // It then copies the bytes into the vector that WriteOutputFile takes. An encoding failure
    // becomes BadInput.
    static std::vector<std::uint8_t> Still(service::Station& station, const service::ComposedProgram& composed)
    {
        const QImage sheet = station.PreviewSheet(composed, QSize(kRowWidth, kRowHeight));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!sheet.save(&buffer, "PNG")) throw BadInput("cannot encode the preview as PNG");
        return {bytes.begin(), bytes.end()};
    }

    // Builds a SlotWindows renderer with the session's glyphs, folders, model and link settings.
    // It loads the composed params and contents, not the session's own program, and records
    // kAnimationSeconds of playback as a GIF. An encoder error becomes BadInput.
    static std::vector<std::uint8_t> Animation(service::Session& session, const service::ComposedProgram& composed)
    {
        const ModelSettings settings = session.LinkSettings();
        SlotWindows windows(&session.Glyphs());
        windows.SetProgramFolder(session.ProgramFolder());
        windows.SetDataFolder(session.DataFolder());
        windows.Load(session.ModelName(), settings, composed.params, composed.contents);
        AnimationOptions options;
        options.length = std::chrono::seconds(kAnimationSeconds);
        const GifEncoding gif = ProgramAnimationGif(windows, session.ModelName(), settings, composed.params, options);
        if (!gif.Ok()) throw BadInput(gif.error);
        return gif.bytes;
    }

    // --once. If no entry remains, it reports the counts and succeeds without opening the device.
    // Otherwise it sends the next badge and finishes it, along with any signs that arrived
    // meanwhile. The local listener is detached before Check(started), so an exit through Check
    // never leaves the session pointing at the destroyed object.
    static ExitCode ProgramAttached(Context& context, service::Station& station, const Arguments& args)
    {
        if (!station.NextEntry()) return AllDone(station);
        context.OpenDevice(args);
        WriteErrors errors;
        context.Session().SetEvents(&errors);
        const service::Status started = station.SendNext();
        bool failed = !started;
        if (started) failed = !FinishBadge(context.Session(), station, errors);
        context.Session().SetEvents(nullptr);
        Check(started);
        return failed ? ExitCode::SendFailure : ExitCode::Success;
    }

    // Waits for the badge being sent, prints its line, and goes on with the
    // signs that arrived meanwhile. False when one failed.
    static bool FinishBadge(service::Session& session, service::Station& station, WriteErrors& errors)
    {
        // Each round reads the sending entry first, then waits for the worker's result. It passes
        // that result and the job's write error to Finish, which can start the next sign already
        // plugged in. After Finish, SendingEntry can name a different badge, which is why the
        // number is taken before.
        bool allDone = true;
        while (station.IsSending()) {
            const int entry = station.SendingEntry();
            const JobResult result = session.Worker().Wait();
            const service::Status next = station.Finish(result, errors.Take());
            const auto& record = station.Run().Record(entry);
            const std::string line = Quoted(station.List().entries[static_cast<std::size_t>(entry)]) + ": " +
                                     std::string(service::StateName(record.state));
            // A Done badge prints on stdout. Any other state goes to stderr with the record's
            // error and makes the result false, but the loop still continues while the station is
            // sending.
            if (record.state == service::EntryState::Done) {
                std::printf("%s\n", line.c_str());
            } else {
                allDone = false;
                PrintError(line + ": " + record.error);
            }
            // Flushed after every badge, so each line appears at once even when stdout is a pipe
            // or a file.
            std::fflush(stdout);
            // A failed Finish status is only printed. Whether another round runs depends on
            // IsSending alone.
            if (!next) PrintError(next.message());
        }
        return allDone;
    }

    // Needs a HidMonitor. Without one it fails with NoDevice and points to --once. The SIGINT
    // handler and the events listener are only installed for this loop; both are undone
    // afterwards, and the previous handler is restored.
    static ExitCode Serve(service::Station& station, Context& context)
    {
        HidMonitor monitor;
        if (!monitor.IsValid())
            throw CliError(ExitCode::NoDevice, "cannot follow signs being plugged in (no udev here); use --once");
        stopRequested = false;
        auto previous = std::signal(SIGINT, RequestStop);
        service::Session& session = context.Session();
        WriteErrors errors;
        session.SetEvents(&errors);
        bool failed = false;
        // -1 matches no entry, so the first pending badge is always announced. After that, a
        // prompt is printed only when NextEntry changes, not on every 250 ms round.
        int announced = -1;
        while (!stopRequested && station.NextEntry()) {
            if (*station.NextEntry() != announced) {
                announced = *station.NextEntry();
                std::printf("Plug in the next badge: %s\n", station.List().entries[static_cast<std::size_t>(announced)].Name().c_str());
                std::fflush(stdout);
            }
            pollfd waiting{monitor.fd(), POLLIN, 0};
            // Waits at most 250 ms, so stopRequested is rechecked about four times a second even
            // when nothing is plugged in. A timeout, or a poll interrupted by Ctrl+C, just starts
            // the next round.
            if (poll(&waiting, 1, 250) <= 0) continue;
            // Each event is fed to the station, which may start a send. That send is completed
            // here before the next event of the same batch is fed.
            for (const HidEvent& event : monitor.ReadEvents()) {
                const service::Status fed = station.Feed(event);
                if (!fed) PrintError(fed.message());
                // failed is only ever set, never cleared, so a single failed badge makes the whole
                // run end with SendFailure.
                if (station.IsSending() && !FinishBadge(session, station, errors)) failed = true;
            }
        }
        session.SetEvents(nullptr);
        std::signal(SIGINT, previous);
        // "stopped" when Ctrl+C ended the loop, "finished" when NextEntry ran out. "left" counts
        // the badges not yet programmed, which a later run of the same list starts from.
        const service::StationCounts counts = station.Counts();
        std::printf("%s: %d done, %d failed, %d left\n", stopRequested ? "stopped" : "finished", counts.done,
                    counts.failed, counts.left);
        return failed ? ExitCode::SendFailure : ExitCode::Success;
    }

    // Reached by --once when NextEntry is empty. It is still a success. It reports skipped instead
    // of left, since nothing is left.
    static ExitCode AllDone(service::Station& station)
    {
        const service::StationCounts counts = station.Counts();
        std::printf("every badge is programmed: %d done, %d failed, %d skipped\n", counts.done, counts.failed,
                    counts.skipped);
        return ExitCode::Success;
    }
};

}  // namespace

// The class lives in the anonymous namespace, so this factory is the only way to create it from
// outside the file.
std::unique_ptr<Command> MakeStationCommand() { return std::make_unique<StationCommand>(); }

}  // namespace lumitag::cli
