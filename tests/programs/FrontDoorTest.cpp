// The built programs answer --version and --help on a machine without a
// display, and an installed copy of each, run with neither HOME nor
// XDG_DATA_HOME, says so and stops instead of writing beside itself.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/LumitagConfig.h"
#include "tests/model/TempProgramFolder.h"

namespace lumitag {
namespace {

namespace fs = std::filesystem;

// One run of a program. When the run times out it is killed, `exitCode` stays -1 and `crashed` is
// true, so a hang fails the checks instead of blocking the suite.
struct Outcome {
    int exitCode = -1;
    bool crashed = false;
    std::string out;
    std::string err;
};

// The environment of a headless login: no display of any kind, no Qt
// platform chosen; `withoutHome` drops the user's folders too.
QProcessEnvironment HeadlessEnvironment(bool withoutHome)
{
    // Starting from the test's own environment keeps every other variable as it is. Only the
    // display and platform names below, and with `withoutHome` the user's folders, are taken out.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    if (withoutHome)
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) environment.remove(name);
    return environment;
}

// Runs `program` with `args` in the headless environment and collects its exit code and both
// output streams. It waits at most 60 seconds; past that the process is killed and waited for
// again, and the outcome reports a crash.
Outcome RunProgram(const fs::path& program, const QStringList& args, bool withoutHome = false)
{
    QProcess process;
    process.setProcessEnvironment(HeadlessEnvironment(withoutHome));
    process.start(QString::fromStdString(program.string()), args);
    Outcome run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.crashed = true;
        return run;
    }
    // Qt's exit code is only meaningful after a normal exit, so `crashed` is read from the exit
    // status and checked first by every test.
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// `name` is what the program calls itself in its version and usage lines and the file name of its
// installed copy; `path` is where the build put it.
struct Program {
    const char* name;
    const char* path;
    const char* installedFolder;  // below the prefix
};

// lumitag-cli is always in the list. The other two join only when the build defines their paths,
// so each test loops over whatever was built.
std::vector<Program> BuiltPrograms()
{
    std::vector<Program> programs = {{"lumitag-cli", LUMITAG_CLI, "bin"}};
#ifdef LUMITAG_PROGRAM_LUMITAG
    programs.push_back({"lumitag", LUMITAG_PROGRAM_LUMITAG, "bin"});
#endif
#ifdef LUMITAG_PROGRAM_IMAGEDIT
    programs.push_back({"imagedit", LUMITAG_PROGRAM_IMAGEDIT, "libexec/lumitag"});
#endif
    return programs;
}

TEST(FrontDoor, EveryProgramTellsItsVersionWithoutADisplay)
{
    for (const Program& program : BuiltPrograms()) {
        const Outcome run = RunProgram(program.path, {QStringLiteral("--version")});
        EXPECT_FALSE(run.crashed) << program.name;
        EXPECT_EQ(run.exitCode, 0) << program.name << ": " << run.err;
        // The version line must be exactly the name, one space, `config::kVersion` and a newline,
        // with nothing else on standard output.
        EXPECT_EQ(run.out, std::string(program.name) + " " + std::string(config::kVersion) + "\n");
    }
}

TEST(FrontDoor, EveryProgramGivesItsHelpWithoutADisplay)
{
    for (const Program& program : BuiltPrograms()) {
        const Outcome run = RunProgram(program.path, {QStringLiteral("--help")});
        EXPECT_FALSE(run.crashed) << program.name;
        EXPECT_EQ(run.exitCode, 0) << program.name << ": " << run.err;
        // `rfind` at position 0 checks that the output starts with "Usage: " and the name, not
        // merely that it contains it.
        EXPECT_EQ(run.out.rfind("Usage: " + std::string(program.name), 0), 0u) << program.name << ": " << run.out;
        EXPECT_NE(run.out.find("--home DIR"), std::string::npos) << program.name;
    }
}

// A copy laid out as installed: PREFIX/bin (or libexec/lumitag) with the
// shared data in PREFIX/share/lumitag, and nothing said about the user's
// folders.
class InstalledCopy : public ::testing::Test {
protected:
    // `false` leaves out WorkData, so the tree under the prefix holds only what `Install` creates.
    testing::TempProgramFolder temp{false};
    fs::path prefix = temp.Folder() / "usr";

    // Lays `program` out under the prefix as installed, next to an empty share/lumitag/Data. A
    // hard link avoids copying the binary; if linking fails, for instance across file systems, it
    // falls back to a full copy.
    fs::path Install(const Program& program)
    {
        fs::create_directories(prefix / "share" / "lumitag" / "Data");
        const fs::path folder = prefix / program.installedFolder;
        fs::create_directories(folder);
        const fs::path copy = folder / program.name;
        std::error_code ec;
        fs::create_hard_link(program.path, copy, ec);
        if (ec) fs::copy_file(program.path, copy);
        return copy;
    }

    // Every path under the prefix, relative to it and sorted, so two listings compare equal
    // whatever order the directory iteration gives.
    std::vector<std::string> FilesUnderThePrefix() const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(prefix))
            files.push_back(fs::relative(entry.path(), prefix).string());
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(InstalledCopy, WithoutAUserFolderEveryProgramSaysSoAndStops)
{
    for (const Program& program : BuiltPrograms()) {
        const fs::path copy = Install(program);
        // The listing is taken after installing, so the comparison at the end catches only what
        // the run itself created.
        const std::vector<std::string> before = FilesUnderThePrefix();
        // lumitag-cli would write a work file; the desktop programs would
        // open their window.
        const QStringList args = std::string_view(program.name) == "lumitag-cli"
                                     ? QStringList{QStringLiteral("text"), QStringLiteral("1"), QStringLiteral("Hi")}
                                     : QStringList{};
        // `true` also removes HOME and XDG_DATA_HOME, leaving the program no user folder to fall
        // back on.
        const Outcome run = RunProgram(copy, args, true);
        EXPECT_FALSE(run.crashed) << program.name;
        EXPECT_EQ(run.exitCode, 2) << program.name << ": " << run.err;
        EXPECT_EQ(run.err.rfind(std::string(program.name) + ": neither HOME nor", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("--home DIR"), std::string::npos) << run.err;
        EXPECT_EQ(FilesUnderThePrefix(), before) << program.name << " wrote into the installed tree";
    }
}

TEST_F(InstalledCopy, HelpAndVersionNeedNoUserFolder)
{
    for (const Program& program : BuiltPrograms()) {
        const fs::path copy = Install(program);
        for (const char* option : {"--help", "--version"}) {
            // Both options run against the same installed copy with no user folders; each must
            // exit 0 and print something.
            const Outcome run = RunProgram(copy, {QString::fromLatin1(option)}, true);
            EXPECT_EQ(run.exitCode, 0) << program.name << " " << option << ": " << run.err;
            EXPECT_FALSE(run.out.empty()) << program.name << " " << option;
        }
    }
}

}  // namespace
}  // namespace lumitag
