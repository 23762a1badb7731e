#pragma once
// The command line of one command, read by CLI11 from the command's table of
// options: "--name value", "--name=value", flags, the short forms of the
// common options ("-o FILE", "-yo FILE"), and positional arguments; "--" ends
// the options and "-3" is a number, not an option. Each command declares its
// options, so an unknown, repeated or incomplete option is a usage error. The
// global options (--home, --help) are known to every command, so they may
// stand before or after its name.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumitag::cli {

struct OptionSpec {
    std::string_view name;   // without the leading "--"
    std::string_view value;  // the value's name in the help ("" for a flag)
    std::string_view help;
    bool repeatable = false;
};

// The program folder, the one option every command shares.
inline constexpr OptionSpec kHomeOption{"home", "DIR", "the program folder (see lumitag-cli --help)"};

// The one-letter form of an option, the same letter for every command that
// has the option; '\0' when it has none.
char ShortForm(std::string_view name);

class Arguments {
public:
    // Parses `args` against `specs`; "-h", "--help" and "--home DIR" are
    // always known.
    // Throws CliError (BadInput) on an unknown option or a missing value.
    static Arguments Parse(std::span<const std::string> args, std::span<const OptionSpec> specs);
    // The options before a command: parsing stops at the first word that is
    // not an option, which, with every word after it, is Positional().
    // "-h"/"--help" is known; a "--" before the command is dropped.
    static Arguments ParseLeading(std::span<const std::string> args, std::span<const OptionSpec> specs);

    bool Help() const { return help_; }
    std::optional<std::string> Home() const { return Value(kHomeOption.name); }
    bool Has(std::string_view name) const;
    // The value of an option given once (the last one when given again).
    std::optional<std::string> Value(std::string_view name) const;
    std::vector<std::string> Values(std::string_view name) const;
    const std::vector<std::string>& Positional() const { return positional_; }

    // Integer helpers: the whole text must be a decimal number within the
    // range, otherwise a usage error naming the option.
    std::optional<int> Int(std::string_view name, int low, int high) const;

private:
    static Arguments ParseWith(std::span<const std::string> args, std::span<const OptionSpec> specs,
                               bool leadingOnly);

    bool help_ = false;
    std::map<std::string, std::vector<std::string>, std::less<>> values_;
    std::vector<std::string> positional_;
};

// `text` as a whole decimal number within [low, high], else nothing.
std::optional<int> ParseInt(std::string_view text, int low, int high);
// The same, with a usage error naming `what` on failure.
int RequireInt(std::string_view text, int low, int high, std::string_view what);

}  // namespace lumitag::cli
