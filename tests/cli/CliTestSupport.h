#pragma once
// Runs lumitag-cli on a temporary program folder, and small fixtures: BMP
// pictures of known pixels, file bytes, hex text.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/model/TempProgramFolder.h"
#include "tests/support/GuiApplication.h"

namespace lumitag::test {

using Bytes = std::vector<std::uint8_t>;

struct CliResult {
    int pid = -1;
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A picture as rows of letters: '.' black, 'R' red, 'G' green, 'Y' yellow,
// 'W' white.
using Picture = std::vector<std::string>;
std::uint32_t PixelColour(char letter);  // 0xAARRGGBB

// Which output stream shares the terminal with stdin; the other goes to a
// file as in Run.
enum class TerminalOutput { Stdout, Stderr };

class CliTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs lumitag-cli --home <home> args..., stdin from /dev/null.
    CliResult Run(const std::vector<std::string>& args);
    // The same, failing the test unless it exits with 0.
    CliResult RunOk(const std::vector<std::string>& args);
    // Runs with stdin and stdout (or stderr) on a pseudo terminal that has
    // `input` typed ahead; `out` (or `err`) is what the terminal showed (echo
    // included, CR LF lines).
    CliResult RunOnTerminal(const std::vector<std::string>& args, const std::string& input = {},
                            TerminalOutput shown = TerminalOutput::Stdout);
    // Runs lumitag-cli args... with no --home put first.
    CliResult RunWithoutHome(const std::vector<std::string>& args);
    // Runs with stdout written to `path` (a device such as /dev/full).
    CliResult RunWithStdout(const std::vector<std::string>& args, const std::string& path);

    // Writes `picture` as a 24-bit BMP under the home; returns its path.
    std::filesystem::path WriteBmp(const std::string& name, const Picture& picture);
    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes);

    // The INFO values of the current ID's work file (or of `file`).
    std::string WorkValue(const std::string& key, const std::filesystem::path& file = {});

    std::filesystem::path home_;

private:
    struct SpawnSetup {
        bool home = true;            // "--home <home>" before args
        int terminal = -1;           // stdin and `shown` on it when >= 0
        TerminalOutput shown = TerminalOutput::Stdout;
        std::string stdoutPath = {}; // instead of the collected file
    };
    CliResult Spawn(const std::vector<std::string>& args, const SpawnSetup& setup);
    // Waits for it and collects exit code, stdout and stderr.
    void Finish(CliResult& result);
};

// For runs whose results the test reads back as pictures with Qt.
class CliDrawingTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        EnsureGuiApplication();
    }
};

using lumitag::testing::ReadBytes;
std::string Hex(const Bytes& bytes);

}  // namespace lumitag::test
