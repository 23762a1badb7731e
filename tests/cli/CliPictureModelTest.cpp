// lumitag-cli against costly pictures and accidental model changes: a
// picture list past the drawing budget stops preview and send with one
// message naming it, a vector drawing is refused by name, and set-model asks
// before it replaces a composed program.

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include "tests/cli/CliTestSupport.h"

namespace lumitag::test {
namespace {

// Drawing fixture whose helper makes a picture that is a few kilobytes on disk but large once
// decoded, so the memory budget can be reached without large test files.
class CliPictureModelTest : public CliDrawingTest {
protected:
    // 4000 x 4000 pixels (64 000 000 bytes decoded) in a few kilobytes.
    std::string LargePng()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Saving into the QBuffer fills `bytes` in memory, so no file is written by the helper; a
        // blank mono image compresses to almost nothing as PNG.
        EXPECT_TRUE(QImage(4000, 4000, QImage::Format_Mono).save(&buffer, "PNG"));
        return bytes.toStdString();
    }
};

TEST_F(CliPictureModelTest, AListPastTheDrawingBudgetStopsPreviewAndSend)
{
    const std::string png = LargePng();
    std::vector<std::string> args = {"image", "2", "--model", "Q06"};
    // The same bytes are written under five names, which land at args[4] through args[8].
    for (int i = 0; i < 5; ++i) args.push_back(WriteFile("large" + std::to_string(i) + ".png", png).string());
    RunOk(args);
    // The list is named by its first picture, args[4].
    const std::string named = "slot 2: the picture list \"" + args[4] + ";";
    // Four decoded pictures of 64 000 000 bytes (256 000 000 in all) stay within 256 MB, and the
    // fifth takes the total to 320 000 000, so the budget is reported at args[8].
    const std::string budget = "needs more than 256 MB of memory to draw (reached at " + args[8] + ")";

    const CliResult preview = Run({"preview", "--model", "Q06", "--png", (home_ / "p.png").string()});
    EXPECT_EQ(preview.exitCode, 2);
    EXPECT_NE(preview.err.find("lumitag-cli: " + named), std::string::npos) << preview.err;
    EXPECT_NE(preview.err.find(budget), std::string::npos) << preview.err;
    // A stopped preview must not leave a partial PNG behind.
    EXPECT_FALSE(std::filesystem::exists(home_ / "p.png"));

    const CliResult send = Run({"send", "--model", "Q06", "--yes", "--output", (home_ / "f.bin").string()});
    EXPECT_EQ(send.exitCode, 2);
    EXPECT_NE(send.err.find(budget), std::string::npos) << send.err;
    EXPECT_FALSE(std::filesystem::exists(home_ / "f.bin"));
}

TEST_F(CliPictureModelTest, AVectorDrawingIsRefusedByName)
{
    // SVG text stored under a .png name, so the refusal has to come from the content and not from
    // the extension.
    const auto drawing = WriteFile("drawing.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                                                  "<circle cx=\"4\" cy=\"4\" r=\"3\"/></svg>");
    const CliResult result = Run({"image", "1", drawing.string(), "--model", "Q06"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("picture " + drawing.string() + " is not a BMP, PNG, JPEG or GIF picture"),
              std::string::npos)
        << result.err;
}

TEST_F(CliPictureModelTest, SetModelAsksOnATerminalBeforeReplacingTheProgram)
{
    RunOk({"set-model", "Q14"});
    RunOk({"text", "1", "KEEP"});
    const std::string content = WorkValue("DATA_00");
    const std::string question = "Change the model to Q26? The program of ID 0 will be replaced by an empty one.";

    // The answer "n" is fed on a terminal; the lower-case model name is accepted, and refusing
    // gives exit code 4 with the program and model left unchanged.
    const CliResult no = RunOnTerminal({"set-model", "q26"}, "n\n");
    EXPECT_EQ(no.exitCode, 4);
    EXPECT_NE(no.err.find(question + " [y/N]"), std::string::npos) << no.err;
    EXPECT_EQ(WorkValue("DATA_00"), content);
    EXPECT_NE(RunOk({"show"}).out.find(", model Q14\n"), std::string::npos);

    const CliResult yes = RunOnTerminal({"set-model", "q26"}, "y\n");
    EXPECT_EQ(yes.exitCode, 0) << yes.err;
    // Accepting replaces the composed text with an empty program.
    EXPECT_EQ(WorkValue("DATA_00"), "");
    EXPECT_NE(RunOk({"show"}).out.find(", model Q26\n"), std::string::npos);

    // Nothing composed, nothing to lose: no question, no --yes needed.
    const CliResult empty = Run({"set-model", "Q30"});
    // The previous step left an empty program, so Run, without a terminal and without --yes,
    // succeeds with nothing on stderr.
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(empty.err, "");
}

}  // namespace
}  // namespace lumitag::test
