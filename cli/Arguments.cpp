#include "cli/Arguments.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <utility>

#include "cli/ExitCode.h"
#include "model/AsciiText.h"

namespace lumitag::cli {
namespace {

// Short forms only for options that mean the same thing wherever they appear.
constexpr std::pair<char, std::string_view> kShortForms[] = {
    {'o', "output"}, {'y', "yes"}, {'m', "model"}, {'p', "project"}, {'d', "device"}, {'j', "json"},
};

// CLI11's parser, which also tells what it did not take: unknown options,
// the "--" that ended the options, and the positional arguments (kept as
// given, where a positional option of CLI11 would split "[a,b]").
class Parser : public CLI::App {
public:
    using Leftover = std::pair<CLI::detail::Classifier, std::string>;
    const std::vector<Leftover>& Leftovers() const { return missing_; }
};

// "-o,--output" for CLI11, or "--name" alone.
std::string NamesOf(const OptionSpec& spec)
{
    std::string names = "--" + std::string(spec.name);
    if (const char letter = ShortForm(spec.name)) names = std::string{'-', letter} + "," + names;
    return names;
}

// One CLI11 option per spec, each keeping every occurrence so that a second
// one of a single option can be told in our words.
struct ParserOptions {
    std::vector<std::pair<OptionSpec, CLI::Option*>> declared;
    CLI::Option* help = nullptr;
};

ParserOptions Declare(CLI::App& app, std::span<const OptionSpec> specs, bool leadingOnly)
{
    // Help is answered by the caller, which words it for the command.
    app.set_help_flag();
    // Unknown options are collected and reported below, in our words.
    app.allow_extras();
    // Before a command: its name and everything after it stay unparsed.
    app.prefix_command(leadingOnly);
    ParserOptions options;
    options.help = app.add_flag("-h,--help");
    for (const OptionSpec& spec : specs) {
        CLI::Option* option = spec.value.empty() ? app.add_flag(NamesOf(spec))->disable_flag_override()
                                                 : app.add_option(NamesOf(spec));
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        options.declared.emplace_back(spec, option);
    }
    return options;
}

// CLI11 names the option in its message; say the same in our words.
CliError WordedMismatch(const CLI::ArgumentMismatch& error, const ParserOptions& options)
{
    const std::string_view text = error.what();
    for (const auto& [spec, option] : options.declared) {
        const std::string name = "--" + std::string(spec.name);
        if (text.starts_with(name + ":"))
            return BadInput(name + " needs a value (" + std::string(spec.value) + ")");
        const char letter = ShortForm(spec.name);
        const bool override = text.find(" was given a disallowed flag override") != std::string_view::npos;
        if (override && (text.starts_with(std::string(spec.name) + " ") ||
                         (letter && text.starts_with(std::string{letter} + " "))))
            return BadInput(name + " takes no value");
    }
    return BadInput(error.what());
}

// "--loud=3" is reported as "--loud".
std::string OptionNameOf(const std::string& word) { return word.substr(0, word.find('=')); }

}  // namespace

char ShortForm(std::string_view name)
{
    for (const auto& [letter, longName] : kShortForms)
        if (longName == name) return letter;
    return '\0';
}

Arguments Arguments::Parse(std::span<const std::string> args, std::span<const OptionSpec> specs)
{
    std::vector<OptionSpec> known(specs.begin(), specs.end());
    known.push_back(kHomeOption);
    return ParseWith(args, known, false);
}

Arguments Arguments::ParseLeading(std::span<const std::string> args, std::span<const OptionSpec> specs)
{
    return ParseWith(args, specs, true);
}

Arguments Arguments::ParseWith(std::span<const std::string> args, std::span<const OptionSpec> specs,
                               bool leadingOnly)
{
    Parser app;
    const ParserOptions options = Declare(app, specs, leadingOnly);
    try {
        // CLI11 takes the words last first.
        app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::ArgumentMismatch& error) {
        throw WordedMismatch(error, options);
    } catch (const CLI::ParseError& error) {
        throw BadInput(error.what());
    }

    Arguments parsed;
    parsed.help_ = options.help->count() > 0;
    for (const auto& [spec, option] : options.declared) {
        if (option->count() == 0) continue;
        if (!spec.repeatable && option->count() > 1) throw BadInput("--" + std::string(spec.name) + " given twice");
        // A flag is there or not; its stored value means nothing.
        auto values = option->results();
        if (spec.value.empty()) std::fill(values.begin(), values.end(), std::string());
        parsed.values_.emplace(std::string(spec.name), std::move(values));
    }
    // Before a command, its name ends the options: it and every word after
    // it are left over as they are.
    for (const auto& [kind, word] : app.Leftovers()) {
        switch (kind) {
        case CLI::detail::Classifier::NONE: parsed.positional_.push_back(word); break;
        case CLI::detail::Classifier::POSITIONAL_MARK: break;
        default: throw BadInput("unknown option " + OptionNameOf(word));
        }
    }
    return parsed;
}

bool Arguments::Has(std::string_view name) const { return values_.find(name) != values_.end(); }

std::optional<std::string> Arguments::Value(std::string_view name) const
{
    const auto it = values_.find(name);
    if (it == values_.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

std::vector<std::string> Arguments::Values(std::string_view name) const
{
    const auto it = values_.find(name);
    return it == values_.end() ? std::vector<std::string>{} : it->second;
}

std::optional<int> Arguments::Int(std::string_view name, int low, int high) const
{
    const auto text = Value(name);
    if (!text) return std::nullopt;
    return RequireInt(*text, low, high, "--" + std::string(name));
}

std::optional<int> ParseInt(std::string_view text, int low, int high) { return ParseWholeNumber(text, low, high); }

int RequireInt(std::string_view text, int low, int high, std::string_view what)
{
    if (const auto value = ParseInt(text, low, high)) return *value;
    throw BadInput(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high) + ", not \"" + std::string(text) + "\"");
}

}  // namespace lumitag::cli
