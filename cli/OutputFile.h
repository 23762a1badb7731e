#pragma once
// Output files of the command line (frames, preview pictures): the folder is
// checked before any work, and the file is written whole or not at all; "-"
// is standard output, whose failed writes are failures of the command.

#include <filesystem>
#include <optional>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace lumitag::cli {

// The absolute path of `path`, after checking that its folder exists and is
// a folder; bad input otherwise.
std::filesystem::path CheckOutputPath(const std::filesystem::path& path);

// Bad input when `output` is the file `input` names: a project that is only
// read must not be replaced by what is made from it.
void CheckNotInput(const std::filesystem::path& output, const std::optional<std::string>& input);

// "-" as an output file names standard output.
bool IsStandardOutput(const std::optional<std::string>& path);
// Where to say what was written: stdout, unless the output itself went there.
std::FILE* ResultStream(const std::filesystem::path& output);

// Writes `bytes` to standard output and flushes it; bad input when it cannot.
void WriteStandardOutput(std::span<const std::uint8_t> bytes);
// Flushes standard output at the end of a command. False when anything
// printed could not be written; the reason is then printed on stderr, once.
bool FinishStandardOutput();

// A private folder under the system's temporary folder, removed with what it
// holds when the object goes: where output bound for standard output is
// written whole first, so that a failed job prints nothing.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes `bytes` atomically (to stdout for "-"); bad input with the desktop
// program's "Can't write to file" text when it cannot.
void WriteOutputFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace lumitag::cli
