#pragma once
// Message boxes of the desktop program. Every box goes through the session's
// Reporter, so tests record them; a reporter that also knows captions shows
// the program's exact caption and icon.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "model/Reporter.h"
#include "ui/CaptionedReporter.h"

namespace lumitag::app {

inline constexpr const char* kProductCaption = "Lumitag";

using ui::BoxIcon;
using ui::CaptionedReporter;

// The title a box's window gets for `caption`. An empty title would let the
// platform put the program's name there; a box without a caption shows a
// blank one instead.
QString BoxTitle(const std::string& caption);

// Shows `text` with `caption` and `icon` when the reporter can, else as a
// plain message of the matching kind.
void ShowBox(Reporter& reporter, BoxIcon icon, const std::string& caption, const std::string& text);
bool AskBox(Reporter& reporter, BoxIcon icon, const std::string& caption, const std::string& text);

// Real message boxes, shown by the GUI thread. Another thread never waits for
// the GUI: a message from it is shown later, and a question from it is
// answered no (nothing the program runs off the GUI thread asks one).
class MessageBoxReporter : public CaptionedReporter {
public:
    void Message(MessageKind kind, const std::string& text) override;
    bool Ask(const std::string& text) override;
    void Show(BoxIcon icon, const std::string& caption, const std::string& text) override;
    bool AskYesNo(BoxIcon icon, const std::string& caption, const std::string& text) override;

private:
    static bool OnGuiThread();
};

}  // namespace lumitag::app
