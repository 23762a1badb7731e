/*
 * Runs the bitmap-font text editor for one slot. A CEditWnd types glyph codes, font and colour
 * lists choose the font and colour of what is typed next, and a row of 66 glyph pictures, a
 * symbol-picker button and a slot preview sit around it. The constructor builds the layout, hands
 * the edit box the glyph cache and selects the first font and colour. It then loads the slot,
 * which may override that choice from the last stored code. Each Changed from the edit box
 * rewrites the preview from its codes. accept stores the codes and closes only once they are
 * stored.
 */
#include "editors/CWtxtDialog.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/CDialogFace.h"
#include "editors/CEditWnd.h"
#include "editors/CSmallIconComboBox.h"
#include "editors/EditorFrame.h"
#include "editors/SlotAccess.h"
#include "editors/SymbolPictures.h"
#include "render/content/ContentString.h"
#include "render/content/ContentWriter.h"
#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"
#include "ui/SignPreview.h"
#include "ui/EditorControlNumbers.h"

namespace lumitag::editors {
namespace {

using namespace ui::control;

constexpr int kPictureCount = 66;
// Picture number minus this is the character it inserts (128..193).
constexpr int kPictureCharacterOffset = kGlyphPicturesFirst - 128;

}  // namespace

CWtxtDialog::CWtxtDialog(SlotAccess& access, int slot, QWidget* parent)
    : QDialog(parent), access_(access), slot_(slot), rules_(access.Rules())
{
    setWindowTitle(QStringLiteral("Text Editor"));
    ui::ApplyDialogBackground(this);
    // The default runs the picker modally; SetPickerRunner may replace it before OpenPicker is
    // used.
    pickerRunner_ = [](CDialogFace& picker) { picker.exec(); };
    BuildLayout();
    PrepareSlotPreview(*preview_, rules_, access_);
    edit_->SetGlyphCache(access_.Glyphs());
    // setCurrentIndex does not emit activated, so the edit box keeps its own font and colour of 0,
    // which these selections match.
    fonts_->setCurrentIndex(0);
    colours_->setCurrentIndex(0);
    LoadSlot();
    ui::ApplyDialogTexts(this, kGlyphEditorDialog);
    edit_->setFocus();
}

void CWtxtDialog::BuildLayout()
{
    const EditorFrame frame = BuildEditorFrame(this, kEditorSlotPreview);
    preview_ = frame.preview;
    QGroupBox* editBox = frame.editBox;
    edit_ = new CEditWnd(editBox);
    ui::SetControlId(edit_, kGlyphTextBox);
    // The log of glyph codes without a bitmap belongs with the program's
    // other files, not wherever the program happened to be started.
    edit_->SetLogFolder(QString::fromStdString(access_.ProgramFolder().string()));
    edit_->setMinimumHeight(80);
    fonts_ = new QComboBox(editBox);
    ui::SetControlId(fonts_, kBitmapFontList);
    for (std::string_view font : service::BitmapFonts()) fonts_->addItem(QString::fromLatin1(font.data(), font.size()));
    colours_ = new CSmallIconComboBox(editBox);
    ui::SetControlId(colours_, kBitmapColourList);
    for (int i = 0; i < service::kBitmapFontColours; ++i) colours_->AddColour(service::EditorColours()[i].code);
    picker_ = new QToolButton(editBox);
    ui::SetControlId(picker_, kSymbolPickerButton);
    picker_->setIcon(EditorIcon(QStringLiteral("symbols")));
    picker_->setIconSize(QSize(22, 22));

    std::vector<SymbolPicture> pictures;
    for (int i = 0; i < kPictureCount; ++i) {
        // character is 128 + i, so the row shows characters 128 to 193.
        const int character = kGlyphPicturesFirst + i - kPictureCharacterOffset;
        pictures.push_back({kGlyphPicturesFirst + i, GlyphPicture(access_.Glyphs(), character), QString()});
    }
    auto* symbols = new SymbolPictures(pictures, 22, editBox);
    connect(symbols, &SymbolPictures::Picked, this, [this](int id) {
        // The id is turned back into the same character; InsertChar adds the edit box's current
        // font and colour.
        edit_->InsertChar(static_cast<std::uint32_t>(id - kPictureCharacterOffset));
        edit_->setFocus();
    });

    auto* tools = new QHBoxLayout;
    tools->addWidget(fonts_);
    tools->addWidget(colours_);
    tools->addWidget(picker_);
    tools->addStretch();
    auto* editLayout = new QVBoxLayout(editBox);
    editLayout->addLayout(tools);
    editLayout->addWidget(edit_, 1);
    editLayout->addWidget(symbols, 0, Qt::AlignLeft);

    const OkCancel buttons = FinishEditorFrame(this, frame);
    // Enter is a glyph code of the typing box, never a button press.
    buttons.ok->setDefault(false);
    // A focused auto-default button would also take Enter, so both buttons lose that too.
    for (QPushButton* button : {buttons.ok, buttons.cancel}) button->setAutoDefault(false);

    // activated fires only on a user's choice, never on the setCurrentIndex calls in the
    // constructor or LoadSlot.
    connect(fonts_, &QComboBox::activated, this, &CWtxtDialog::ChooseFont);
    connect(colours_, &QComboBox::activated, this, [this](int index) {
        edit_->SetColourIndex(index);
        edit_->setFocus();
    });
    connect(picker_, &QToolButton::clicked, this, &CWtxtDialog::OpenPicker);
    connect(edit_, &CEditWnd::Changed, this, [this] { preview_->SetContent(GlyphCodesContent(edit_->Codes())); });
    connect(edit_, &CEditWnd::PasteRefused, this, [this](const QString& characters) {
        access_.Tell(MessageKind::Warning, service::NoGlyphText(characters.toStdString()));
    });
}

void CWtxtDialog::ChooseFont(int index)
{
    edit_->SetFontIndex(index);
    edit_->setFocus();
    // Whether the picker button works depends on the chosen font, so it follows every change of
    // font.
    picker_->setEnabled(service::BitmapFontHasPicker(index));
}

void CWtxtDialog::LoadSlot()
{
    const std::string content = access_.Content(slot_);
    const std::vector<std::uint32_t> codes = GlyphCodesOf(content, service::kMaxEditorGlyphCodes);
    // The last code sets the starting font and colour; empty content or a trailing 0 leaves the
    // first-entry defaults.
    if (!codes.empty() && codes.back() != 0) {
        const int font = static_cast<int>(GlyphFont(codes.back()));
        const int colour = static_cast<int>(GlyphColour(codes.back()));
        // A font or colour outside the lists selects no entry.
        fonts_->setCurrentIndex(font < fonts_->count() ? font : -1);
        colours_->setCurrentIndex(colour < colours_->count() ? colour : -1);
        // The edit box takes the font and colour even when the lists show no entry for them.
        edit_->SetFontIndex(font);
        edit_->SetColourIndex(colour);
        picker_->setEnabled(service::BitmapFontHasPicker(font));
    }
    // With no codes the preview stays as PrepareSlotPreview left it.
    if (codes.empty()) return;
    preview_->SetContent(content);
    edit_->InsertCodes(codes);
}

EditorResult CWtxtDialog::Result() const
{
    EditorResult result;
    result.form = EditorResult::Form::GlyphCodes;
    result.codes = edit_->Codes();
    return result;
}

void CWtxtDialog::OpenPicker()
{
    const QString folder = QString::fromStdString((access_.ProgramFolder() / "Data" / "ASCII" / "Eruope").string());
    // The picker lives on the stack, so the runner must be finished with it before OpenPicker
    // returns.
    CDialogFace picker(edit_, folder, this);
    pickerRunner_(picker);
}

void CWtxtDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would press the default button on Enter and reject on Escape; these keys are
    // swallowed, and only the buttons close the editor.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();  // neither closes the editor
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CWtxtDialog::accept()
{
    // Set before storing, so it holds even when the store is refused.
    contentEmpty_ = edit_->Codes().empty();
    stored_ = access_.Store(slot_, Result());
    if (stored_) QDialog::accept();
}

}  // namespace lumitag::editors
