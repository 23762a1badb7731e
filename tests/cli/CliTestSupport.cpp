/*
 * Starts the lumitag-cli binary as a child process with posix_spawn and collects what it printed
 * and how it exited. Spawn sends stdin, stdout and stderr either to files under the per-test home
 * folder or to a pseudo terminal, and Finish waits for the child and reads those files back. Each
 * Run variant pairs one Spawn with one Finish; Finish must follow its own Spawn before the next
 * run starts, because every run shares the same .stdout and .stderr files in home_. The rest are
 * fixtures that write BMP pictures and plain files into the home folder, read back work-file
 * values, and format bytes as hex.
 */
#include "CliTestSupport.h"

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include "model/IniFile.h"

extern char** environ;

namespace lumitag::test {
namespace {

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Appends the lowest `count` bytes of value, least significant first; for example, 54 with count 4
// gives 36 00 00 00.
void PutLe(Bytes& out, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

// Every letter not listed, '.' included, gives opaque black.
std::uint32_t PixelColour(char letter)
{
    switch (letter) {
    case 'R': return 0xFFFF0000;
    case 'G': return 0xFF00FF00;
    case 'Y': return 0xFFFFFF00;
    case 'W': return 0xFFFFFFFF;
    default: return 0xFF000000;
    }
}

void CliTest::SetUp()
{
    // The process id, the clock stamp and this counter together keep each fixture's folder
    // distinct, both across parallel test processes and across fixtures in one process.
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    home_ = std::filesystem::temp_directory_path() /
            ("lumitag-cli-test-" + std::to_string(getpid()) + "-" + std::to_string(stamp) + "-" +
             std::to_string(counter++));
    std::filesystem::create_directories(home_);
}

void CliTest::TearDown()
{
    // The error_code overload means a folder that cannot be removed does not throw out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
}

CliResult CliTest::Spawn(const std::vector<std::string>& args, const SpawnSetup& setup)
{
    // LUMITAG_CLI becomes argv[0] and is also the path that posix_spawn runs; posix_spawn does not
    // search PATH, so it must name the file directly.
    std::vector<std::string> all = {LUMITAG_CLI};
    if (setup.home) all.insert(all.end(), {"--home", home_.string()});
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings held by `all`, so `all` must outlive the posix_spawn call
    // below.
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);

    const auto outPath = home_ / ".stdout";
    const auto errPath = home_ / ".stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = setup.stdoutPath.empty() ? outPath.string() : setup.stdoutPath;
    // Only one stream can share the terminal: stderr if asked for, otherwise stdout; the other
    // goes to its capture file.
    const bool errShown = setup.terminal >= 0 && setup.shown == TerminalOutput::Stderr;
    const bool outShown = setup.terminal >= 0 && !errShown;
    // Without a terminal, stdin is /dev/null, so any question the program asks reads end of input
    // at once.
    if (setup.terminal >= 0) posix_spawn_file_actions_adddup2(&actions, setup.terminal, 0);
    else posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outShown) posix_spawn_file_actions_adddup2(&actions, setup.terminal, 1);
    else posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errShown) posix_spawn_file_actions_adddup2(&actions, setup.terminal, 2);
    else posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The terminal descriptor is closed in the child only after it has been duplicated onto 0, 1
    // or 2, so the child keeps just those copies.
    if (setup.terminal >= 0) posix_spawn_file_actions_addclose(&actions, setup.terminal);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    CliResult result;
    // A pid of -1 marks a failed start; Finish then returns without waiting, and exitCode stays
    // -1.
    result.pid = spawned == 0 ? pid : -1;
    if (spawned != 0) ADD_FAILURE() << "cannot start " << LUMITAG_CLI;
    return result;
}

void CliTest::Finish(CliResult& result)
{
    if (result.pid < 0) return;
    int status = 0;
    waitpid(result.pid, &status, 0);
    // A child ended by a signal reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto outPath = home_ / ".stdout";
    const auto errPath = home_ / ".stderr";
    if (std::filesystem::exists(outPath)) result.out = ReadText(outPath);
    if (std::filesystem::exists(errPath)) result.err = ReadText(errPath);
    // Removing the capture files stops a later run from reading stale output from a stream it sent
    // to the terminal or to another path instead.
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
}

CliResult CliTest::Run(const std::vector<std::string>& args)
{
    CliResult result = Spawn(args, {});
    Finish(result);
    return result;
}

