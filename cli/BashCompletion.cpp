/*
 * Builds the bash completion script as one string from the command table: each command's option
 * specs and synopsis become one arm of a `case $command`. KindOf sorts each option's value name
 * into a way of completing it. ValueArms turns that into `case $prev` replies. PositionalReply
 * picks what a bare word completes to. BashCompletionScript wraps the arms in fixed shell code
 * that finds the command word, skipping options and the folder after --home.
 */
#include "cli/BashCompletion.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/Command.h"
#include "model/DeviceCatalogue.h"

namespace lumitag::cli {
namespace {

// How the value after an option is completed.
enum class ValueKind { None, Flag, File, Folder, Model, Words };

// The order of the tests matters: "model" is matched by name before the value name is looked at,
// so its reply is the catalogue's model names whatever its value is called.
ValueKind KindOf(const OptionSpec& option)
{
    const std::string_view value = option.value;
    if (value.empty()) return ValueKind::Flag;
    if (option.name == "model") return ValueKind::Model;
    if (value == "DIR") return ValueKind::Folder;
    if (value.find("FILE") != std::string_view::npos) return ValueKind::File;
    // "on|off": the words themselves; "PATH|INDEX" names what to type.
    const bool words = std::none_of(value.begin(), value.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
    // A value name without capitals, such as "on|off", lists the literal words to offer. One with
    // capitals, such as "PATH|INDEX", only names what to type, so nothing is offered.
    return words ? ValueKind::Words : ValueKind::None;
}

// The words an option is written as: "--output" and "-o".
std::string Spellings(const OptionSpec& option, std::string_view separator)
{
    std::string text = "--" + std::string(option.name);
    // The separator is "|" inside a case pattern ("--output|-o") and a blank inside the options
    // list ("--output -o").
    if (const char letter = ShortForm(option.name)) text += std::string(separator) + "-" + letter;
    return text;
}

std::string ModelNames()
{
    std::string names;
    // Names are joined with single blanks into the shell variable $models, which compgen -W splits
    // at blanks.
    for (const DeviceModel& model : Catalogue()) names += (names.empty() ? "" : " ") + std::string(model.name);
    return names;
}

// The `case $prev` arms of one command: what follows each option that takes
// a value.
std::string ValueArms(const Command& command)
{
    std::string arms;
    for (const OptionSpec& option : command.Options()) {
        const ValueKind kind = KindOf(option);
        if (kind == ValueKind::Flag) continue;
        // Each arm matches the previous word, so a reply is given only when the cursor stands
        // right after that option.
        arms += "                " + Spellings(option, "|") + ") ";
        switch (kind) {
        case ValueKind::File: arms += "_lumitag_cli_reply -f"; break;
        case ValueKind::Folder: arms += "_lumitag_cli_reply -d"; break;
        case ValueKind::Model: arms += "_lumitag_cli_reply -W \"$models\""; break;
        case ValueKind::Words: {
            std::string words(option.value);
            std::replace(words.begin(), words.end(), '|', ' ');
            arms += "_lumitag_cli_reply -W \"" + words + "\"";
            break;
        }
        case ValueKind::None:
        case ValueKind::Flag: break;
        }
        // A None arm still ends in `return`, so after such an option nothing is completed, not
        // even the option list.
        arms += kind == ValueKind::None ? "return ;;\n" : "; return ;;\n";
    }
    return arms;
}

// What a word that is not an option completes to: the first argument the
// synopsis names outside its options ("FILE", "PICTURE...", "on|off",
// "NAME" of a model); "" for none.
std::string PositionalReply(std::string_view synopsis)
{
    // Set by a word starting with "-", so the word after an option, its value name, is skipped.
    // For "--output FILE PICTURE...", FILE is passed over and PICTURE... gives file completion.
    bool optionValue = false;
    std::size_t start = 0;
    while (start < synopsis.size()) {
        const auto end = std::min(synopsis.find(' ', start), synopsis.size());
        const std::string_view word = synopsis.substr(start, end - start);
        start = end + 1;
        if (word.starts_with("-")) {
            optionValue = true;
            continue;
        }
        // Optional parts ("[...]") and a lone "|" between alternatives never decide the reply.
        if (std::exchange(optionValue, false) || word.starts_with("[") || word == "|") continue;
        if (word.starts_with("FILE") || word.starts_with("PICTURE")) return "_lumitag_cli_reply -f";
        if (word == "NAME") return "_lumitag_cli_reply -W \"$models\"";
        if (word.find('|') != std::string_view::npos) {
            std::string words(word);
            std::replace(words.begin(), words.end(), '|', ' ');
            return "_lumitag_cli_reply -W \"" + words + "\"";
        }
    }
    return {};
}

std::string CommandArm(const Command& command)
{
    std::string options = "--help -h --home";
    for (const OptionSpec& option : command.Options()) options += " " + Spellings(option, " ");
    std::string arm = "        " + std::string(command.Name()) + ")\n";
    // Commands whose options are all flags get no `case $prev` block at all.
    if (const std::string values = ValueArms(command); !values.empty())
        arm += "            case $prev in\n" + values + "            esac\n";
    // A positional reply applies only when the current word does not start with "-"; otherwise the
    // arm falls through to offering its options.
    if (const std::string reply = PositionalReply(command.Synopsis()); !reply.empty())
        arm += "            [[ $cur == -* ]] || { " + reply + "; return; }\n";
    arm += "            options=\"" + options + "\" ;;\n";
    return arm;
}

}  // namespace

std::string BashCompletionScript()
{
    std::string commands;
    // The same blank-separated list serves the first word, where "help" is prepended, and the word
    // after `help`.
    for (const auto& command : Commands()) commands += (commands.empty() ? "" : " ") + std::string(command->Name());

    std::string script =
        "# bash completion for lumitag-cli; made by `lumitag-cli --bash-completion`.\n"
        "\n"
        "_lumitag_cli_reply()\n"
        "{\n"
        "    # Replies are split at line ends (file names may hold blanks), the\n"
        "    # word lists given with -W at blanks.\n"
        "    local IFS=$'\\n'\n"
        "    COMPREPLY=($(IFS=$' \\t\\n'; compgen \"$@\" -- \"$cur\"))\n"
        "}\n"
        "\n"
        "_lumitag_cli()\n"
        "{\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local commands=\"" + commands + "\"\n"
        "    local models=\"" + ModelNames() + "\"\n"
        "    local command= options= i\n"
        "    COMPREPLY=()\n"
        "    # The command is the first word that is neither an option nor the\n"
        "    # folder after --home.\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        case ${COMP_WORDS[i]} in\n"
        "            --home) ((i++)) ;;\n"
        "            -*) ;;\n"
        "            *) command=${COMP_WORDS[i]}; break ;;\n"
        "        esac\n"
        "    done\n"
        "    if [[ $prev == --home ]]; then\n"
        "        _lumitag_cli_reply -d; return\n"
        "    fi\n"
        "    case $command in\n"
        "        '')\n"
        "            options=\"--home --help -h --version -V --bash-completion\"\n"
        "            [[ $cur == -* ]] || { _lumitag_cli_reply -W \"help $commands\"; return; } ;;\n"
        "        help)\n"
        "            _lumitag_cli_reply -W \"$commands\"; return ;;\n";
    // One arm per command, in Commands() order. A word that names no command reaches the `*)
    // return` arm and gets no completion.
    for (const auto& command : Commands()) script += CommandArm(*command);
    script +=
        "        *) return ;;\n"
        "    esac\n"
        "    _lumitag_cli_reply -W \"$options\"\n"
        "}\n"
        "\n"
        "complete -o filenames -F _lumitag_cli lumitag-cli\n";
    return script;
}

}  // namespace lumitag::cli
