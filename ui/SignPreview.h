#pragma once
// A slot's live preview, in a row of the main window and in the editors:
// shows the picture its CImageWnd paints for the sign, follows the clock of
// a date item once a second, tells screen readers what it shows and reports
// double-clicks. The sign's pixels keep their orientation in right-to-left
// languages.

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <string>

#include "render/CImageWnd.h"

namespace lumitag::ui {

class SignPreview : public QWidget {
    Q_OBJECT
public:
    // How large the preview asks to be: a row's preview measures in dialog
    // units of its font; an editor's shows every LED as a few screen pixels,
    // so its height follows the sign's rows.
    enum class Sizing { Row, EnlargedLeds };

    SignPreview(int controlId, Sizing sizing, QWidget* parent = nullptr);

    CImageWnd& Window() { return window_; }
    // Parses the content and starts or stops the one-second clock.
    void SetContent(const std::string& content);
    // The content string shown now.
    const std::string& Content() const { return content_; }
    // After the window's state changed directly: drops the cached picture,
    // asks for the size again and schedules a repaint.
    void Refresh();
    bool ClockActive() const { return clock_.isActive(); }
    // While the previews play: the sign's LEDs at this moment, shown in place
    // of the still picture; a null picture brings the still one back.
    void ShowPlaying(const QImage& leds);
    bool ShowsPlaying() const { return !playing_.isNull(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnClock();

    CImageWnd window_;
    Sizing sizing_;
    std::string content_;
    QTimer clock_;
    QImage playing_;
};

}  // namespace lumitag::ui
