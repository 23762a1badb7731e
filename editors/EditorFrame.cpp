/*
 * Builds the layout shared by the slot editor dialogs and the formatted-text controls that some of
 * them place inside it, and ties those controls to a slot through SlotAccess. An editor calls
 * BuildEditorFrame, fills the returned edit group, then calls FinishEditorFrame, which installs
 * the dialog's only top-level layout. ShowLayoutFlags copies the stored values into the controls
 * and the preview. FollowLayoutControls sends the user's changes back through SetField.
 */
#include "editors/EditorFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/CAutoRichEditCtrl.h"
#include "editors/CSmallIconComboBox.h"
#include "editors/OffsetControl.h"
#include "editors/RichTextConversion.h"
#include "editors/SlotAccess.h"
#include "editors/TextFormatControls.h"
#include "ui/Art.h"
#include "ui/DialogTexts.h"
#include "ui/EditorControlNumbers.h"
#include "ui/SignPreview.h"

// Q_INIT_RESOURCE has to be invoked outside any namespace, so the resource registration lives in
// this file-scope helper and not inside lumitag::editors.
static void InitEditorArt() { Q_INIT_RESOURCE(editors); }

namespace lumitag::editors {

using namespace ui::control;

QIcon EditorIcon(const QString& name)
{
    // The art name gets an "editor-" prefix, so "bold" looks up "editor-bold".
    InitEditorArt();
    return ui::ArtIcon(QStringLiteral("editor-") + name);
}

EditorFrame BuildEditorFrame(QDialog* dialog, int previewId)
{
    EditorFrame frame;
    frame.previewBox = new QGroupBox(QStringLiteral("Preview"), dialog);
    ui::SetControlId(frame.previewBox, kEditorPreviewGroup);
    frame.preview = new ui::SignPreview(previewId, ui::SignPreview::Sizing::EnlargedLeds, frame.previewBox);
    (new QVBoxLayout(frame.previewBox))->addWidget(frame.preview);

    frame.editBox = new QGroupBox(QStringLiteral("Edit"), dialog);
    ui::SetControlId(frame.editBox, kEditorEditGroup);
    return frame;
}

OkCancel FinishEditorFrame(QDialog* dialog, const EditorFrame& frame)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ui::SetControlId(ok, kEditorOk);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    ui::SetControlId(cancel, kEditorCancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    // Stretch factor 1 gives the edit group all the extra height, so the preview group keeps its
    // size.
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(frame.previewBox);
    layout->addWidget(frame.editBox, 1);
    layout->addLayout(buttons);
    return {ok, cancel};
}

FormattedTextParts BuildFormattedTextParts(QGroupBox* editBox, int minimumTextHeight)
{
    FormattedTextParts parts;
    parts.edit = new CAutoRichEditCtrl(editBox);
    ui::SetControlId(parts.edit, kEditorTextBox);
    parts.edit->setMinimumHeight(minimumTextHeight);
    parts.formatting = new TextFormatControls(parts.edit, editBox);
    parts.arabic = new QCheckBox(QStringLiteral("Arabic"), editBox);
    ui::SetControlId(parts.arabic, kEditorArabicBox);
    parts.offset = new OffsetControl(editBox);
    parts.counter = new QLabel(editBox);
    ui::SetControlId(parts.counter, kEditorCharacterCount);
    return parts;
}

void SetUpFormattedText(const FormattedTextParts& parts, bool asciiOnly, const CharFormat& defaultFormat)
{
    // The offset control stays visible on ASCII-only signs; only the format tools and the Arabic
    // box are hidden.
    if (asciiOnly) {
        parts.formatting->SetVisible(false);
        parts.arabic->setVisible(false);
    }
    parts.edit->SetAsciiOnly(asciiOnly);
    // The default font covers an empty document, and the current char format covers the first
    // characters typed; both come from the same CharFormat.
    parts.edit->document()->setDefaultFont(ToQtFormat(defaultFormat).font());
    parts.edit->setCurrentCharFormat(ToQtFormat(defaultFormat));
    parts.edit->SetTextLimit(int(service::kTextLimit));
}

QHBoxLayout* FormattedTextTools(const FormattedTextParts& parts)
{
    auto* tools = new QHBoxLayout;
    // Stretch factors 3 and 1 give the font list three times the spare width of the size list. The
    // stretch before the Arabic box pushes it and the offset to the trailing end.
    tools->addWidget(parts.formatting->FontList(), 3);
    tools->addWidget(parts.formatting->SizeList(), 1);
    tools->addWidget(parts.formatting->ColourList());
    tools->addWidget(parts.formatting->Bold());
    tools->addWidget(parts.formatting->Italic());
    tools->addWidget(parts.formatting->Underline());
    tools->addStretch();
    tools->addWidget(parts.arabic);
    tools->addWidget(parts.offset);
    return tools;
}

void AddCharacterCount(QVBoxLayout* editLayout, QLabel* counter)
{
    auto* countRow = new QHBoxLayout;
    countRow->addStretch();
    countRow->addWidget(counter);
    editLayout->addLayout(countRow);
}

void FollowLayoutControls(QDialog* dialog, const FormattedTextParts& parts, SlotAccess& access, int slot,
                          ui::SignPreview* preview)
{
    // These react to clicked and OffsetChosen, which come from user action, so ShowLayoutFlags
    // setting the controls writes nothing back. The lambdas hold `access` by reference and
    // `preview` by pointer, so both must outlive the dialog.
    QObject::connect(parts.arabic, &QCheckBox::clicked, dialog, [&access, slot, preview](bool checked) {
        access.SetField(SlotField::arabic, slot, checked ? 1 : 0);
        preview->Window().SetArabic(checked ? 1 : 0);
        preview->Refresh();
    });
    QObject::connect(parts.offset, &OffsetControl::OffsetChosen, dialog, [&access, slot, preview](int value) {
        access.SetField(SlotField::offset, slot, value);
        preview->Window().SetVerticalOffset(value);
        preview->Refresh();
    });
}

void ShowLayoutFlags(const FormattedTextParts& parts, SlotAccess& access, int slot, ui::SignPreview* preview)
{
    const int arabic = access.Field(SlotField::arabic, slot);
    const int offset = access.Field(SlotField::offset, slot);
    parts.arabic->setChecked(arabic != 0);
    parts.offset->SetOffset(offset);
    preview->Window().SetArabic(arabic);
    preview->Window().SetVerticalOffset(offset);
    preview->Refresh();
}

void PrepareSlotPreview(ui::SignPreview& preview, const service::ModelRules& rules, SlotAccess& access)
{
    ModelSettings settings;
    // ApplyModel fills the page width and pitch for the rules' model, and Refresh makes the next
    // paint use the new settings.
    ApplyModel(settings, rules.model);
    CImageWnd& window = preview.Window();
    window.SetGlyphCache(access.Glyphs());
    window.SetProgramFolder(access.ProgramFolder());
    window.SetPaging(settings.pageWidth, settings.pagePitch);
    window.SetRows(rules.rows);
    window.SetHeightOverride(0);
    preview.Refresh();
}

}  // namespace lumitag::editors
