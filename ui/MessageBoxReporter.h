#pragma once
// The core's messages and questions as real message boxes, shown by the GUI
// thread. Another thread never waits for the GUI (which may be waiting for
// it): a message from it is shown later, and a question from it is answered
// no (nothing the programs run off the GUI thread asks one).

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "ui/CaptionedReporter.h"

namespace lumitag::ui {

// The caption of a box that names no caption of its own.
inline constexpr const char* kProductCaption = "Lumitag";

// The title a box's window gets for `caption`. An empty title would let the
// platform put the program's name there; a box without a caption shows a
// blank one instead.
QString BoxTitle(const std::string& caption);

class MessageBoxReporter : public CaptionedReporter {
public:
    // The boxes' parent window; without one, the active window.
    void SetParentWindow(QWidget* parentWindow) { parent_ = parentWindow; }

    void Message(MessageKind kind, const std::string& text) override;
    bool Ask(const std::string& text) override;
    void Show(BoxIcon icon, const std::string& caption, const std::string& text) override;
    bool AskYesNo(BoxIcon icon, const std::string& caption, const std::string& text) override;

private:
    static bool OnGuiThread();
    QWidget* ParentWindow() const;
    QPointer<QWidget> parent_;
};

}  // namespace lumitag::ui
