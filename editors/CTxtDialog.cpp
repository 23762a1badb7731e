/*
 * Runs the text editor for one slot: a rich-text box with formatting tools, a character counter,
 * two rows of animation-symbol pictures and a live preview of the slot. The constructor builds the
 * layout, prepares the preview from the model's rules and loads the stored content. Only after
 * that does it connect edits to OnTextChanged, which refreshes the counter and preview from the
 * same Result that OK stores. asciiOnly_, set for seven-row models, switches the stored form to
 * plain glyph text and hides the offset control. accept stores through SlotAccess and closes only
 * when the store succeeds.
 */
#include "editors/CTxtDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

#include "editors/CAutoRichEditCtrl.h"
#include "editors/CSmallIconComboBox.h"
#include "editors/EditorFrame.h"
#include "editors/EditorRules.h"
#include "editors/OffsetControl.h"
#include "editors/RichTextConversion.h"
#include "editors/SlotAccess.h"
#include "editors/SymbolPictures.h"
#include "editors/TextFormatControls.h"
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

constexpr int kRowACount = 32;
constexpr int kRowsBCount = 66;
// Row B pictures insert the symbols after row A's.
constexpr int kRowsBTokenBase = kSymbolRowsBFirst - kRowACount;

}  // namespace

// Members initialise in declaration order, and rules_ is declared before asciiOnly_ and
// defaultFormat_, so both can read it here.
CTxtDialog::CTxtDialog(SlotAccess& access, int slot, QWidget* parent)
    : QDialog(parent), access_(access), slot_(slot), rules_(access.Rules()), asciiOnly_(rules_.rows == 7),
      defaultFormat_(rules_.textFormat)
{
    setWindowTitle(QStringLiteral("Text Editor"));
    ui::ApplyDialogBackground(this);
    BuildLayout();

    // preview_ is created by BuildLayout, so this must come after it.
    PrepareSlotPreview(*preview_, rules_, access_);
    preview_->Window().SetLayoutFlag(service::RowLayoutFlag(rules_, access_.Field(SlotField::time, slot_),
                                                            access_.Field(SlotField::effect, slot_)));

    rowA_->setVisible(rules_.symbolRowA);
    rowsB_->setVisible(rules_.symbolRowB);
    SetUpFormattedText(parts_, asciiOnly_, defaultFormat_);
    if (asciiOnly_) parts_.offset->setVisible(false);

    LoadSlot();
    ui::ApplyDialogTexts(this, kTextEditorDialog, ui::Tooltips::FromTexts);
    connect(parts_.edit, &CAutoRichEditCtrl::ContentChanged, this, &CTxtDialog::OnTextChanged);
    // The connection is made after LoadSlot, so loading fires nothing; this one call brings the
    // counter and preview up to the loaded text.
    OnTextChanged();
    parts_.edit->setFocus();
}

void CTxtDialog::BuildLayout()
{
    const EditorFrame frame = BuildEditorFrame(this, kEditorSlotPreview);
    preview_ = frame.preview;
    parts_ = BuildFormattedTextParts(frame.editBox, 90);

    std::vector<SymbolPicture> rowA;
    const int rows = rules_.rows;
    // Row A pictures are drawn at the model's row count, while row B below always uses 7 rows.
    for (int i = 0; i < kRowACount; ++i)
        rowA.push_back({kSymbolRowAFirst + i, AnimationPicture(access_.Glyphs(), rows, i), QString::fromStdString(SymbolToken(i))});
    rowA_ = new SymbolPictures(rowA, 16, frame.editBox);
    std::vector<SymbolPicture> rowsB;
    for (int i = 0; i < kRowsBCount; ++i) {
        // number is i + kRowACount, so row B covers tokens 32 to 97.
        const int number = kSymbolRowsBFirst + i - kRowsBTokenBase;
        rowsB.push_back({kSymbolRowsBFirst + i, AnimationPicture(access_.Glyphs(), 7, number),
                         QString::fromStdString(SymbolToken(number))});
    }
    rowsB_ = new SymbolPictures(rowsB, 22, frame.editBox);
    connect(rowA_, &SymbolPictures::Picked, this, &CTxtDialog::InsertSymbol);
    connect(rowsB_, &SymbolPictures::Picked, this, &CTxtDialog::InsertSymbol);

    auto* editLayout = new QVBoxLayout(frame.editBox);
    editLayout->addLayout(FormattedTextTools(parts_));
    editLayout->addWidget(parts_.edit, 1);
    AddCharacterCount(editLayout, parts_.counter);
    editLayout->addWidget(rowA_, 0, Qt::AlignLeft);
    editLayout->addWidget(rowsB_, 0, Qt::AlignLeft);

    FinishEditorFrame(this, frame);
    FollowLayoutControls(this, parts_, access_, slot_, preview_);
}

