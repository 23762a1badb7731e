/*
 * Builds a colour list whose entries are 16-pixel swatches of a glyph colour code's three bands,
 * each with a spoken name of those bands. ColourSwatch and ColourName both read the same
 * ColourBands result, one to paint it and one to put it into words. AddColour stores the code
 * itself as item data, so CodeAt and IndexOfCode map between rows and codes. A code without bands
 * adds no row.
 */
#include "editors/CSmallIconComboBox.h"

#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include "render/ColourBands.h"
#include "ui/PackTexts.h"

namespace lumitag::editors {
namespace {
constexpr int kSwatch = 16;
}

QPixmap ColourSwatch(std::uint32_t code)
{
    const auto bands = ColourBands(code);
    // A code ColourBands gives no bands for yields a null pixmap, which AddColour takes as
    // refusal.
    if (!bands) return {};
    QPixmap swatch(kSwatch, kSwatch);
    swatch.fill(Qt::black);
    QPainter painter(&swatch);
    // Bands of 5, 6 and 5 pixels, inside a one-pixel dark border.
    const int tops[4] = {1, 6, 10, 15};
    // Each band runs from its top to the next band's top, 14 pixels wide from x = 1, so row and
    // column 0 and 15 keep the black fill as the border.
    for (int band = 0; band < 3; ++band)
        painter.fillRect(1, tops[band], kSwatch - 2, tops[band + 1] - tops[band], QColor::fromRgb((*bands)[band]));
    return swatch;
}

// What a screen reader says for a swatch: its colours from top to bottom.
QString ColourName(std::uint32_t code)
{
    const auto bands = ColourBands(code);
    if (!bands) return {};
    QStringList names;
    for (const QRgb band : *bands) {
        // A channel counts as lit above 127: a band of 200, 40, 0 is red, one with red and green
        // both above 127 is yellow, and one with neither is unlit.
        const bool red = qRed(band) > 127, green = qGreen(band) > 127;
        const char* key = red && green ? "MSG_IMG_YELLOW" : red ? "MSG_IMG_RED" : green ? "MSG_IMG_GREEN" : "MSG_IMG_BLACK_UNLIT";
        // A colour repeated across bands is named once, in the order first met.
        if (const QString name = ui::PackText(key); !names.contains(name)) names.append(name);
    }
    return names.join(QStringLiteral(", "));
}

CSmallIconComboBox::CSmallIconComboBox(QWidget* parent) : QComboBox(parent)
{
    setIconSize(QSize(kSwatch, kSwatch));
    setMinimumHeight(18);
}

int CSmallIconComboBox::AddColour(std::uint32_t code)
{
    const QPixmap swatch = ColourSwatch(code);
    // Nothing is added for a code without bands, so the -1 tells the caller no row exists for it.
    if (swatch.isNull()) return -1;
    addItem(QIcon(swatch), QString(), QVariant::fromValue<quint32>(code));
    setItemData(count() - 1, ColourName(code), Qt::AccessibleTextRole);
    setItemData(count() - 1, ColourName(code), Qt::ToolTipRole);
    return count() - 1;
}

// An index with no item gives an invalid QVariant, which converts to 0.
std::uint32_t CSmallIconComboBox::CodeAt(int index) const { return itemData(index).value<quint32>(); }

int CSmallIconComboBox::IndexOfCode(std::uint32_t code) const
{
    // Gives -1 when no row holds the code, and the first row when several do.
    return findData(QVariant::fromValue<quint32>(code));
}

}  // namespace lumitag::editors
