/*
 * Makes a grid of flat picture buttons that report the control id of the clicked one, and builds
 * the pictures for animations and glyphs from the glyph cache. When the cache is null, has no
 * index for the item, or holds no image there, a numbered dark tile is drawn.
 */
#include "editors/SymbolPictures.h"

#include <QGridLayout>
#include <QPainter>
#include <QToolButton>

#include "ui/DialogTexts.h"
#include "render/GlyphCache.h"
#include "render/content/ContentString.h"

namespace lumitag::editors {
namespace {

constexpr int kTile = 20;

// Our stand-in for a missing Data picture: the symbol's number on a dark tile.
QPixmap NumberTile(int number)
{
    QPixmap tile(kTile, kTile);
    tile.fill(QColor(0x20, 0x20, 0x20));
    QPainter painter(&tile);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(QColor(0xFF, 0xD2, 0x1F));
    painter.drawText(tile.rect(), Qt::AlignCenter, QString::number(number));
    return tile;
}

// Pictures are LED pixels: enlarged without smoothing, at most a tile high.
QPixmap Enlarged(const QImage& image)
{
    // The scale is an integer. A 7-pixel-high image gets 20 / 7 = 2 and is drawn 14 high. Images
    // 11 or more pixels high keep scale 1, and the outer max keeps the scale at least 1.
    const int scale = std::max(1, kTile / std::max(1, image.height()));
    return QPixmap::fromImage(image.scaled(image.width() * scale, image.height() * scale, Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation));
}

}  // namespace

SymbolPictures::SymbolPictures(const std::vector<SymbolPicture>& pictures, int columns, QWidget* parent)
    : QWidget(parent)
{
    setLayoutDirection(Qt::LeftToRight);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    int i = 0;
    for (const auto& symbol : pictures) {
        auto* button = new QToolButton(this);
        ui::SetControlId(button, symbol.controlId);
        button->setIcon(QIcon(symbol.picture));
        // Icons keep their own size up to 48 by 20.
        button->setIconSize(symbol.picture.size().boundedTo(QSize(48, kTile)));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        if (!symbol.tip.isEmpty()) button->setToolTip(symbol.tip);
        const int id = symbol.controlId;
        connect(button, &QToolButton::clicked, this, [this, id] { emit Picked(id); });
        // Buttons fill row by row: with 4 columns, the sixth picture (i = 5) goes to row 1, column
        // 1. `columns` must not be zero.
        grid->addWidget(button, i / columns, i % columns);
        ++i;
    }
}

QPixmap AnimationPicture(const GlyphCache* cache, int rows, int number)
{
    const auto index = GlyphCache::AnimationIndex(rows, number, 0);
    const QImage* image = cache && index ? cache->Entry(*index) : nullptr;
    return image ? Enlarged(*image) : NumberTile(number);
}

QPixmap GlyphPicture(const GlyphCache* cache, int character)
{
    const auto index = GlyphCache::GlyphCodeIndex(MakeGlyphCode(static_cast<std::uint32_t>(character), 0, 0));
    const QImage* image = cache && index ? cache->Entry(*index) : nullptr;
    return image ? Enlarged(*image) : NumberTile(character);
}

}  // namespace lumitag::editors
