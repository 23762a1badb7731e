/*
 * A dialog that edits a slot's date item: a short text in the rich edit plus six switches choosing
 * what the sign's date shows. The constructor builds the frame, sets the default switches, lets
 * LoadSlot overwrite them and the text from the slot, and only then connects the signals, so
 * loading triggers no refresh until the single OnTextChanged at the end. A one-second timer and
 * each switch toggle call Tick, which formats the local time into the sample line. Text changes
 * and toggles rebuild the counter and the preview from Result, the same value accept stores
 * through SlotAccess.
 */
#include "editors/CDialogDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <ctime>

#include "editors/CAutoRichEditCtrl.h"
#include "editors/CSmallIconComboBox.h"
#include "editors/EditorFrame.h"
#include "editors/OffsetControl.h"
#include "editors/RichTextConversion.h"
#include "editors/SlotAccess.h"
#include "editors/TextFormatControls.h"
#include "editors/EditorRules.h"
#include "render/DateText.h"
#include "render/content/ContentWriter.h"
#include "render/content/RtfWriter.h"
#include "render/content/ContentString.h"
#include "render/content/Utf8.h"
#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"
#include "ui/SignPreview.h"
#include "ui/EditorControlNumbers.h"

namespace lumitag::editors {
namespace {
using namespace ui::control;
// The order matches the switch indexes used with DateFlags, item.flags and the flag string built
// in RefreshSample.
constexpr const char* kSwitchLabels[6] = {"Y", "M", "D", "W", "T", "S"};
}

CDialogDate::CDialogDate(SlotAccess& access, int slot, QWidget* parent)
    : QDialog(parent), access_(access), slot_(slot), rules_(access.Rules()), asciiOnly_(rules_.rows == 7),
      defaultFormat_(rules_.dateFormat)
{
    setWindowTitle(QStringLiteral("Date Editor"));
    ui::ApplyDialogBackground(this);
    BuildLayout();
    PrepareSlotPreview(*preview_, rules_, access_);

    SetUpFormattedText(parts_, asciiOnly_, defaultFormat_);
    // The arrows stay and keep working on the hidden list.
    if (asciiOnly_) parts_.offset->ShowListAndLabel(false);
    const service::DateFlags defaults = service::DefaultDateFlags();
    // These defaults hold only when the slot has no date item; LoadSlot replaces them otherwise.
    for (int part = 0; part < 6; ++part) switches_[part]->setChecked(defaults[part]);

    LoadSlot();
    ui::ApplyDialogTexts(this, kDateEditorDialog, ui::Tooltips::FromTexts);
    connect(parts_.edit, &CAutoRichEditCtrl::ContentChanged, this, &CDialogDate::OnTextChanged);
    for (QCheckBox* box : switches_)
        connect(box, &QCheckBox::toggled, this, [this] {
            Tick();
            OnTextChanged();
        });
    // A one-second tick keeps the time shown in the sample current while the dialog is open.
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &CDialogDate::Tick);
    timer_.start();
    OnTextChanged();
    parts_.edit->setFocus();
}

void CDialogDate::BuildLayout()
{
    const EditorFrame frame = BuildEditorFrame(this, kDatePreview);
    preview_ = frame.preview;
    parts_ = BuildFormattedTextParts(frame.editBox, 70);

    auto* formatLabel = new QLabel(QStringLiteral("Format"), frame.editBox);
    ui::SetControlId(formatLabel, kDateFormatLabel);
    sample_ = new QLineEdit(frame.editBox);
    ui::SetControlId(sample_, kDateSample);
    sample_->setReadOnly(true);
    // Dates read left to right in every language.
    sample_->setLayoutDirection(Qt::LeftToRight);
    // The minimum width is measured from a string as wide as a full sample, so no setting clips
    // the sample.
    sample_->setMinimumWidth(sample_->fontMetrics().horizontalAdvance(QStringLiteral("8888-88-88 WWWWWW 88:88:88")));
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(formatLabel);
    for (int part = 0; part < 6; ++part) {
        switches_[part] = new QCheckBox(QString::fromLatin1(kSwitchLabels[part]), frame.editBox);
        ui::SetControlId(switches_[part], kDateSwitchesFirst + part);
        formatRow->addWidget(switches_[part]);
    }
    formatRow->addWidget(sample_, 1);

    auto* editLayout = new QVBoxLayout(frame.editBox);
    editLayout->addLayout(formatRow);
    editLayout->addLayout(FormattedTextTools(parts_));
    editLayout->addWidget(parts_.edit, 1);
    AddCharacterCount(editLayout, parts_.counter);

    FinishEditorFrame(this, frame);
    // The check box follows the text editor: the flag changes at once.
    FollowLayoutControls(this, parts_, access_, slot_, preview_);
}