void CTxtDialog::LoadSlot()
{
    const std::string content = access_.Content(slot_);
    bool loaded = false;
    // The prefix picks the reader; content with neither prefix loads nothing and leaves the box
    // empty.
    if (content.starts_with(kRichTextPrefix)) {
        loaded = LoadRtf(*parts_.edit->document(), content, service::kTextLimit);
    } else if (content.starts_with(kGlyphTextPrefix)) {
        FormattedText text;
        // Glyph text gets the default format throughout and is cut to kTextLimit before it reaches
        // the document.
        text.Append(std::string_view(content).substr(kGlyphTextPrefix.size()), defaultFormat_);
        LoadFormattedText(*parts_.edit->document(), Truncated(text, service::kTextLimit));
        loaded = true;
    }
    if (loaded) {
        QTextCursor end(parts_.edit->document());
        end.movePosition(QTextCursor::End);
        parts_.edit->setTextCursor(end);
    }
    // An empty box types in the model's default format rather than whatever format the control
    // started with.
    if (parts_.edit->document()->isEmpty()) parts_.edit->setCurrentCharFormat(ToQtFormat(defaultFormat_));

    ShowLayoutFlags(parts_, access_, slot_, preview_);
    parts_.formatting->FollowCaret();
}

int CTxtDialog::TextLength() const
{
    // Line breaks are dropped before counting, so they never count toward the limit shown.
    return static_cast<int>(WithoutLineBreaks(PlainTextCrLf(*parts_.edit->document())).size());
}

EditorResult CTxtDialog::Result() const
{
    EditorResult result;
    if (asciiOnly_) {
        result.form = EditorResult::Form::GlyphText;
        result.plain = utf8::Encode(WithoutLineBreaks(PlainTextCrLf(*parts_.edit->document())));
    } else {
        result.form = EditorResult::Form::FormattedText;
        result.formatted = SaveFormattedText(*parts_.edit->document(), defaultFormat_);
    }
    return result;
}

std::string CTxtDialog::PreviewContent() const
{
    const EditorResult result = Result();
    // Both forms come from Result, so the preview shows exactly what OK would store.
    return asciiOnly_ ? GlyphTextContent(result.plain) : WriteRtf(result.formatted);
}

void CTxtDialog::OnTextChanged()
{
    parts_.counter->setText(QStringLiteral("%1/255").arg(TextLength()));
    preview_->SetContent(PreviewContent());
}

void CTxtDialog::InsertSymbol(int controlId)
{
    // Ids at or above kSymbolRowAFirst are row A, numbered from 0. Any other id is row B and maps
    // back to token 32 upward, which holds only while row B's ids lie below row A's.
    const int number = controlId >= kSymbolRowAFirst ? controlId - kSymbolRowAFirst : controlId - kRowsBTokenBase;
    // The token replaces the selection; it goes in only when OK will take the
    // text it makes.
    const QTextCursor caret = parts_.edit->textCursor();
    const QString selected = caret.selectedText();
    // Paragraph separators are left out because TextLength drops line breaks. For example,
    // selecting "ab" plus a break in a 10-character text leaves kept = 8.
    const auto replaced = std::count_if(selected.begin(), selected.end(),
                                        [](QChar c) { return c != QChar::ParagraphSeparator; });
    const int kept = TextLength() - static_cast<int>(replaced);
    // When the token would not fit, the text and selection stay as they were.
    if (!service::SymbolFits(static_cast<std::size_t>(std::max(0, kept)))) return;
    parts_.edit->textCursor().insertText(QString::fromStdString(SymbolToken(number)));
    parts_.edit->setFocus();
}

void CTxtDialog::accept()
{
    // Set before storing, so it reflects the text even when the store is refused.
    contentEmpty_ = TrimmedWithoutLineBreaks(PlainTextCrLf(*parts_.edit->document())).empty();
    // A refused result keeps the editor open, so nothing typed is lost.
    stored_ = access_.Store(slot_, Result());
    if (stored_) QDialog::accept();
}

}  // namespace lumitag::editors
