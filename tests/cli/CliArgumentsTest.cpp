// The command-line parser on its own: what each command's table of options
// accepts, what it leaves as positional arguments, and the usage errors.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/ExitCode.h"

namespace lumitag::cli {
namespace {

// Each spec gives a long name, a value placeholder (empty makes the option a flag) and a help
// text. The trailing true on symbol lets it be given more than once, as RepeatableKeepsOrder
// checks. The short forms -m, -o and -y resolve to model, output and yes.
constexpr OptionSpec kSpecs[] = {
    {"model", "NAME", "the sign's model"},
    {"output", "FILE", "where the frames go"},
    {"id", "N", "the sign's ID"},
    {"yes", "", "answer yes"},
    {"symbol", "N", "a symbol", true},
};

// One parse expectation: the input words, the words left as positional arguments, the values
// recorded per option, and whether help was asked for.
struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> positional;
    std::map<std::string, std::vector<std::string>> values;
    bool help = false;
};

// Makes gtest print only the case's name when a case fails, instead of dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ArgumentsParseTest : public ::testing::TestWithParam<ParseCase> {};

// A flag is recorded with one empty value, e.g. "yes" maps to {""}. "--home" is accepted even
// though kSpecs does not list it.
const ParseCase kParseCases[] = {
    {"OptionsBetweenWords", {"1", "--model", "Q01", "HI"}, {"1", "HI"}, {{"model", {"Q01"}}}},
    {"InlineValue", {"--output=a=b.bin"}, {}, {{"output", {"a=b.bin"}}}},
    {"ShortForms", {"-m", "Q06", "-y", "-o", "f.bin"}, {}, {{"model", {"Q06"}}, {"yes", {""}}, {"output", {"f.bin"}}}},
    {"ShortFlagsTogether", {"-yo", "f.bin"}, {}, {{"yes", {""}}, {"output", {"f.bin"}}}},
    {"ShortValueAttached", {"-of.bin"}, {}, {{"output", {"f.bin"}}}},
    {"DoubleDashEndsOptions", {"1", "--", "--help", "-y", "--"}, {"1", "--help", "-y", "--"}, {}},
    {"NegativeNumberIsAWord", {"-3", "--id", "-4"}, {"-3"}, {{"id", {"-4"}}}},
    {"ValueThatLooksLikeAnOption", {"--model", "--yes"}, {}, {{"model", {"--yes"}}}},
    {"BracketsAndCommasStayWhole", {"[GIF_001]", "a,b", "--model", "[x,y]"}, {"[GIF_001]", "a,b"},
     {{"model", {"[x,y]"}}}},
    {"DashAndEmptyAreWords", {"-", ""}, {"-", ""}, {}},
    {"RepeatableKeepsOrder", {"--symbol", "2", "--symbol=1"}, {}, {{"symbol", {"2", "1"}}}},
    {"HomeAfterTheCommand", {"x", "--home", "/tmp/h"}, {"x"}, {{"home", {"/tmp/h"}}}},
    {"Help", {"-h"}, {}, {}, true},
};

TEST_P(ArgumentsParseTest, TakesOptionsAndWords)
{
    const ParseCase& c = GetParam();
    const Arguments parsed = Arguments::Parse(c.args, kSpecs);
    EXPECT_EQ(parsed.Positional(), c.positional);
    EXPECT_EQ(parsed.Help(), c.help);
    // home is checked beside the five specs, so a case that does not mention an option also proves
    // that it stays absent with no values.
    for (const std::string_view name : {"model", "output", "id", "yes", "symbol", "home"}) {
        const auto expected = c.values.find(std::string(name));
        EXPECT_EQ(parsed.Has(name), expected != c.values.end()) << name;
        EXPECT_EQ(parsed.Values(name), expected == c.values.end() ? std::vector<std::string>{} : expected->second)
            << name;
    }
}

// Each generated test is named after its case, e.g.
// Cases/ArgumentsParseTest.TakesOptionsAndWords/InlineValue.
INSTANTIATE_TEST_SUITE_P(Cases, ArgumentsParseTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ArgumentsErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Messages always name the long form: "-o" with no value reports "--output needs a value (FILE)",
// and "-m" after "--model" reports "--model given twice".
const ErrorCase kErrorCases[] = {
    {"UnknownLong", {"1", "--loud"}, "unknown option --loud"},
    {"UnknownLongWithValue", {"--loud=3"}, "unknown option --loud"},
    {"UnknownShort", {"-x"}, "unknown option -x"},
    {"ShortOfAnotherCommand", {"-d", "1"}, "unknown option -d"},
    {"MissingValue", {"--model"}, "--model needs a value (NAME)"},
    {"MissingValueOfShortForm", {"-o"}, "--output needs a value (FILE)"},
    {"FlagWithValue", {"--yes=no"}, "--yes takes no value"},
    {"GivenTwice", {"--model", "A", "-m", "B"}, "--model given twice"},
    {"FlagTwice", {"-y", "--yes"}, "--yes given twice"},
    {"HomeTwice", {"--home", "a", "--home=b"}, "--home given twice"},
};

TEST_P(ArgumentsErrorTest, IsAUsageError)
{
    const ErrorCase& c = GetParam();
    // Returning from Parse fails the test. Only CliError is caught, so any other exception also
    // ends the test as a failure.
    try {
        Arguments::Parse(c.args, kSpecs);
        FAIL() << "parsed";
    } catch (const CliError& error) {
        // Every usage error carries ExitCode::BadInput as its exit code.
        EXPECT_EQ(error.code(), ExitCode::BadInput);
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ArgumentsErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArgumentsLeadingTest, StopsAtTheCommand)
{
    // With only kHomeOption known, parsing stops at the first word, "send". Everything after it,
    // including "--loud", which would be an unknown option, is passed on untouched as positional
    // words.
    const std::vector<std::string> args = {"--home", "/tmp/h", "send", "--loud", "-y", "--", "-3"};
    const Arguments leading = Arguments::ParseLeading(args, std::span(&kHomeOption, 1));
    EXPECT_EQ(leading.Home(), "/tmp/h");
    EXPECT_FALSE(leading.Help());
    EXPECT_EQ(leading.Positional(), (std::vector<std::string>{"send", "--loud", "-y", "--", "-3"}));
}

TEST(ArgumentsLeadingTest, DropsTheDoubleDashBeforeTheCommand)
{
    // The first "--" ends the leading options and is dropped; the "--" after "--send" is kept as a
    // word.
    const std::vector<std::string> args = {"-h", "--", "--send", "--"};
    const Arguments leading = Arguments::ParseLeading(args, std::span(&kHomeOption, 1));
    EXPECT_TRUE(leading.Help());
    // Home tests false when no --home was given.
    EXPECT_FALSE(leading.Home());
    EXPECT_EQ(leading.Positional(), (std::vector<std::string>{"--send", "--"}));
}

TEST(ArgumentsLeadingTest, UnknownOptionBeforeTheCommand)
{
    // An unknown option before the command is still refused. Its message names only the option,
    // without the "=1" value.
    const std::vector<std::string> args = {"--loud=1", "send"};
    try {
        Arguments::ParseLeading(args, std::span(&kHomeOption, 1));
        FAIL() << "parsed";
    } catch (const CliError& error) {
        EXPECT_EQ(std::string(error.what()), "unknown option --loud");
    }
}

}  // namespace
}  // namespace lumitag::cli
