#pragma once
// The date editor (template 165): a live date/time item with a short text.
// The six format switches are shown, so the user chooses what the sign
// shows; the format sample and the preview follow them live.

#include <QDialog>
#include <QTimer>

#include <array>

#include "editors/EditorFrame.h"
#include "editors/EditorResult.h"
#include "render/content/FormattedText.h"
#include "service/SlotEditing.h"

class QLineEdit;

namespace lumitag::editors {

class CDialogDate : public QDialog {
    Q_OBJECT
public:
    CDialogDate(SlotAccess& access, int slot, QWidget* parent = nullptr);

    // Never set: a date item is never empty content.
    bool ContentEmpty() const { return false; }
    bool Stored() const { return stored_; }

    EditorResult Result() const;
    std::string PreviewContent() const;
    std::array<bool, 6> Switches() const;

    CAutoRichEditCtrl* Edit() const { return parts_.edit; }
    TextFormatControls* Formatting() const { return parts_.formatting; }
    OffsetControl* Offset() const { return parts_.offset; }
    ui::SignPreview* Preview() const { return preview_; }
    QLineEdit* Sample() const { return sample_; }
    QCheckBox* Switch(int part) const { return switches_[part]; }
    QLabel* Counter() const { return parts_.counter; }

    // The format sample at `now` (null: the local time is unavailable).
    void RefreshSample(const std::tm* now);

    void accept() override;

private:
    void BuildLayout();
    void LoadSlot();
    void OnTextChanged();
    void Tick();

    SlotAccess& access_;
    int slot_;
    service::ModelRules rules_;
    bool asciiOnly_;
    CharFormat defaultFormat_;
    bool stored_ = false;
    QTimer timer_;

    FormattedTextParts parts_;
    ui::SignPreview* preview_ = nullptr;
    QLineEdit* sample_ = nullptr;
    std::array<QCheckBox*, 6> switches_{};
};

}  // namespace lumitag::editors
