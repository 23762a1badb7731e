/*
 * Lets any Reporter take a captioned box: a CaptionedReporter gets the caption and icon, and any
 * other gets a plain Message or Ask, so the caption is dropped.
 */
#include "ui/CaptionedReporter.h"

namespace lumitag::ui {
namespace {

MessageKind KindOf(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Warning: return MessageKind::Warning;
    case BoxIcon::Error: return MessageKind::Error;
    // None, Information and Question all become Info.
    default: return MessageKind::Info;
    }
}

}  // namespace

void ShowBox(Reporter& reporter, BoxIcon icon, const std::string& caption, const std::string& text)
{
    if (auto* captioned = dynamic_cast<CaptionedReporter*>(&reporter))
        captioned->Show(icon, caption, text);
    else
        reporter.Message(KindOf(icon), text);
}

bool AskBox(Reporter& reporter, BoxIcon icon, const std::string& caption, const std::string& text)
{
    if (auto* captioned = dynamic_cast<CaptionedReporter*>(&reporter))
        return captioned->AskYesNo(icon, caption, text);
    // The plain Ask has no caption or icon, so both are lost here.
    return reporter.Ask(text);
}

}  // namespace lumitag::ui
