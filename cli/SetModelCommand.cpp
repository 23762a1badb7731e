// `set-model`: the model selector.

#include <cstdio>

#include "cli/Command.h"
#include "cli/CommandList.h"
#include "service/ProgramCommands.h"

namespace lumitag::cli {
namespace {

constexpr OptionSpec kOptions[] = {
    {"yes", "", "answer yes when the change would replace the program with an empty one"},
};

class SetModelCommand : public Command {
public:
    std::string_view Name() const override { return "set-model"; }
    std::string_view Synopsis() const override { return "NAME"; }
    std::string_view Summary() const override { return "store the model; another model group resets the program"; }
    std::span<const OptionSpec> Options() const override { return kOptions; }
    std::string Details() const override
    {
        return "A model of another group resets the current ID's program to the model's\n"
               "default. When the program has content that asks first, on a terminal;\n"
               "without one only --yes goes ahead.\n";
    }

    ExitCode Run(Context& context, const Arguments& args) override
    {
        // Exactly one positional argument: the model name.
        ExpectPositional(args, 1, 1);
        // Set before SetModel, which may ask whether to replace the program.
        context.Reporter().SetAssumeYes(args.Has("yes"));
        // Given empty arguments, so no --project or --model reaches LoadProgram.
        context.LoadProgram(Arguments());
        const auto result = service::ProgramCommands(context.Session()).SetModel(args.Positional()[0]);
        // A declined question gets its own exit code and a hint about --yes; any other error goes
        // through Check.
        if (!result.ok() && result.code() == service::ErrorCode::ModelChangeDeclined)
            throw CliError(ExitCode::Declined, result.message() + " (--yes answers the question)");
        const auto change = Check(result);
        // Read back from the settings, so the line shows the model as it was stored.
        const std::string model = context.Settings().GetLedType();
        // Reset and Kept name the two outcomes; anything else is reported as unchanged.
        const char* what = change == ProgramFiles::ModelChange::Reset     ? "program reset to the model's default"
                           : change == ProgramFiles::ModelChange::Kept    ? "program kept (same model group)"
                                                                           : "unchanged";
        std::printf("model %s: %s\n", model.c_str(), what);
        return ExitCode::Success;
    }
};

}  // namespace

std::unique_ptr<Command> MakeSetModelCommand() { return std::make_unique<SetModelCommand>(); }

}  // namespace lumitag::cli
