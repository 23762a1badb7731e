// Every character of every language pack must have a glyph in some installed
// font: a missing font shows a whole interface as empty boxes, which no
// English screenshot reveals.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>
#include <QString>

#include <set>
#include <vector>

#include "l10n/EmbeddedPacks.h"

namespace lumitag::ui {
namespace {

// Characters that are never drawn: line breaks, spaces, and the marks that
// only steer direction or joining.
bool IsInvisible(char32_t c)
{
    return c < 0x21 || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF || c == 0x00A0;
}

std::vector<QRawFont> InstalledFonts()
{
    std::vector<QRawFont> fonts;
    for (const QString& family : QFontDatabase::families()) {
        QRawFont font = QRawFont::fromFont(QFont(family));
        if (font.isValid()) fonts.push_back(font);
    }
    return fonts;
}

TEST(FontCoverage, EveryPackCharacterHasAGlyphInAnInstalledFont)
{
    const std::vector<QRawFont> fonts = InstalledFonts();
    ASSERT_FALSE(fonts.empty());
    for (const EmbeddedPack& pack : EmbeddedPacks()) {
        const QString text = QString::fromUtf8(pack.text.data(), static_cast<qsizetype>(pack.text.size()));
        std::set<char32_t> missing;
        for (char32_t c : text.toUcs4()) {
            if (IsInvisible(c) || missing.contains(c)) continue;
            bool covered = false;
            for (const QRawFont& font : fonts)
                if (font.supportsCharacter(c)) {
                    covered = true;
                    break;
                }
            if (!covered) missing.insert(c);
        }
        QString list;
        for (char32_t c : missing) list += QStringLiteral("U+%1 ").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'));
        EXPECT_TRUE(missing.empty()) << std::string(pack.name) << ": no font for " << list.toStdString();
    }
}

}  // namespace
}  // namespace lumitag::ui
