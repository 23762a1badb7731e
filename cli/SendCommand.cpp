// `send`: the desktop program's Send, its write-to-file mode with --output,
// and its RS-485 series over the selected IDs with --485 --selected.

#include <cstdio>
#include <optional>
#include <vector>

#include "cli/Command.h"
#include "cli/CommandList.h"
#include "cli/OutputFile.h"
#include "cli/ServiceCommands.h"
#include "l10n/InlineTexts.h"
#include "model/FileAccess.h"
#include "service/SignIds.h"

namespace lumitag::cli {
namespace {

constexpr OptionSpec kOptions[] = {
    kModelOption,
    {"project", "FILE", "send this project file (only read) instead of the current ID's work file"},
    {"id", "N", "the sign ID the frames carry, 1..256 (default 1)"},
    {"485", "", "carry the sign ID in every frame for this run (RS-485 mode)"},
    {"selected", "", "with --485: send each ID selected in the ID list its own program, one after another"},
    kDeviceOption,
    {"output", "FILE", "write the raw frames of the send to FILE (- for stdout) instead; no sign needed"},
    {"yes", "", "answer yes to the questions (word limit, pictures that cannot be loaded)"},
};

class SendCommand : public Command {
public:
    std::string_view Name() const override { return "send"; }
    std::string_view Summary() const override { return "send the program to a sign, or its frames to a file"; }
    std::span<const OptionSpec> Options() const override { return kOptions; }
    std::string Details() const override
    {
        return "The slot images are rebuilt and packed for the model. On models with a\n"
               "word limit, data over it is cut and the question is asked on a terminal;\n"
               "so is whether to send a slot whose picture can no longer be loaded (it\n"
               "then takes no width). Without a terminal only --yes goes ahead. RS-485\n"
               "mode is also on when it is stored in the settings.\n"
               "--485 --selected sends, for each ID ticked in the ID list (1..255 in\n"
               "order), that ID's work file with its ID in the frames, then reloads the\n"
               "current ID's program.\n";
    }

    ExitCode Run(Context& context, const Arguments& args) override
    {
        ExpectPositional(args, 0, 0);
        // Set before loading and preparing, which may ask the word-limit and picture questions.
        context.Reporter().SetAssumeYes(args.Has("yes"));
        context.ModelName(args);
        // The override is set before the --selected branch, which requires RS-485 to be on.
        if (args.Has("485")) context.Session().SetMode485Override(true);
        if (args.Has("selected")) return SendSelected(context, args);
        // 1..256, default 1; --selected takes its IDs from the ID list instead.
        const int signId = args.Int("id", 1, 256).value_or(1);
        const auto output = args.Value("output");
        const bool toStdout = IsStandardOutput(output);
        // Frames bound for stdout are collected in a file first: a send that
        // fails must not leave half a program in a pipe.
        std::optional<ScratchFolder> scratch;
        // Made only for "-"; the folder and the frames.bin in it are removed when scratch ends, at
        // a return or on a throw.
        if (toStdout) scratch.emplace();
        // There are three cases. "-" writes to frames.bin in the scratch folder. A file name gives
        // its checked absolute path. No --output leaves the path empty, because the frames go to
        // the device.
        const std::filesystem::path outputPath = toStdout ? scratch->Path() / "frames.bin"
                                                 : output ? CheckOutputPath(*output)
                                                          : std::filesystem::path();
        // The scratch file can never be the project, so only a named file is checked.
        if (output && !toStdout) CheckNotInput(outputPath, args.Value("project"));

        context.LoadProgram(args);
        // Only a device send opens the sign; a file send needs none.
        if (!output) context.OpenDevice(args);
        service::Sending sending(context.Session());
        const service::PreparedSend data =
            Check(sending.Prepare(output ? service::SendTarget::File : service::SendTarget::Device));
        // Set just before the job starts, so the frames of this send carry this ID.
        context.Session().Worker().SetSignId(signId);
        const JobResult result = RunJob(context, [&] {
            return output ? sending.StartSendToFile(data, outputPath) : sending.StartSend(data);
        });
        if (output) {
            // FinishFileSend turns the job's result into a byte count, or an error that Check
            // throws.
            const std::size_t bytes = Check(sending.FinishFileSend(result));
            if (toStdout) {
                std::vector<std::uint8_t> frames;
                // Read back only after FinishFileSend succeeded, so a failed send writes nothing
                // to stdout.
                if (const FileResult read = ReadFileBytes(outputPath, frames); !read)
                    throw BadInput("cannot read back the frames: " + Describe(read));
                WriteStandardOutput(frames);
                // No byte-count line is printed here, so stdout carries the frames alone.
                return ExitCode::Success;
            }
            std::printf("%zu bytes of frames written to %s\n", bytes, outputPath.c_str());
            return ExitCode::Success;
        }
        if (result == JobResult::SendFailure) PrintError(std::string(fixed_texts::kSendFailure));
        // Failures other than a send failure return their exit code with no line printed here.
        if (result != JobResult::Success) return ExitCodeOf(result);
        std::printf("%s\n", std::string(fixed_texts::kOk).c_str());
        return ExitCode::Success;
    }

private:
    // The RS-485 series: one send job per selected ID, each ID's own program.
    static ExitCode SendSelected(Context& context, const Arguments& args)
    {
        if (!args.Has("485")) throw BadInput("--selected sends over RS-485: give --485 too");
        // These options pick one program and one ID, which the series chooses for each ID itself.
        for (const char* option : {"output", "project", "id"})
            if (args.Has(option)) throw BadInput(std::string("--selected takes no --") + option);
        context.LoadProgram(args);
        service::Session& session = context.Session();
        // Without a ticked ID there is nothing to open a sign for.
        const std::vector<int> ids = service::SelectedIds(session.Ids());
        if (!ids.empty()) context.OpenDevice(args);
        service::Sending sending(session);
        service::MultiIdSend series(session, sending);
        ProgressPrinter progress;
        // Receives the session's events while the series runs; it is detached below before Check
        // can throw.
        session.SetEvents(&progress);
        ExitCode code = ExitCode::Success;
        service::Status step = series.Start(ids);
        // Runs while each step succeeds and the series still has IDs to send.
        while (step && series.Running()) {
            // Printed and flushed before waiting, so the line is seen while that ID's send runs.
            std::printf("%s\n", series.ProgressText().c_str());
            std::fflush(stdout);
            const JobResult result = session.Worker().Wait();
            if (result != JobResult::Success) {
                PrintError("ID " + std::to_string(series.CurrentSignId()) + ": " + service::JobResultText(result));
                // The first failure's code is kept; later failures are printed but do not change
                // it.
                if (code == ExitCode::Success) code = ExitCodeOf(result);
            }
            // Moves to the next ID; an error status ends the loop and is thrown by Check below.
            step = series.OnSendFinished().status();
        }
        // Detached before Check may throw, because progress is a local that ends with this
        // function.
        session.SetEvents(nullptr);
        Check(step);
        if (code == ExitCode::Success) std::printf("%s\n", std::string(fixed_texts::kOk).c_str());
        return code;
    }
};

}  // namespace

std::unique_ptr<Command> MakeSendCommand() { return std::make_unique<SendCommand>(); }

}  // namespace lumitag::cli
