/*
 * Draws a job's progress bar on stderr when stderr is a terminal, and turns job results into exit
 * codes. The send and scan callbacks redraw the bar and end its line when the job finishes.
 * EndLine also runs from JobEnded and the destructor, but it writes the line break at most once
 * after each drawing. GroupResult only records the failed count, which the command reads through
 * Failed().
 */
#include "cli/JobProgress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/TerminalReporter.h"
#include "service/JobTexts.h"

namespace lumitag::cli {

// The bar is for a person watching: stdout stays clean for the data a command
// prints, which may be piped elsewhere while the bar is seen.
ProgressPrinter::ProgressPrinter() : terminal_(isatty(STDERR_FILENO) != 0) {}

ProgressPrinter::~ProgressPrinter() { EndLine(); }

void ProgressPrinter::EndLine()
{
    // There is nothing to end when stderr is not a terminal or nothing was drawn, since shown_
    // starts at -1.
    if (!terminal_ || shown_ < 0 || ended_) return;
    ended_ = true;
    std::fputs("\n", stderr);
    std::fflush(stderr);
}

void ProgressPrinter::Draw(int percent)
{
    // A repeated percent is skipped, so the line is only redrawn when the number changes.
    if (!terminal_ || percent == shown_) return;
    shown_ = percent;
    ended_ = false;
    constexpr int kWidth = 40;
    // Example: 55 gives 55 * 40 / 100 = 22 '#' and 18 spaces. The clamp keeps the bar within 40
    // characters even when the printed number is out of range.
    const int filled = std::clamp(percent, 0, 100) * kWidth / 100;
    // '\r' returns to the start of the line, so each drawing overwrites the last.
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                std::string(static_cast<std::size_t>(kWidth - filled), ' ').c_str(), percent);
    std::fflush(stderr);
}

void ProgressPrinter::Progress(int percent, JobResult, bool done)
{
    Draw(percent);
    if (done) EndLine();
}

void ProgressPrinter::ScanProgress(int percent, bool end)
{
    Draw(percent);
    if (end) EndLine();
}

// Example: 3 of 5 succeeded stores 2.
void ProgressPrinter::GroupResult(int succeeded, int count) { failed_ = count - succeeded; }

void ProgressPrinter::JobEnded(JobResult, const std::string& writeError)
{
    // The bar's line is ended first, so the error starts on a line of its own.
    EndLine();
    if (writeError.empty()) return;
    PrintError(service::WriteErrorText(writeError));
}

ExitCode ExitCodeOf(JobResult result)
{
    switch (result) {
    case JobResult::Success: return ExitCode::Success;
    case JobResult::NoDevice: return ExitCode::NoDevice;
    case JobResult::SendFailure: return ExitCode::SendFailure;
    case JobResult::Busy: return ExitCode::Busy;
    // A cancelled job is reported as a send failure, as is any value outside the listed cases.
    case JobResult::Cancelled: return ExitCode::SendFailure;
    }
    return ExitCode::SendFailure;
}

}  // namespace lumitag::cli
