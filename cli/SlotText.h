#pragma once
// What a slot's content says, as plain text: the characters of rich text,
// glyph text and glyph codes, and the text part of a date item, without the
// RTF, prefixes and formats around them.

#include <string>
#include <string_view>

namespace lumitag::cli {

// Paragraphs and line breaks become "\n"; animation symbols stay "[GIF_nnn]";
// an image list has no text ("").
std::string SlotPlainText(std::string_view content);

}  // namespace lumitag::cli
