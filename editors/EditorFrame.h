#pragma once
// The frame every slot editor shares: the preview group above with the
// slot's live preview, the edit group below that each editor fills, and OK
// (the default button) and Cancel at the bottom. The editors of formatted
// text also share the text box with its tools, the right-to-left box, the
// vertical offset and the character count.

#include <QIcon>
#include <QString>

#include "render/content/FormattedText.h"
#include "service/SlotEditing.h"

class QCheckBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace lumitag::ui {
class SignPreview;
}

namespace lumitag::editors {

class CAutoRichEditCtrl;
class OffsetControl;
class SlotAccess;
class TextFormatControls;

// One of the editors' SVG pictures (editors/art).
QIcon EditorIcon(const QString& name);

struct EditorFrame {
    QGroupBox* previewBox = nullptr;
    ui::SignPreview* preview = nullptr;
    QGroupBox* editBox = nullptr;
};
// The two groups of `dialog`, its preview carrying control number
// `previewId`. The editor fills the edit group, then calls FinishEditorFrame.
EditorFrame BuildEditorFrame(QDialog* dialog, int previewId);

struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
};
// Adds OK and Cancel and lays the groups and the buttons out.
OkCancel FinishEditorFrame(QDialog* dialog, const EditorFrame& frame);

struct FormattedTextParts {
    CAutoRichEditCtrl* edit = nullptr;
    TextFormatControls* formatting = nullptr;
    QCheckBox* arabic = nullptr;
    OffsetControl* offset = nullptr;
    QLabel* counter = nullptr;
};
// The formatted text box of `editBox` and the controls around it.
FormattedTextParts BuildFormattedTextParts(QGroupBox* editBox, int minimumTextHeight);
// The text starts in `defaultFormat` and holds at most the editors' text
// limit; with `asciiOnly` (the 7-row signs) it takes plain ASCII, and the
// formatting tools and the right-to-left box are hidden.
void SetUpFormattedText(const FormattedTextParts& parts, bool asciiOnly, const CharFormat& defaultFormat);
// Font, size, colour and styles; the right-to-left box and the offset last.
QHBoxLayout* FormattedTextTools(const FormattedTextParts& parts);
// The character count under the text, at its trailing side.
void AddCharacterCount(QVBoxLayout* editLayout, QLabel* counter);

// The right-to-left box and the offset change the slot's flag at once and
// show it in the preview.
void FollowLayoutControls(QDialog* dialog, const FormattedTextParts& parts, SlotAccess& access, int slot,
                          ui::SignPreview* preview);
// The slot's right-to-left flag and offset, shown in the controls and the
// preview.
void ShowLayoutFlags(const FormattedTextParts& parts, SlotAccess& access, int slot, ui::SignPreview* preview);

// The editors' preview of a slot on the current model: its rows, no height
// override, the model's paging, the glyph cache and the Data folder.
void PrepareSlotPreview(ui::SignPreview& preview, const service::ModelRules& rules, SlotAccess& access);

}  // namespace lumitag::editors
