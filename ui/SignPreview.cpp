/*
 * Wraps a CImageWnd as a widget. SetContent passes the content on, refreshes the screen reader
 * description and runs a one-second timer only while the window's clock runs; each tick hands the
 * window the local time. Painting shows a live LED frame from ShowPlaying when one is set, and
 * otherwise the window's cached picture. Resizes pass the new size on to the window.
 */
#include "ui/SignPreview.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <ctime>

#include "render/LedPreview.h"
#include "render/content/ContentString.h"
#include "ui/DialogTexts.h"

namespace lumitag::ui {
namespace {

// Three screen pixels per LED keep an editor's preview readable beside the
// edit.
constexpr int kPixelsPerLed = 3;
// The widest content an editor's preview asks room for, in LEDs.
constexpr int kEditorLedColumns = 128;

// What a screen reader says about a preview: the words it shows, or the
// names of its pictures.
QString SpokenContent(const std::string& content)
{
    ContentParse parse;
    ParseContent(content, parse);
    QStringList parts;
    // Text runs are spoken for rich text, and for a date item only when its date text is rich;
    // every other form speaks the raw payload.
    const bool runs = parse.form == ContentForm::RichText || (parse.form == ContentForm::DateItem && parse.dateTextIsRich);
    if (runs)
        for (const TextRun& run : parse.runs) parts << QString::fromStdString(run.text);
    else if (parse.form == ContentForm::ImageList)
        for (const std::string& path : parse.imagePaths) parts << QFileInfo(QString::fromStdString(path)).fileName();
    else
        parts << QString::fromStdString(parse.payload);
    // Picture names are joined with a comma, text runs with nothing, and simplified collapses the
    // whitespace between them.
    return parts.join(parse.form == ContentForm::ImageList ? QStringLiteral(", ") : QString()).simplified();
}

}  // namespace

SignPreview::SignPreview(int controlId, Sizing sizing, QWidget* parent)
    : QWidget(parent), window_(controlId), sizing_(sizing)
{
    SetControlId(this, controlId);
    setLayoutDirection(Qt::LeftToRight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent);
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &SignPreview::OnClock);
}

void SignPreview::SetContent(const std::string& content)
{
    content_ = content;
    window_.SetContent(content);
    setAccessibleDescription(SpokenContent(content));
    if (window_.ClockRunning())
        clock_.start();
    else
        clock_.stop();
    update();
}

void SignPreview::Refresh()
{
    window_.DiscardPicture();
    if (sizing_ == Sizing::EnlargedLeds) updateGeometry();
    update();
}

QSize SignPreview::sizeHint() const
{
    if (sizing_ == Sizing::EnlargedLeds)
        return {kEditorLedColumns * kPixelsPerLed + 2, window_.Rows() * kPixelsPerLed + 2};
    // The row's preview is 180 x 15 dialog units in the window's font.
    const QFontMetrics metrics(font());
    const int unitX = metrics.averageCharWidth();
    // A dialog unit is a quarter of the average character width across and an eighth of the line
    // height down: with a 7-pixel average width, 180 units give 315 pixels.
    return {180 * unitX / 4, 15 * metrics.height() / 8 + 2};
}

QSize SignPreview::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    if (sizing_ == Sizing::EnlargedLeds) return {64, hint.height()};
    return {hint.width() * 2 / 3, hint.height()};
}

void SignPreview::ShowPlaying(const QImage& leds)
{
    playing_ = leds;
    update();
}

void SignPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!playing_.isNull())
        painter.drawImage(0, 0, PaintLedPreview(playing_, size(), window_.Rows()));
    else
        painter.drawImage(0, 0, window_.Picture());
}

void SignPreview::resizeEvent(QResizeEvent* event)
{
    window_.SetClientSize(size());
    QWidget::resizeEvent(event);
}

void SignPreview::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void SignPreview::OnClock()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // When localtime_r fails there is no local time, so the window ticks with nullopt instead.
    if (localtime_r(&now, &local))
        window_.Tick(local);
    else
        window_.Tick(std::nullopt);
    update();
}

}  // namespace lumitag::ui
