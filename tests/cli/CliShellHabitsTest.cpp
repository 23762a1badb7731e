// What a shell user expects of a command line: options before or after the
// command, short forms, "-" for stdout, a failed write to stdout as a
// failure, one prefix on every error line, a usage error for help on an
// unknown command, JSON for scripts, and completion of every command.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "CliTestSupport.h"
#include "cli/Command.h"
#include "config/LumitagConfig.h"
#include "model/DeviceCatalogue.h"

namespace lumitag::test {
namespace {

// Fixture for the shell habits: ComposeOnQ06 fills slots 1 and 2 so send and preview have
// something to write, and Json parses stdout as a document.
class CliShellHabitsTest : public CliTest {
protected:
    void ComposeOnQ06()
    {
        // A two-row picture in slot 1 and plain text in slot 2, both on Q06.
        RunOk({"image", "1", WriteBmp("a.bmp", {"RG", "YW"}).string(), "--model", "Q06"});
        RunOk({"text", "2", "Hi there", "--model", "Q06"});
    }

    QJsonDocument Json(const CliResult& result)
    {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
        // EXPECT rather than ASSERT, so the caller goes on with a null document; the parser
        // message and the raw stdout are printed to show what was not JSON.
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << result.out;
        return document;
    }
};

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Read in binary so that bytes compare exactly with what went to stdout.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each '\n' and yields no empty entry after a final newline, so every entry is a
    // real line of the text.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(CliShellHabitsTest, OutputDashWritesTheFramesToStdout)
{
    ComposeOnQ06();
    const auto file = home_ / "frames.bin";
    RunOk({"send", "--model", "Q06", "--output", file.string()});
    // The same send is made twice, to a file and to "-"; the bytes must match, and no file
    // literally named "-" may appear in the working folder or in home.
    const CliResult piped = RunOk({"send", "--model", "Q06", "--output", "-"});
    const Bytes frames = ReadBytes(file);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(Hex(Bytes(piped.out.begin(), piped.out.end())), Hex(frames));
    EXPECT_FALSE(std::filesystem::exists("-"));
    EXPECT_FALSE(std::filesystem::exists(home_ / "-"));

    // A send that fails prints nothing on stdout.
    const CliResult failed = Run({"send", "--model", "Q06", "--output", "-", "--project", (home_ / "no.led").string()});
    // A missing project makes send fail with exit code 2 and leaves stdout empty, so a pipe reader
    // gets no partial frames.
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_EQ(failed.out, "");
}

TEST_F(CliShellHabitsTest, PreviewDashWritesThePictureToStdout)
{
    ComposeOnQ06();
    const auto file = home_ / "preview.png";
    RunOk({"preview", "--model", "Q06", "--png", file.string()});
    const CliResult piped = RunOk({"preview", "--model", "Q06", "--png", "-"});
    EXPECT_EQ(Hex(Bytes(piped.out.begin(), piped.out.end())), Hex(ReadBytes(file)));
    // The progress message goes to stderr and names "-" as the target, which keeps stdout to the
    // PNG bytes alone.
    EXPECT_NE(piped.err.find("preview of 8 rows written to -"), std::string::npos) << piped.err;
    EXPECT_FALSE(std::filesystem::exists("-"));

    const CliResult gif = RunOk({"preview", "--model", "Q06", "--animate", "-", "--seconds", "1"});
    // The GIF89a header is enough to tell that the animated picture reached stdout.
    EXPECT_TRUE(gif.out.starts_with("GIF89a")) << gif.out.substr(0, 16);

    // Two outputs both sent to stdout are a usage error, and nothing is written.
    const CliResult both = Run({"preview", "--model", "Q06", "--animate", "-", "--png", "-"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_EQ(both.out, "");
}

TEST_F(CliShellHabitsTest, AFailedWriteToStdoutIsAFailure)
{
    ComposeOnQ06();
    // Plain text, JSON, the slot listing and binary frames all go through stdout; /dev/full
    // accepts the open but fails every write.
    const std::vector<std::vector<std::string>> commands = {
        {"models"}, {"models", "--json"}, {"show", "--model", "Q06"}, {"send", "--model", "Q06", "--output", "-"}};
    for (const auto& command : commands) {
        // Each command is run with its stdout on /dev/full.
        const CliResult full = RunWithStdout(command, "/dev/full");
        EXPECT_EQ(full.exitCode, 2) << command.front() << "\n" << full.err;
        // Said once.
        const std::string told = "lumitag-cli: cannot write to standard output";
        const auto at = full.err.find(told);
        ASSERT_NE(at, std::string::npos) << command.front() << "\n" << full.err;
        // Searching again after the first message finds no second mention of "standard output", so
        // the failure is reported once.
        EXPECT_EQ(full.err.find("standard output", at + told.size()), std::string::npos) << full.err;
    }
}

TEST_F(CliShellHabitsTest, HomeWorksBeforeAndAfterTheCommand)
{
    // RunWithoutHome leaves --home to the test; here it comes after the command and its options.
    const CliResult after = RunWithoutHome({"text", "1", "HI", "--model", "Q01", "--home", home_.string()});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(WorkValue("DATA_00"), "[ASCII]HI");

    // The "--home=DIR" spelling is taken as well, again after the command.
    const CliResult inline_ = RunWithoutHome({"show", "--json", "--home=" + home_.string()});
    EXPECT_EQ(inline_.exitCode, 0) << inline_.err;
    // "program" is the path of WorkData/0.led under the home that was given.
    EXPECT_EQ(Json(inline_)["program"].toString().toStdString(), (home_ / "WorkData" / "0.led").string());
    EXPECT_EQ(Json(inline_)["slots"][0]["text"].toString().toStdString(), "HI");

    // The program must see two --home options here, and it refuses them as a usage error.
    const CliResult twice = Run({"show", "--home", home_.string()});
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_NE(twice.err.find("--home given twice"), std::string::npos) << twice.err;
}

TEST_F(CliShellHabitsTest, ShortFormsMeanTheirLongOptions)
{
    ComposeOnQ06();
    RunOk({"send", "--model", "Q06", "--output", (home_ / "long.bin").string(), "--yes"});
    // The short forms -m, -o and -y must give byte-for-byte the frames of the long forms.
    RunOk({"send", "-m", "Q06", "-o", (home_ / "short.bin").string(), "-y"});
    EXPECT_EQ(Hex(ReadBytes(home_ / "short.bin")), Hex(ReadBytes(home_ / "long.bin")));

    const CliResult shortHelp = RunOk({"send", "-h"});
    EXPECT_EQ(shortHelp.out, RunOk({"send", "--help"}).out);
    EXPECT_NE(shortHelp.out.find("  -o, --output FILE"), std::string::npos) << shortHelp.out;

    const CliResult version = RunOk({"-V"});
    EXPECT_EQ(version.out, "lumitag-cli " + std::string(config::kVersion) + "\n");
    // -V after a command still prints the version, like a global option.
    EXPECT_EQ(RunOk({"models", "-V"}).out, version.out);

    // A letter stands only for an option the command has.
    const CliResult unknown = Run({"models", "-o", "x"});
    // send has -o, but models does not, so the letter is unknown there.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("unknown option -o"), std::string::npos) << unknown.err;
}

// One row per help invocation; `out` is a prefix that stdout must start with.
struct HelpCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* out;  // the start of stdout
    const char* err;  // part of stderr ("" for none)
};

// Lets gtest print the case name in failure messages instead of the raw bytes of the struct.
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class CliHelpTest : public CliTest, public ::testing::WithParamInterface<HelpCase> {};

// An empty `out` prefix matches any stdout, so the unknown command is judged only by its exit code
// 2 and its stderr.
const HelpCase kHelpCases[] = {
    {"General", {"help"}, 0, "Usage: lumitag-cli [--home DIR] COMMAND", ""},
    {"OfACommand", {"help", "send"}, 0, "Usage: lumitag-cli [--home DIR] send ", ""},
    {"UnknownCommand", {"help", "nosuchcommand"}, 2, "", "lumitag-cli: unknown command \"nosuchcommand\""},
};

TEST_P(CliHelpTest, HelpOnACommand)
{
    const HelpCase& c = GetParam();
    const CliResult result = Run(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_TRUE(result.out.starts_with(c.out)) << result.out;
    // *c.err is false only for "", which means stderr must be empty.
    if (*c.err) EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    else EXPECT_EQ(result.err, "");
}

// The generated test names come from each case's name, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cli, CliHelpTest, ::testing::ValuesIn(kHelpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliShellHabitsTest, EveryErrorLineHasTheOnePrefix)
{
    // Each of these must fail, including one that gives a warning and then a write error spread
    // over several lines.
    const std::vector<std::vector<std::string>> failures = {
        // A write error of several lines, after a warning.
        {"send", "--model", "Q01", "--output", "/proc/lumitag/frames.bin"},
        {"send", "--model", "Q01", "--output", "/proc/frames.bin"},
        {"frobnicate"},
        {"text", "11", "X"},
        {"open", (home_ / "missing.led").string()},
        {"send", "--bogus"},
    };
    for (const auto& args : failures) {
        const CliResult result = Run(args);
        EXPECT_NE(result.exitCode, 0) << args.front();
        ASSERT_FALSE(result.err.empty()) << args.front();
        // Every line is checked, not only the first, so continuation lines of a message must also
        // carry the prefix.
        for (const std::string& line : Lines(result.err))
            EXPECT_TRUE(line.starts_with("lumitag-cli: ")) << args.front() << ": \"" << line << "\"\n" << result.err;
    }
}

// QJsonValue::toString returns an empty string for a missing or non-string value, so a wrong type
// shows up as "".
std::string Str(const QJsonValue& value) { return value.toString().toStdString(); }

TEST_F(CliShellHabitsTest, ShowJsonGivesEachSlotsParametersAndPlainText)
{
    // A model with a clock, so that a date item is offered.
    RunOk({"image", "1", WriteBmp("a.bmp", {"RG", "YW"}).string(), "--model", "Q26"});
    RunOk({"text", "2", "Hi there", "--model", "Q26"});
    RunOk({"date", "3", "Now", "--time", "--model", "Q26"});
    RunOk({"slot", "2", "--speed", "5", "--marquee", "on", "--model", "Q26"});
    // Q26 is used because the comment above needs a model with a clock for slot 3.
    const QJsonDocument json = Json(RunOk({"show", "--json", "--model", "Q26"}));
    EXPECT_EQ(Str(json["model"]), "Q26");
    const QJsonArray slotList = json["slots"].toArray();
    // The array lists all ten slots, empty ones included; slot 10 is checked below as "empty".
    ASSERT_EQ(slotList.size(), 10);

    const QJsonObject picture = slotList[0].toObject();
    EXPECT_EQ(picture["slot"].toInt(), 1);
    EXPECT_EQ(Str(picture["kind"]), "Image");
    EXPECT_EQ(Str(picture["form"]), "images");
    ASSERT_EQ(picture["pictures"].toArray().size(), 1);
    // Only the end of the path is compared, since the stored path includes the test's folder.
    EXPECT_TRUE(Str(picture["pictures"][0]).ends_with("a.bmp")) << Str(picture["pictures"][0]);
    EXPECT_EQ(Str(picture["text"]), "");

    const QJsonObject text = slotList[1].toObject();
    EXPECT_EQ(Str(text["kind"]), "Text");
    EXPECT_EQ(Str(text["form"]), "rich-text");
    EXPECT_EQ(Str(text["text"]), "Hi there");
    // "content" holds the stored rich text, while "text" holds the plain text drawn from it.
    EXPECT_TRUE(Str(text["content"]).starts_with("{\\rtf")) << Str(text["content"]);
    EXPECT_EQ(text["speed"].toInt(), 5);
    EXPECT_TRUE(text["marquee"].toBool());
    EXPECT_FALSE(text["blink"].toBool());
    EXPECT_TRUE(text["send"].toBool());
    EXPECT_TRUE(text["shown"].toBool());
    EXPECT_TRUE(text["effect"].isString());

    const QJsonObject date = slotList[2].toObject();
    EXPECT_EQ(Str(date["kind"]), "Date");
    EXPECT_EQ(Str(date["form"]), "date");
    EXPECT_EQ(Str(date["dateFlags"]), "000010");
    EXPECT_EQ(Str(date["text"]), "Now");

    // Slot 10 was never composed.
    EXPECT_EQ(Str(slotList[9].toObject()["form"]), "empty");
}

// `compose` is run first; `form`, `text` and `content` are the values show --json must give for
// slot 1 on `model`.
struct GlyphFormCase {
    const char* name;
    std::vector<std::string> compose;
    const char* model;
    const char* form;
    const char* text;
    const char* content;
};

void PrintTo(const GlyphFormCase& c, std::ostream* os) { *os << c.name; }

class CliShowGlyphFormTest : public CliShellHabitsTest, public ::testing::WithParamInterface<GlyphFormCase> {};

// Two stored forms: glyph-text keeps the typed markup after "[ASCII]", while glyph-codes stores
// comma-separated character numbers (65 and 66 are 'A' and 'B') that show turns back into text.
const GlyphFormCase kGlyphForms[] = {
    {"GlyphText", {"text", "1", "ABC [GIF_003]", "--model", "Q01"}, "Q01", "glyph-text", "ABC [GIF_003]",
     "[ASCII]ABC [GIF_003]"},
    // Symbol 40 is stored as character 136.
    {"GlyphCodes", {"text", "1", "AB", "--symbol", "40", "--model", "Q07"}, "Q07", "glyph-codes", "AB[GIF_040]",
     "[DASCII]65,66,136,"},
};

TEST_P(CliShowGlyphFormTest, TextIsReadFromTheStoredForm)
{
    const GlyphFormCase& c = GetParam();
    RunOk(c.compose);
    // Also exercises the -j and -m short forms.
    const QJsonObject slot = Json(RunOk({"show", "-j", "-m", c.model}))["slots"][0].toObject();
    EXPECT_EQ(Str(slot["form"]), c.form);
    EXPECT_EQ(Str(slot["text"]), c.text);
    EXPECT_EQ(Str(slot["content"]), c.content);
}

INSTANTIATE_TEST_SUITE_P(Cli, CliShowGlyphFormTest, ::testing::ValuesIn(kGlyphForms),
                         [](const auto& info) { return std::string(info.param.name); });

// Indexed by the protocol's integer value, so the order must follow the order of the protocol
// values.
const char* const kProtocolNames[] = {"HelloFixed12", "Hello", "Paged273", "GlyphSlots", "HelloTwoPlane", "Bus276"};

TEST_F(CliShellHabitsTest, ModelsJsonIsTheCatalogue)
{
    const QJsonArray models = Json(RunOk({"models", "--json"})).array();
    // The JSON array has one entry per catalogue model, in catalogue order, so index i is compared
    // with Catalogue()[i].
    ASSERT_EQ(models.size(), kModelCount);
    for (int i = 0; i < kModelCount; ++i) {
        const DeviceModel& model = Catalogue()[static_cast<std::size_t>(i)];
        const QJsonObject json = models[i].toObject();
        EXPECT_EQ(json["name"].toString().toStdString(), model.name);
        EXPECT_EQ(json["rows"].toInt(), model.rows) << model.name;
        EXPECT_EQ(json["messages"].toInt(), model.slotCount) << model.name;
        EXPECT_EQ(json["protocolNumber"].toInt(), static_cast<int>(model.protocol)) << model.name;
        EXPECT_EQ(json["protocol"].toString().toStdString(), kProtocolNames[static_cast<int>(model.protocol)]);
        EXPECT_EQ(json["clock"].toBool(), model.hasClock) << model.name;
        EXPECT_EQ(json["bus"].toBool(), model.busModel) << model.name;
    }
    // One model of each colour kind.
    const auto colours = [&](int index) { return models[index]["colourPacking"].toString().toStdString() + " " +
                                                 std::to_string(models[index]["colours"].toInt()); };
    // Q01, Q07 and Q30 each stand for one colour packing, as named in each expected string.
    EXPECT_EQ(colours(ModelIndex("Q01")), "single 1");
    EXPECT_EQ(colours(ModelIndex("Q07")), "red-green-planes 3");
    EXPECT_EQ(colours(ModelIndex("Q30")), "2-bit-codes 3");
}

TEST_F(CliShellHabitsTest, DevicesJsonHasTheSameShapeWithoutASign)
{
    // No sign is attached on a test machine: the list is empty, the exit
    // code says so, and stdout is still the document.
    const CliResult result = Run({"devices", "--json"});
    // Stdout must parse as JSON even when the exit code is not 0.
    const QJsonDocument json = Json(result);
    ASSERT_TRUE(json["devices"].isArray()) << result.out;
    // Only an empty list requires exit code 1, so the test also passes on a machine with a sign
    // attached.
    if (json["devices"].toArray().isEmpty()) {
        EXPECT_EQ(result.exitCode, 1);
    }
    for (const auto& device : json["devices"].toArray()) {
        EXPECT_TRUE(device.toObject()["path"].isString());
        EXPECT_TRUE(device.toObject()["usable"].isBool());
    }
}

// Runs the completion function as bash would for the words of a command line
// being typed (the last word is the one completed).
class CliCompletionTest : public CliTest {
protected:
    // Each test completes against the script that the program under test prints for
    // --bash-completion.
    void SetUp() override
    {
        CliTest::SetUp();
        script_ = WriteFile("lumitag-cli.bash", RunOk({"--bash-completion"}).out);
    }

    // Word 0 is lumitag-cli and the given words follow, so COMP_CWORD = words.size() points at the
    // last word, the one completed. $0 inside the -c text is the script path passed after it.
    // Replies go into a set, so their order and duplicates are ignored.
    std::set<std::string> Complete(const std::vector<std::string>& words)
    {
        std::string array;
        for (const auto& word : words) array += " '" + word + "'";
        const std::string command = "bash --norc --noprofile -c 'source \"$0\"; COMP_WORDS=(lumitag-cli" + Escaped(array) +
                                    "); COMP_CWORD=" + std::to_string(words.size()) +
                                    "; _lumitag_cli; printf \"%s\\n\" \"${COMPREPLY[@]}\"' " + script_.string();
        std::set<std::string> replies;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot run bash";
            return replies;
        }
        // Lines longer than 511 characters would arrive in pieces; the names completed here are
        // short.
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string reply(line);
            if (!reply.empty() && reply.back() == '\n') reply.pop_back();
            // With an empty COMPREPLY, printf still prints one empty line, which is dropped here.
            if (!reply.empty()) replies.insert(reply);
        }
        // A non-zero exit from bash, such as a missing _lumitag_cli function, fails the test.
        EXPECT_EQ(pclose(pipe), 0) << command;
        return replies;
    }

    std::filesystem::path script_;

private:
    // Inside the single-quoted bash -c text.
    static std::string Escaped(const std::string& text)
    {
        std::string out;
        // Each ' is closed, escaped and reopened: it's becomes it'\''s, so the word's quotes
        // survive inside the outer single-quoted text.
        for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out;
    }
};

TEST_F(CliCompletionTest, EveryCommandAndEachOfItsOptionsIsCompleted)
{
    // Completing an empty first word offers every command.
    const std::set<std::string> commands = Complete({""});
    for (const auto& command : cli::Commands()) {
        const std::string name(command->Name());
        EXPECT_TRUE(commands.count(name)) << name;
        // A two-letter prefix must still offer the full name.
        EXPECT_TRUE(Complete({name.substr(0, 2)}).count(name)) << name;
        // Options after the command, also with the folder given first.
        for (const auto& words : {std::vector<std::string>{name, "-"},
                                  std::vector<std::string>{"--home", "/tmp", name, "--"}}) {
            // Each command's own options and the global --help and --home are offered, whether or
            // not --home comes before the command.
            const std::set<std::string> options = Complete(words);
            EXPECT_TRUE(options.count("--help")) << name;
            EXPECT_TRUE(options.count("--home")) << name;
            for (const cli::OptionSpec& option : command->Options())
                EXPECT_TRUE(options.count("--" + std::string(option.name))) << name << " --" << option.name;
        }
    }
    // After "help", the next word completes as a command name.
    EXPECT_TRUE(Complete({"help", "se"}).count("send"));
    // A global option, after a command too.
    EXPECT_EQ(RunOk({"models", "--bash-completion"}).out, ReadText(script_));
    // After "--" it is text.
    RunOk({"text", "1", "--model", "Q01", "--", "--bash-completion"});
    // "--" ends the options, so the global option's name is stored as plain text.
    EXPECT_EQ(WorkValue("DATA_00"), "[ASCII]--bash-completion");
}

TEST_F(CliCompletionTest, OptionValuesAreCompletedFromWhatTheyTake)
{
    // Exactly nine catalogue names start with Q0.
    const std::set<std::string> models = Complete({"send", "--model", "Q0"});
    EXPECT_EQ(models.size(), 9u);
    EXPECT_TRUE(models.count("Q01"));
    EXPECT_EQ(Complete({"slot", "1", "--blink", ""}), (std::set<std::string>{"on", "off"}));
    EXPECT_EQ(Complete({"power", "o"}), (std::set<std::string>{"on", "off"}));
    // A file value completes from the file system: the partial name completes to the script that
    // SetUp wrote.
    EXPECT_TRUE(Complete({"send", "-o", (home_ / "lumitag-cli.b").string()}).count(script_.string()));
    // A value the user must type is not guessed at.
    EXPECT_TRUE(Complete({"send", "--id", ""}).empty());
}

}  // namespace
}  // namespace lumitag::test
