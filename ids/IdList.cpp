/*
 * Builds the shared editable ID drop-down. Its entries "1".."256" sit at indices 0..255, so
 * callers select ID n with index n-1.
 */
#include "ids/IdList.h"

#include <QComboBox>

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
    // NoInsert keeps a typed ID out of the entries; callers read it through currentText.
    list->setInsertPolicy(QComboBox::NoInsert);
    for (int id = 1; id <= kIdEntries; ++id) list->addItem(QString::number(id));
    list->setCurrentIndex(0);
    return list;
}

}  // namespace lumitag::ids
