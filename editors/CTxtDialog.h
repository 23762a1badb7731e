#pragma once
// The text editor (template 140): formatted text for most models, plain
// ASCII text for the 7-row signs, with animation symbols, the slot's offset
// and Arabic flag, and a live preview of the slot.

#include <QDialog>

#include "editors/EditorFrame.h"
#include "editors/EditorRules.h"
#include "editors/EditorResult.h"
#include "render/content/FormattedText.h"
#include "service/SlotEditing.h"

namespace lumitag::editors {

class SymbolPictures;

class CTxtDialog : public QDialog {
    Q_OBJECT
public:
    CTxtDialog(SlotAccess& access, int slot, QWidget* parent = nullptr);

    // Set by OK when the trimmed text is empty.
    bool ContentEmpty() const { return contentEmpty_; }
    // False when OK could not store the content.
    bool Stored() const { return stored_; }

    // What OK stores, and the content string the preview shows.
    EditorResult Result() const;
    std::string PreviewContent() const;

    CAutoRichEditCtrl* Edit() const { return parts_.edit; }
    TextFormatControls* Formatting() const { return parts_.formatting; }
    OffsetControl* Offset() const { return parts_.offset; }
    ui::SignPreview* Preview() const { return preview_; }
    QLabel* Counter() const { return parts_.counter; }
    QCheckBox* Arabic() const { return parts_.arabic; }

    // A click on symbol picture `controlId`.
    void InsertSymbol(int controlId);

    void accept() override;

private:
    void BuildLayout();
    void LoadSlot();
    void OnTextChanged();
    int TextLength() const;

    SlotAccess& access_;
    int slot_;
    service::ModelRules rules_;
    bool asciiOnly_;
    CharFormat defaultFormat_;
    bool contentEmpty_ = false;
    bool stored_ = false;

    FormattedTextParts parts_;
    ui::SignPreview* preview_ = nullptr;
    SymbolPictures* rowA_ = nullptr;
    SymbolPictures* rowsB_ = nullptr;
};

}  // namespace lumitag::editors
