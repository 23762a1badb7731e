#include "cli/SlotText.h"

#include <QString>

#include "render/content/ContentString.h"
#include "render/content/FormattedText.h"
#include "render/content/RtfReader.h"
#include "service/SlotEditing.h"

namespace lumitag::cli {
namespace {

std::string RichPlainText(std::string_view rtf)
{
    std::string text = ReadRtf(rtf).text.PlainText();
    for (char& c : text)
        if (c == static_cast<char>(FormattedText::kParagraphMark) || c == static_cast<char>(FormattedText::kLineBreak))
            c = '\n';
    // The editor ends every document with a paragraph mark.
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// The bitmap-font editor stores animation symbol N as character N + 96, for
// the symbols it offers; they are written as the token glyph text uses.
std::string GlyphCodeText(const std::vector<std::uint32_t>& codes)
{
    QString text;
    for (const std::uint32_t code : codes) {
        const int character = static_cast<int>(GlyphCharacter(code));
        const int symbol = character - service::kSymbolCharacterBase;
        if (symbol >= service::kFirstRowBSymbol && symbol < service::kSymbolCount)
            text += QString::asprintf("[GIF_%03d]", symbol);
        else  // below 2048: one UTF-16 unit
            text += QChar(static_cast<char16_t>(character));
    }
    return text.toStdString();
}

}  // namespace

std::string SlotPlainText(std::string_view content)
{
    ContentParse parse;
    ParseContent(content, parse);
    switch (parse.form) {
    case ContentForm::RichText: return RichPlainText(content);
    case ContentForm::GlyphText: return parse.payload;
    case ContentForm::GlyphCodes: return GlyphCodeText(parse.glyphCodes);
    case ContentForm::DateItem: {
        const auto close = content.find(']');
        const std::string_view text = close == std::string_view::npos ? std::string_view() : content.substr(close + 1);
        return parse.dateTextIsRich ? RichPlainText(text) : parse.payload;
    }
    case ContentForm::ImageList: break;
    }
    return {};
}

}  // namespace lumitag::cli
