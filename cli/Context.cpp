/*
 * Applies the options most commands share to this run's session, and turns failed service statuses
 * into CliError exceptions that carry an exit code. A command uses Context by calling ModelName or
 * RequireModel, LoadProgram and OpenDevice in turn. Each of these throws on failure instead of
 * returning a status.
 */
#include "cli/Context.h"

#include "service/Devices.h"

namespace lumitag::cli {
namespace {

// Takes the options by value, so the caller's copy is untouched; only the file-pacing flag
// changes.
service::SessionOptions Unpaced(service::SessionOptions options)
{
    // A file needs no pacing.
    options.pacedFileSends = false;
    return options;
}

}  // namespace

// Error codes outside the listed cases fall through to the final return and map to BadInput.
ExitCode ExitCodeOf(service::ErrorCode code)
{
    using service::ErrorCode;
    switch (code) {
    case ErrorCode::NoDevice: return ExitCode::NoDevice;
    case ErrorCode::SendFailure: return ExitCode::SendFailure;
    case ErrorCode::WordLimitDeclined:
    case ErrorCode::ModelChangeDeclined: return ExitCode::Declined;
    case ErrorCode::Busy: return ExitCode::Busy;
    // A declined picture question keeps the code it had when such a picture
    // was refused outright.
    case ErrorCode::PictureDeclined:
    case ErrorCode::BadInput:
    case ErrorCode::NotOffered:
    case ErrorCode::FileRead:
    case ErrorCode::FileWrite:
    case ErrorCode::NothingSelected: return ExitCode::BadInput;
    }
    return ExitCode::BadInput;
}

void Check(const service::Status& status)
{
    // Only a failed status throws; a successful one returns with nothing done.
    if (!status) throw CliError(ExitCodeOf(status.code()), status.message());
}

Context::Context(TerminalReporter& reporter, service::SessionOptions options)
    : reporter_(reporter), session_(reporter, Unpaced(std::move(options)))
{
}

std::string Context::ModelName(const Arguments& args)
{
    // An override that the session refuses throws here, before the model name is read.
    if (const auto name = args.Value("model")) Check(session_.SetModelOverride(*name));
    return session_.ModelName();
}

const DeviceModel& Context::RequireModel(const Arguments& args)
{
    // Called for its side effect of applying --model; the name it returns is not needed here.
    ModelName(args);
    const DeviceModel* model = session_.Model();
    if (!model) throw BadInput("no model chosen: give --model NAME or store one with `set-model NAME`");
    return *model;
}

bool Context::LoadProgram(const Arguments& args)
{
    if (const auto project = args.Value("project")) {
        Check(session_.LoadProject(*project));
        return true;
    }
    Check(session_.LoadCurrentProgram());
    return false;
}

void Context::OpenDevice(const Arguments& args)
{
    service::Devices devices(session_);
    Check(devices.Open(args.Value("device").value_or(std::string())));
}

}  // namespace lumitag::cli
