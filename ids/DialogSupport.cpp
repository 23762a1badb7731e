/*
 * Holds helpers the ID dialogs share. MakeIdList builds the ID drop-down, PrepareDialog applies
 * the background and then the language-pack texts, and FindControl forwards to ui::FindControl.
 */
#include "ids/DialogSupport.h"

#include <QComboBox>
#include <QDialog>


#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"

namespace lumitag::ids {
namespace {

constexpr int kIdEntries = 256;

}  // namespace

QComboBox* MakeIdList(int controlId, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    ui::SetControlId(list, controlId);
    list->setEditable(true);
    // NoInsert keeps a typed ID out of the list entries, while currentText still returns what was
    // typed.
    list->setInsertPolicy(QComboBox::NoInsert);
    for (int id = 1; id <= kIdEntries; ++id) list->addItem(QString::number(id));
    list->setCurrentIndex(0);
    return list;
}

void PrepareDialog(QDialog* dialog, int dialogId)
{
    ui::ApplyDialogBackground(dialog);
    ui::ApplyDialogTexts(dialog, dialogId, ui::Tooltips::FromTexts);
}

QWidget* FindControl(const QWidget* root, int id) { return ui::FindControl(root, id); }

}  // namespace lumitag::ids
