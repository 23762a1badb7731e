/*
 * Draws one row's preview. window_ (built from the control id) makes the still picture.
 * ShowPlaying can lay a played LED frame over it, and paintEvent draws that frame while it is not
 * null. A one-second timer runs only while window_ reports ClockRunning(), and each tick hands it
 * the local time. SetContent feeds window_, sets the spoken description, starts or stops that
 * timer, then schedules a repaint. resizeEvent keeps window_'s client size equal to the widget's.
 */
#include "app/PreviewWidget.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QStringList>
#include <QPainter>
#include <ctime>

#include "render/LedPreview.h"
#include "render/content/ContentString.h"
#include "ui/DialogTexts.h"

namespace lumitag::app {
namespace {

// What a screen reader says about a row's preview: the words it shows, or
// the names of its pictures.
QString SpokenContent(const std::string& content)
{
    // ParseContent fills parse, and its form decides which field holds the readable text: the
    // runs, the image paths or the plain payload.
    ContentParse parse;
    ParseContent(content, parse);
    QStringList parts;
    // Rich text, and a date item whose text is rich, keep their words in runs, so the runs are
    // read in order instead of the payload.
    const bool runs = parse.form == ContentForm::RichText || (parse.form == ContentForm::DateItem && parse.dateTextIsRich);
    if (runs)
        for (const TextRun& run : parse.runs) parts << QString::fromStdString(run.text);
    else if (parse.form == ContentForm::ImageList)
        for (const std::string& path : parse.imagePaths) parts << QFileInfo(QString::fromStdString(path)).fileName();
    else
        parts << QString::fromStdString(parse.payload);
    // Images are joined with ", " and runs with nothing, then simplified() trims and collapses
    // whitespace. Example: runs "Hello " and " world" give "Hello world". Paths "/a/x.png" and
    // "/b/y.bmp" give "x.png, y.bmp".
    return parts.join(parse.form == ContentForm::ImageList ? QStringLiteral(", ") : QString()).simplified();
}

}  // namespace

PreviewWidget::PreviewWidget(int controlId, QWidget* parent) : QWidget(parent), window_(controlId)
{
    ui::SetControlId(this, controlId);
    // The sign's pixels keep their orientation in right-to-left languages.
    setLayoutDirection(Qt::LeftToRight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Qt does not erase the background before paintEvent, which draws an image from the top-left
    // corner.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // One tick a second. It runs only while window_ says its clock runs (see SetContent).
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &PreviewWidget::OnClock);
}

void PreviewWidget::SetContent(const std::string& content)
{
    window_.SetContent(content);
    setAccessibleDescription(SpokenContent(content));
    // Re-checked on every new content, so a row without a running clock takes no timer ticks.
    if (window_.ClockRunning())
        clock_.start();
    else
        clock_.stop();
    update();
}

void PreviewWidget::Invalidate()
{
    // window_ drops its picture, and the scheduled paint draws window_.Picture() again.
    window_.DiscardPicture();
    update();
}

QSize PreviewWidget::sizeHint() const
{
    // The row's preview is 180 x 15 dialog units in the window's font.
    const QFontMetrics metrics(font());
    const int unitX = metrics.averageCharWidth();
    // A horizontal dialog unit is a quarter of the average character width, and a vertical one is
    // an eighth of the line height. Example: width 7 and height 16 give 180*7/4 = 315 by 15*16/8+2
    // = 32.
    return {180 * unitX / 4, 15 * metrics.height() / 8 + 2};
}

QSize PreviewWidget::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // The row may shrink to two thirds of its width but keeps its height, matching the fixed
    // vertical size policy. Example: 315 becomes 210.
    return {hint.width() * 2 / 3, hint.height()};
}

void PreviewWidget::ShowPlaying(const QImage& leds)
{
    // Passing a null image returns the widget to window_'s still picture, because paintEvent tests
    // isNull().
    playing_ = leds;
    update();
}

void PreviewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!playing_.isNull())
        painter.drawImage(0, 0, PaintLedPreview(playing_, size(), window_.Rows()));
    else
        painter.drawImage(0, 0, window_.Picture());
}

void PreviewWidget::resizeEvent(QResizeEvent* event)
{
    // window_ learns the new size before the base class handles the event.
    window_.SetClientSize(size());
    QWidget::resizeEvent(event);
}

void PreviewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a left-button double click is passed on as doubleClicked().
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void PreviewWidget::OnClock()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills local on success. When it fails, window_ is ticked with no time at all,
    // and the repaint happens either way.
    if (localtime_r(&now, &local))
        window_.Tick(local);
    else
        window_.Tick(std::nullopt);
    update();
}

}  // namespace lumitag::app
