// The manual page of lumitag-cli describes every command the program has,
// each with every one of its options, and the exit codes; so a command or
// option added to the program without a word in the page fails here.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/Command.h"

namespace lumitag::cli {
namespace {

const std::filesystem::path kPages = std::filesystem::path(LUMITAG_SOURCE_DIR) / "resources" / "man";

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Hyphens are written \- in roff.
std::string Roff(std::string_view text)
{
    std::string out;
    for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// The text of the subsection `.SS name...` up to the next heading.
std::string Section(const std::string& page, std::string_view command)
{
    for (const std::string& opening : {".SS " + Roff(command) + "\n", ".SS " + Roff(command) + " ",
                                      ".SS \"" + Roff(command) + " ", ".SS \"" + Roff(command) + "\""}) {
        const auto start = page.find(opening);
        if (start == std::string::npos) continue;
        std::size_t end = start + opening.size();
        while ((end = page.find("\n.S", end)) != std::string::npos) {
            if (page.compare(end, 5, "\n.SS ") == 0 || page.compare(end, 5, "\n.SH ") == 0) break;
            ++end;
        }
        return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return {};
}

// "\-\-name" not followed by more of a name ("\-\-id" is not "\-\-ids").
bool MentionsOption(const std::string& text, std::string_view option)
{
    const std::string written = "\\-\\-" + Roff(option);
    for (auto at = text.find(written); at != std::string::npos; at = text.find(written, at + 1)) {
        const auto after = at + written.size();
        if (after >= text.size()) return true;
        const unsigned char next = static_cast<unsigned char>(text[after]);
        const bool hyphen = text.compare(after, 2, "\\-") == 0;
        if (!std::isalnum(next) && !hyphen) return true;
    }
    return false;
}

TEST(ManualPage, EveryCommandWithEveryOptionIsDescribed)
{
    const std::string page = ReadText(kPages / "lumitag-cli.1");
    ASSERT_FALSE(page.empty());
    for (const auto& command : Commands()) {
        const std::string section = Section(page, command->Name());
        ASSERT_FALSE(section.empty()) << "no section for " << command->Name();
        for (const OptionSpec& option : command->Options())
            EXPECT_TRUE(MentionsOption(section, option.name)) << command->Name() << " --" << option.name;
    }
}

TEST(ManualPage, EveryPageSaysWhatTheProgramDoesAndHasTheUsualSections)
{
    for (const char* name : {"lumitag", "lumitag-cli", "imagedit"}) {
        const std::string page = ReadText(kPages / (std::string(name) + ".1"));
        ASSERT_FALSE(page.empty()) << name;
        // "lumitag \- lumitag" says nothing: the NAME line has a description.
        const std::string nameLine = Roff(name) + " \\- ";
        const auto at = page.find(".SH NAME\n" + nameLine);
        ASSERT_NE(at, std::string::npos) << name;
        const auto start = at + 9 + nameLine.size();
        EXPECT_GT(page.find('\n', start) - start, 30u) << name;
        for (const char* heading : {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "ENVIRONMENT", "FILES",
                                    "EXAMPLES", "SEE ALSO"})
            EXPECT_NE(page.find(std::string("\n.SH ") + heading), std::string::npos) << name << ": " << heading;
        EXPECT_NE(page.find("\\-\\-version"), std::string::npos) << name;
    }
}

TEST(ManualPage, EveryExitCodeIsListed)
{
    const std::string page = ReadText(kPages / "lumitag-cli.1");
    const std::string status = page.substr(page.find(".SH EXIT STATUS"));
    for (ExitCode code : {ExitCode::Success, ExitCode::NoDevice, ExitCode::BadInput, ExitCode::SendFailure,
                          ExitCode::Declined, ExitCode::Busy})
        EXPECT_NE(status.find(".B " + std::to_string(ToInt(code)) + "\n"), std::string::npos) << ToInt(code);
}

}  // namespace
}  // namespace lumitag::cli
