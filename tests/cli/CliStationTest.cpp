// `station` through the real program: one preview per badge before the
// event, bad lines refused with their numbers before anything is sent, and
// the options that do not go together.

#include "tests/cli/CliTestSupport.h"

#include <QGuiApplication>
#include <QImage>

#include <csignal>
#include <poll.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so that the child gets the test's environment.
extern char** environ;

namespace lumitag::test {
namespace {

namespace fs = std::filesystem;

// Before each test a Q18 program with texts in slots 1 and 2 is composed; the guest lists have two
// columns each.
class CliStationTest : public CliDrawingTest {
protected:
    void SetUp() override
    {
        CliDrawingTest::SetUp();
        // The model is set first, so the later text commands need no --model.
        RunOk({"set-model", "Q18"});
        RunOk({"text", "1", "NAME", "--colour", "red"});
        RunOk({"text", "2", "ROLE", "--colour", "green"});
    }

    // The run state files in WorkData.
    int StateFiles()
    {
        // Counts entries named station-*.run; the tests here expect none after a preview, a
        // refused list or a run without a sign.
        int count = 0;
        for (const auto& entry : fs::directory_iterator(home_ / "WorkData"))
            if (entry.path().filename().string().starts_with("station-") && entry.path().extension() == ".run") ++count;
        return count;
    }
};

TEST_F(CliStationTest, PreviewWritesOnePicturePerBadgeAndLeavesTheProgramAsItWas)
{
    const std::string before = WorkValue("DATA_00");
    // The third line quotes a field that holds a comma, so it still has two columns and its name
    // prints as "Lee, Jo".
    WriteFile("guests.csv", "Ann,Chef\nBob,Host\n\"Lee, Jo\",Guide\n");
    fs::create_directories(home_ / "previews");
    const CliResult result = RunOk({"station", (home_ / "guests.csv").string(), "--preview", (home_ / "previews").string()});
    EXPECT_EQ(result.out, "line 1 (Ann): " + (home_ / "previews" / "badge-001.png").string() + "\n" +
                              "line 2 (Bob): " + (home_ / "previews" / "badge-002.png").string() + "\n" +
                              "line 3 (Lee, Jo): " + (home_ / "previews" / "badge-003.png").string() + "\n");
    std::vector<QImage> pictures;
    for (const char* name : {"badge-001.png", "badge-002.png", "badge-003.png"}) {
        QImage picture(QString::fromStdString((home_ / "previews" / name).string()));
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_EQ(picture.size(), QSize(315, 8 * 28));
        pictures.push_back(picture);
    }
    // Different names must give different pictures.
    EXPECT_NE(pictures[0], pictures[1]);
    // Previews must leave the stored program as it was.
    EXPECT_EQ(WorkValue("DATA_00"), before);
    EXPECT_EQ(StateFiles(), 0);

    const CliResult animated =
        RunOk({"station", (home_ / "guests.csv").string(), "--preview", (home_ / "previews").string(), "--animate"});
    const Bytes gif = ReadBytes(home_ / "previews" / "badge-002.gif");
    ASSERT_GE(gif.size(), 6u);
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
}

TEST_F(CliStationTest, BadLinesAreListedWithTheirNumbersAndNothingIsSent)
{
    WriteFile("guests.csv", "Ann,Chef\nBob\nCleo,Guide,Extra\n" + std::string(300, 'x') + ",Host\n");
    const CliResult result = Run({"station", (home_ / "guests.csv").string(), "--once"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "lumitag-cli: line 2: 1 columns where 2 are expected\n"
                          "lumitag-cli: line 3: 3 columns where 2 are expected\n"
                          "lumitag-cli: line 4: column 1 is over the limit of 255 characters\n"
                          "lumitag-cli: the list has bad lines; nothing was sent\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(StateFiles(), 0);
}

TEST_F(CliStationTest, OnceWithoutASignSendsNothingAndKeepsEveryBadgePending)
{
    WriteFile("guests.csv", "Ann,Chef\n");
    const CliResult result = Run({"station", (home_ / "guests.csv").string(), "--once"});
    // A missing sign gives exit code 1, apart from the usage errors' 2, and leaves no run state
    // behind.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("no sign found"), std::string::npos) << result.err;
    EXPECT_EQ(StateFiles(), 0);
}

TEST_F(CliStationTest, OptionsThatDoNotGoTogetherAreUsageErrors)
{
    WriteFile("guests.csv", "Ann,Chef\n");
    const std::string list = (home_ / "guests.csv").string();
    // --animate without --preview, --preview with --once, no list, and a list that does not exist.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"station", list, "--animate"},
          std::vector<std::string>{"station", list, "--preview", home_.string(), "--once"},
          std::vector<std::string>{"station"},
          std::vector<std::string>{"station", (home_ / "missing.csv").string(), "--once"}}) {
        const CliResult result = Run(args);
        // args.back() tells which case failed.
        EXPECT_EQ(result.exitCode, 2) << args.back() << ": " << result.err;
    }
}

TEST_F(CliStationTest, CtrlCWhileWaitingForABadgeStopsCleanly)
{
    WriteFile("guests.csv", "Ann,Chef\nBob,Host\n");
    // The child's stdout goes into the pipe, and stdin comes from /dev/null so that the child
    // never reads from the terminal.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The real program runs as its own process, so that SIGINT is delivered to it.
    std::vector<std::string> args = {LUMITAG_CLI, "--home", home_.string(), "station", (home_ / "guests.csv").string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end, so read returns 0 once the child exits instead of blocking.
    close(out[1]);
    // Reads what the program printed until `text` shows or it ends.
    std::string printed;
    // Waits up to 20 seconds for each read and stops on a timeout, end of file or error, keeping
    // whatever was printed.
    const auto readUntil = [&](const std::string& text) {
        char buffer[256];
        while (printed.find(text) == std::string::npos) {
            pollfd waiting{out[0], POLLIN, 0};
            if (poll(&waiting, 1, 20000) <= 0) break;
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;
            printed.append(buffer, static_cast<std::size_t>(got));
        }
    };
    readUntil("Plug in the next badge: Ann\n");
    const bool waiting = printed.find("Plug in the next badge: Ann\n") != std::string::npos;
    // SIGINT is sent only while the program waits for the first badge.
    if (waiting) kill(pid, SIGINT);
    readUntil("left\n");
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    // Skipping comes after waitpid, so the child has already been reaped.
    if (!waiting) GTEST_SKIP() << "no udev here to follow signs being plugged in";
    // WIFEXITED is false when the process was ended by the signal itself rather than handling it
    // and exiting.
    ASSERT_TRUE(WIFEXITED(status)) << "killed instead of stopping";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The whole stdout is the prompt followed by a summary with both badges still left.
    EXPECT_EQ(printed, "Plug in the next badge: Ann\nstopped: 0 done, 0 failed, 2 left\n");
}

}  // namespace
}  // namespace lumitag::test