CliResult CliTest::RunWithoutHome(const std::vector<std::string>& args)
{
    CliResult result = Spawn(args, {.home = false});
    Finish(result);
    return result;
}

CliResult CliTest::RunWithStdout(const std::vector<std::string>& args, const std::string& path)
{
    CliResult result = Spawn(args, {.stdoutPath = path});
    Finish(result);
    return result;
}

CliResult CliTest::RunOnTerminal(const std::vector<std::string>& args, const std::string& input,
                                 TerminalOutput shown)
{
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "no pseudo terminal";
        return {};
    }
    // Typed ahead: the terminal holds it until the program reads.
    if (!input.empty() && write(master, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        ADD_FAILURE() << "cannot type into the terminal";
    CliResult result = Spawn(args, {.terminal = slave, .shown = shown});
    // Without this close, the parent's own copy would keep the terminal open, and the read loop
    // below would never see the end.
    close(slave);
    // Reads until the program's end closes the terminal's last other side.
    std::string screen;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(master, buffer, sizeof buffer);
        // Once the child's last copy of the terminal closes, read on the master returns 0 or fails
        // (EIO on Linux); both end the loop.
        if (count <= 0) break;
        screen.append(buffer, static_cast<std::size_t>(count));
    }
    close(master);
    // The terminal is drained before waiting, so a child that prints more than the terminal
    // buffers cannot block while the parent waits for it to exit.
    Finish(result);
    (shown == TerminalOutput::Stdout ? result.out : result.err) = screen;
    return result;
}

CliResult CliTest::RunOk(const std::vector<std::string>& args)
{
    CliResult result = Run(args);
    std::string line;
    // Rebuilds the command line for the failure message.
    for (const auto& arg : args) line += " " + arg;
    EXPECT_EQ(result.exitCode, 0) << "lumitag-cli" << line << "\n" << result.err;
    return result;
}

std::filesystem::path CliTest::WriteBmp(const std::string& name, const Picture& picture)
{
    const int height = static_cast<int>(picture.size());
    // The picture must have at least one row, and its width is taken from the first row.
    const int width = static_cast<int>(picture.front().size());
    // Rows are padded to a multiple of 4 bytes: width 2 needs 6 bytes and is padded to 8, while
    // width 12 needs 36 and stays 36.
    const int stride = (width * 3 + 3) / 4 * 4;
    Bytes bmp = {'B', 'M'};
    // The pixel data starts at 54, after the 14-byte file header and the 40-byte info header; this
    // field is the whole file size.
    PutLe(bmp, static_cast<std::uint32_t>(54 + stride * height), 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 54, 4);
    PutLe(bmp, 40, 4);
    PutLe(bmp, static_cast<std::uint32_t>(width), 4);
    PutLe(bmp, static_cast<std::uint32_t>(height), 4);
    // One plane, 24 bits per pixel, no compression, then the image size and the resolution fields.
    PutLe(bmp, 1, 2);
    PutLe(bmp, 24, 2);
    PutLe(bmp, 0, 4);
    PutLe(bmp, static_cast<std::uint32_t>(stride * height), 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 0, 4);
    for (int y = height - 1; y >= 0; --y) {  // bottom-up
        // The colour is masked to 24 bits and written least significant byte first, so it lands in
        // blue, green, red order as BMP stores it.
        for (char letter : picture[static_cast<std::size_t>(y)]) PutLe(bmp, PixelColour(letter) & 0xFFFFFF, 3);
        // Zero-pads each row out to the stride.
        bmp.resize(bmp.size() + static_cast<std::size_t>(stride - width * 3), 0);
    }
    const auto path = home_ / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    return path;
}

std::filesystem::path CliTest::WriteFile(const std::string& name, const std::string& bytes)
{
    const auto path = home_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string CliTest::WorkValue(const std::string& key, const std::filesystem::path& file)
{
    // Without `file`, reads the work file at home/WorkData/0.led.
    CIniFile ini(file.empty() ? home_ / "WorkData" / "0.led" : file);
    // A load failure fails the test, but the lookup below still runs and its result is returned.
    EXPECT_TRUE(ini.Load());
    return ini.GetString("INFO", key);
}

std::string Hex(const Bytes& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two uppercase digits per byte, separated by spaces, with a line break before every 32nd
        // byte; for example, {0x0A, 0xFF} gives "0A FF".
        if (i) text += (i % 32 == 0) ? '\n' : ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

}  // namespace lumitag::test