void CDialogDate::LoadSlot()
{
    const DateItemParts item = DateItemOf(access_.Content(slot_));
    if (item.isDateItem) {
        for (int part = 0; part < 6; ++part) switches_[part]->setChecked(item.flags[part]);
        bool loaded = false;
        // A rich-text part is parsed and cut to the text limit; a glyph-text part has its prefix
        // stripped and all of it takes the default format. Any other part leaves the edit empty.
        if (item.textPart.starts_with(kRichTextPrefix)) {
            loaded = LoadRtf(*parts_.edit->document(), item.textPart, service::kTextLimit);
        } else if (item.textPart.starts_with(kGlyphTextPrefix)) {
            FormattedText text;
            text.Append(std::string_view(item.textPart).substr(kGlyphTextPrefix.size()), defaultFormat_);
            LoadFormattedText(*parts_.edit->document(), Truncated(text, service::kTextLimit));
            loaded = true;
        }
        // The caret goes after loaded text, so typing continues at its end.
        if (loaded) parts_.edit->moveCursor(QTextCursor::End);
    }
    // An empty edit gets the default format at the caret, so the first typed characters take it.
    if (parts_.edit->document()->isEmpty()) parts_.edit->setCurrentCharFormat(ToQtFormat(defaultFormat_));

    ShowLayoutFlags(parts_, access_, slot_, preview_);
    Tick();
    parts_.formatting->FollowCaret();
}

std::array<bool, 6> CDialogDate::Switches() const
{
    std::array<bool, 6> on{};
    for (int part = 0; part < 6; ++part) on[part] = switches_[part]->isChecked();
    return on;
}

EditorResult CDialogDate::Result() const
{
    EditorResult result;
    result.form = EditorResult::Form::DateItem;
    result.dateFlags = Switches();
    if (asciiOnly_)
        result.plain = utf8::Encode(WithoutLineBreaks(PlainTextCrLf(*parts_.edit->document())));
    else
        result.formatted = SaveFormattedText(*parts_.edit->document(), defaultFormat_);
    return result;
}

std::string CDialogDate::PreviewContent() const
{
    // Built as OK stores it, so the preview never shows blanks OK trims.
    const EditorResult result = Result();
    return service::DateItemString(rules_, result.dateFlags, result.plain, result.formatted);
}

void CDialogDate::RefreshSample(const std::tm* now)
{
    std::string flags;
    // One character per switch in index order. Example: every switch on except the fourth gives
    // "111011".
    for (bool on : Switches()) flags += on ? '1' : '0';
    sample_->setText(QString::fromStdString(FormatDateText(flags, now)));
}

void CDialogDate::Tick()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // When localtime_r fails, null is passed and RefreshSample hands null on to FormatDateText.
    RefreshSample(localtime_r(&now, &local) ? &local : nullptr);
}

void CDialogDate::OnTextChanged()
{
    // The count leaves out line breaks, matching what Result stores in ASCII-only mode.
    const auto length = WithoutLineBreaks(PlainTextCrLf(*parts_.edit->document())).size();
    parts_.counter->setText(QStringLiteral("%1/255").arg(length));
    preview_->SetContent(PreviewContent());
}

void CDialogDate::accept()
{
    // A refused store returns before the timer stops, so the dialog stays open and its sample
    // keeps ticking.
    stored_ = access_.Store(slot_, Result());
    if (!stored_) return;
    timer_.stop();
    QDialog::accept();
}

}  // namespace lumitag::editors
