#pragma once
// A Reporter that also shows the caption and icon its caller chooses: the
// desktop program's boxes carry the exact captions of each window, while the
// CLI and tests go on with the plain Reporter.

#include <string>

#include "model/Reporter.h"

namespace lumitag::ui {

enum class BoxIcon { None, Information, Warning, Error, Question };

class CaptionedReporter : public Reporter {
public:
    virtual void Show(BoxIcon icon, const std::string& caption, const std::string& text) = 0;
    virtual bool AskYesNo(BoxIcon icon, const std::string& caption, const std::string& text) = 0;
    bool AskWithCaption(const std::string& caption, const std::string& text) override
    {
        return AskYesNo(BoxIcon::Question, caption, text);
    }
};

// Shows `text` with `caption` and `icon` when the reporter can, else as a
// plain message of the matching kind.
void ShowBox(Reporter& reporter, BoxIcon icon, const std::string& caption, const std::string& text);
bool AskBox(Reporter& reporter, BoxIcon icon, const std::string& caption, const std::string& text);

}  // namespace lumitag::ui
