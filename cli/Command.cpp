/*
 * Builds each command's --help text from its name, synopsis, summary, options and details, and
 * checks the count of positional arguments against a range. Help lists the command's own options
 * first, then the help and home options every command accepts, then the details and the exit-code
 * lines. Option help is aligned at one column by OptionLine.
 */
#include "cli/Command.h"

#include <algorithm>
#include <cstdio>

namespace lumitag::cli {

namespace {

constexpr std::size_t kHelpColumn = 30;

// "  -o, --output FILE         text", continuation lines of `help` indented
// to its column.
std::string OptionLine(char letter, std::string_view name, std::string_view value, std::string_view help)
{
    std::string left = letter ? std::string("  -") + letter + ", --" : std::string("      --");
    left += std::string(name);
    if (!value.empty()) left += " " + std::string(value);
    if (left.size() < kHelpColumn) left.resize(kHelpColumn, ' ');
    else left += "  ";
    std::string text = left;
    std::string_view rest = help;
    // Each line break in help becomes a line break plus 30 spaces, and the next line's own leading
    // spaces are dropped so it lines up at the column. When the rest is all spaces, min() clamps
    // npos to its size and all of it is removed.
    for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        text += std::string(rest.substr(0, end)) + "\n" + std::string(kHelpColumn, ' ');
        rest = rest.substr(end + 1);
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    }
    return text + std::string(rest) + "\n";
}

}  // namespace

std::string Command::Help() const
{
    std::string text = "Usage: lumitag-cli [--home DIR] " + std::string(Name()) + " " + std::string(Synopsis()) +
                       "\n\n" + std::string(Summary()) + "\n";
    text += "\nOptions:\n";
    // A '\0' letter from ShortForm gives the long-only form, as the home option below uses.
    for (const auto& option : Options()) text += OptionLine(ShortForm(option.name), option.name, option.value, option.help);
    text += OptionLine('h', "help", "", "show this help");
    text += OptionLine('\0', kHomeOption.name, kHomeOption.value, "the program folder, as before the command");
    if (const auto details = Details(); !details.empty()) text += "\n" + details;
    text += "\n";
    text += kExitCodeHelp;
    return text;
}

void Command::ExpectPositional(const Arguments& args, std::size_t low, std::size_t high) const
{
    const auto count = args.Positional().size();
    // Both bounds are inclusive. ImageCommand passes std::size_t(-1) as high to leave the count
    // unbounded above.
    if (count < low || count > high)
        throw BadInput("usage: lumitag-cli " + std::string(Name()) + " " + std::string(Synopsis()) +
                       " (see --help)");
}

}  // namespace lumitag::cli
