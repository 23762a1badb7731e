#pragma once
// The program's messages and labels beyond the menus and dialog templates
// ("MSG_" keys): the current pack's text, or the English pack's when the
// current one lacks the key, so a message is never lost or "Not found".
// Placeholders are numbered ("%1", "%2") so that a language may put them in
// its own order.

#include <initializer_list>
#include <string>
#include <string_view>

namespace lumitag {

std::string PackText(std::string_view key);

// `pattern` with each "%N" (N = 1..9) replaced by the Nth of `arguments`;
// other characters, and a "%N" without an argument, stay as they are.
std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// PackText(key) with its placeholders filled.
std::string PackText(std::string_view key, std::initializer_list<std::string_view> arguments);

}  // namespace lumitag
