/*
 * Checks and writes the command line's output files. A command first resolves its path with
 * CheckOutputPath and CheckNotInput, before any work. It later hands the finished bytes to
 * WriteOutputFile, which writes a real file atomically or sends "-" to WriteStandardOutput.
 * WriteStandardOutput and FinishStandardOutput share one flag, so a stdout failure is reported
 * once: the write throws with the reason, and the end-of-command flush then stays silent.
 * ScratchFolder gives stdout-bound output a place where it is built whole first.
 */
#include "cli/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "cli/ExitCode.h"
#include "cli/TerminalReporter.h"
#include "l10n/InlineTexts.h"
#include "model/FileAccess.h"

namespace lumitag::cli {
namespace {

// A failed write to stdout is told once, by whoever meets it first.
bool standardOutputFailureTold = false;

// A reason of 0 (errno not set) gives the bare sentence; otherwise strerror's text follows a
// colon.
std::string StandardOutputFailure(int reason)
{
    return std::string("cannot write to standard output") + (reason ? std::string(": ") + std::strerror(reason) : "");
}

}  // namespace

std::filesystem::path CheckOutputPath(const std::filesystem::path& path)
{
    if (path.empty()) throw BadInput("empty output path");
    // Made absolute first so that a bare name such as "out.png" has the current folder as its
    // parent; its relative parent_path would be empty and fail the folder test.
    const std::filesystem::path absolute = std::filesystem::absolute(path);
    // With an error code the tests below return false instead of throwing, so a folder that cannot
    // be inspected counts as missing.
    std::error_code ec;
    if (!std::filesystem::is_directory(absolute.parent_path(), ec))
        throw BadInput("the folder of " + absolute.string() + " does not exist");
    if (std::filesystem::is_directory(absolute, ec)) throw BadInput(absolute.string() + " is a folder");
    return absolute;
}

void CheckNotInput(const std::filesystem::path& output, const std::optional<std::string>& input)
{
    if (!input) return;
    std::error_code ec;
    // With an error code, equivalent returns false when either file does not exist, so a new
    // output file passes.
    if (std::filesystem::equivalent(output, *input, ec))
        throw BadInput(output.string() + " is the project file being read; choose another output file");
}

bool IsStandardOutput(const std::optional<std::string>& path) { return path && *path == "-"; }

std::FILE* ResultStream(const std::filesystem::path& output) { return output == "-" ? stderr : stdout; }

void WriteStandardOutput(std::span<const std::uint8_t> bytes)
{
    // Cleared so that errno after a failure belongs to this write or flush.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
    if (written) return;
    // Marked before throwing, so FinishStandardOutput does not print the same failure a second
    // time.
    standardOutputFailureTold = true;
    throw BadInput(StandardOutputFailure(errno));
}

bool FinishStandardOutput()
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    // An earlier failed write leaves only the error mark; its reason is gone.
    const int reason = flushed ? 0 : errno;
    // ferror also catches earlier printf calls of the command whose failures were never checked.
    if (flushed && !std::ferror(stdout)) return true;
    if (!std::exchange(standardOutputFailureTold, true)) PrintError(StandardOutputFailure(reason));
    return false;
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumitag-cli-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, so pattern then holds the created
    // folder's name.
    if (!mkdtemp(pattern.data())) throw BadInput(std::string("cannot make a temporary folder: ") + std::strerror(errno));
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    // The error-code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void WriteOutputFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    if (path == "-") return WriteStandardOutput(bytes);
    const FileResult result = WriteFileAtomically(path, bytes);
    if (result) return;
    // The desktop program's words, with the reason.
    char text[1024];
    // snprintf cuts the formatted text at 1023 characters; the reason from Describe is appended
    // after it in full.
    std::snprintf(text, sizeof text, std::string(fixed_texts::kWriteProtectedFormat).c_str(), result.error,
                  path.c_str());
    throw BadInput(std::string(fixed_texts::kCannotWrite) + ": " + text + " (" + Describe(result) + ")");
}

}  // namespace lumitag::cli
