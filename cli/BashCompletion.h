#pragma once
// The bash completion script of lumitag-cli, made from the command table, so
// that a command or option added to the program is completed without a
// second list to keep.

#include <string>

namespace lumitag::cli {

// The script: a completion function for lumitag-cli and its `complete` line.
std::string BashCompletionScript();

}  // namespace lumitag::cli
