#include "cli/Command.h"

#include <cstdio>

namespace lumitag::cli {

std::string Command::Help() const
{
    std::string text = "Usage: lumitag-cli [--home DIR] " + std::string(Name()) + " " + std::string(Synopsis()) +
                       "\n\n" + std::string(Summary()) + "\n";
    text += "\nOptions:\n";
    for (const auto& option : Options()) {
        const char letter = ShortForm(option.name);
        std::string left = letter ? std::string("  -") + letter + ", --" : std::string("      --");
        left += std::string(option.name);
        if (!option.value.empty()) left += " " + std::string(option.value);
        if (left.size() < 30) left.resize(30, ' ');
        else left += "  ";
        text += left + std::string(option.help) + "\n";
    }
    text += "  -h, --help                    show this help\n";
    text += "      --home DIR                the program folder, as before the command\n";
    if (const auto details = Details(); !details.empty()) text += "\n" + details;
    text += "\n";
    text += kExitCodeHelp;
    return text;
}

void Command::ExpectPositional(const Arguments& args, std::size_t low, std::size_t high) const
{
    const auto count = args.Positional().size();
    if (count < low || count > high)
        throw BadInput("usage: lumitag-cli " + std::string(Name()) + " " + std::string(Synopsis()) +
                       " (see --help)");
}

}  // namespace lumitag::cli
