/*
 * Shared helpers for the editor dialogs. They give controls a number plus a matching object name
 * so FindControl can look them up again, and apply the dialog texts and background. They also load
 * editor icons from the built-in resources, lay out the preview, edit area and OK/Cancel frame,
 * and tie the Arabic box and offset control to the slot and its preview.
 */
#include "editors/DialogSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>


#include "editors/OffsetControl.h"
#include "editors/PreviewView.h"
#include "editors/SlotAccess.h"
#include "ui/Art.h"
#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"

// Q_INIT_RESOURCE has to be used outside any namespace, hence this file-scope helper, run before
// each icon lookup.
static void InitEditorArt() { Q_INIT_RESOURCE(editors); }

namespace lumitag::editors {

void Identify(QWidget* widget, int controlId)
{
    ui::SetControlId(widget, controlId);
    // Tests and the review tool find controls by their number.
    widget->setObjectName(QStringLiteral("id%1").arg(controlId));
}

int IdentifierOf(const QWidget* widget) { return ui::ControlId(widget); }

QWidget* FindControl(QWidget* root, int controlId)
{
    // Searches all descendants, and finds only controls numbered through Identify; the result is
    // null when none matches.
    return root->findChild<QWidget*>(QStringLiteral("id%1").arg(controlId));
}

void Relabel(QWidget* root, int dialogId, bool tooltips)
{
    ui::ApplyDialogTexts(root, dialogId, tooltips ? ui::Tooltips::FromTexts : ui::Tooltips::Keep);
}

void PrepareDialog(QWidget* dialog) { ui::ApplyDialogBackground(dialog); }

QIcon EditorIcon(const QString& name)
{
    InitEditorArt();
    // Names gain an "editor-" prefix, so "symbols" looks up "editor-symbols".
    return ui::ArtIcon(QStringLiteral("editor-") + name);
}

OkCancel LayOutEditor(QDialog* dialog, QWidget* previewBox, QWidget* editBox)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    // OK and Cancel take numbers 1 and 2.
    Identify(ok, 1);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    Identify(cancel, 2);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(previewBox);
    // Only the edit box stretches, so any extra height goes to it.
    layout->addWidget(editBox, 1);
    layout->addLayout(buttons);
    return {ok, cancel};
}

void FollowLayoutControls(QDialog* dialog, QCheckBox* arabic, OffsetControl* offset, SlotAccess& access, int slot,
                          PreviewView* preview)
{
    // Both handlers write the slot field at once, on the click, not on OK. They capture access by
    // reference, so it must outlive the dialog, whose destruction drops these connections.
    QObject::connect(arabic, &QCheckBox::clicked, dialog, [&access, slot, preview](bool checked) {
        access.SetField(SlotField::arabic, slot, checked ? 1 : 0);
        preview->Window().SetArabic(checked ? 1 : 0);
        preview->Refresh();
    });
    QObject::connect(offset, &OffsetControl::OffsetChosen, dialog, [&access, slot, preview](int value) {
        access.SetField(SlotField::offset, slot, value);
        preview->Window().SetVerticalOffset(value);
        preview->Refresh();
    });
}

}  // namespace lumitag::editors
