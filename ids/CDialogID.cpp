/*
 * Builds the ID editor, which adds IDs or renames one depending on the mode fixed at construction.
 * In Add mode the Auto Add box switches the dialog between a single ID with a name and a range
 * from the first list to the last. OK leads to OkAdd or OkModify, which pass the typed texts to
 * PlanIdAdd or PlanIdRename. A refused plan is shown through Refused and the dialog stays open. An
 * accepted plan is written through the services and the dialog closes as accepted.
 */
#include "ids/CDialogID.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ids/IdList.h"
#include "ids/IdServices.h"
#include "service/IdEditing.h"
#include "ui/ControlNumbers.h"
#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"

namespace lumitag::ids {

using enum ui::control::IdEditorDialog;
namespace {

QLabel* Label(int id, const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    ui::SetControlId(label, id);
    return label;
}

QPushButton* Button(int id, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    ui::SetControlId(button, id);
    return button;
}

}  // namespace

CDialogID::CDialogID(IdServices& services, Mode mode, int currentId, QWidget* parent)
    : QDialog(parent), services_(services), mode_(mode), currentId_(currentId)
{
    setWindowTitle(QStringLiteral("ID Editor"));
    auto* idLabel = Label(kIdEditorIdLabel, "ID", this);
    idList_ = MakeIdList(kIdEditorIdList, this);
    autoAdd_ = new QCheckBox(QStringLiteral("Auto Add"), this);
    ui::SetControlId(autoAdd_, kIdEditorAutoAdd);
    lastIdLabel_ = Label(kIdEditorLastIdLabel, "New ID", this);
    lastIdList_ = MakeIdList(kIdEditorLastIdList, this);
    nameLabel_ = Label(kIdEditorNameLabel, "Name", this);
    name_ = new QLineEdit(this);
    ui::SetControlId(name_, kIdEditorName);
    // A record holds 255 characters; the rules cut a longer name too.
    name_->setMaxLength(kNameLimit);
    auto* ok = Button(kIdEditorOk, "OK", this);
    auto* cancel = Button(kIdEditorCancel, "Cancel", this);
    // As the default button, OK is pressed when the user presses Enter anywhere in the dialog.
    ok->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(idLabel, 0, 0);
    grid->addWidget(idList_, 0, 1);
    grid->addWidget(autoAdd_, 0, 2);
    grid->addWidget(lastIdLabel_, 1, 0);
    grid->addWidget(lastIdList_, 1, 1);
    grid->addWidget(nameLabel_, 2, 0);
    // The name field spans columns 1 and 2, taking the space the Auto Add box uses in the first
    // row.
    grid->addWidget(name_, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    name_->setMinimumWidth(fontMetrics().averageCharWidth() * 24);

    // The last-ID row stays hidden until Auto Add is ticked, and OnAutoAdd then swaps it with the
    // name row.
    lastIdLabel_->hide();
    lastIdList_->hide();
    if (mode_ == Mode::Modify) {
        // List entries are "1".."256" at indices 0..255, so ID n is at index n-1; for example, ID
        // 12 selects index 11. An ID outside the list gives -1, which clears the selection. The
        // list is disabled because modify mode renames only the ID it was given.
        idList_->setCurrentIndex(currentId_ >= 1 && currentId_ <= idList_->count() ? currentId_ - 1 : -1);
        idList_->setEnabled(false);
        autoAdd_->hide();
    } else {
        // Add mode starts with the default name so a plain OK registers a named ID.
        name_->setText(QString::fromUtf8(service::kDefaultIdName.data(),
                                         static_cast<qsizetype>(service::kDefaultIdName.size())));
    }
    ui::ApplyDialogBackground(this);
    ui::ApplyDialogTexts(this, kIdEditorDialog, ui::Tooltips::FromTexts);
    // Only an ID that IsEditableId accepts is looked up in records, which is indexed by the ID
    // itself; otherwise the name field stays empty.
    if (mode_ == Mode::Modify && service::IsEditableId(currentId_))
        name_->setText(QString::fromStdString(services_.Registry().records[currentId_].name));

    connect(autoAdd_, &QCheckBox::toggled, this, &CDialogID::OnAutoAdd);
    connect(ok, &QPushButton::clicked, this, &CDialogID::OnOk);
    connect(cancel, &QPushButton::clicked, this, &CDialogID::reject);
}

// A range shows the last-ID row in place of the name row; the name field keeps its text, and OkAdd
// still passes that text in the request.
void CDialogID::OnAutoAdd(bool checked)
{
    lastIdLabel_->setVisible(checked);
    lastIdList_->setVisible(checked);
    nameLabel_->setVisible(!checked);
    name_->setVisible(!checked);
}

void CDialogID::OnOk()
{
    if (mode_ == Mode::Modify) OkModify();
    else OkAdd();
}

// Returns false and shows nothing for None; any other error is shown with the message kind that
// IdEditMessageKind chooses for it.
bool CDialogID::Refused(service::IdEditError error)
{
    if (error == service::IdEditError::None) return false;
    services_.Messages().Message(service::IdEditMessageKind(error), std::string(service::IdEditMessage(error)));
    return true;
}

// The typed texts go to PlanIdAdd unparsed, so an ID typed outside the list entries is judged by
// the rules, not by the combo box. lastText stays nullopt unless Auto Add is ticked, which asks
// for a single ID.
void CDialogID::OkAdd()
{
    const std::string first = idList_->currentText().toStdString();
    const std::string last = lastIdList_->currentText().toStdString();
    const std::string name = name_->text().toStdString();
    service::IdAddRequest request{first, std::nullopt, name};
    if (autoAdd_->isChecked()) request.lastText = last;
    const service::IdAddPlan plan = service::PlanIdAdd(services_.Registry(), request);
    if (Refused(plan.error)) return;
    // The program of a registered ID would be replaced by the default one.
    if (!plan.registered.empty() && !services_.Messages().Ask(service::ReplaceQuestion(plan.registered))) return;
    services_.Add(plan);
    accept();
}

// The ID comes from currentId_ rather than from the disabled list, so a list that shows no
// selection still renames the given ID.
void CDialogID::OkModify()
{
    const service::IdRenamePlan plan = service::PlanIdRename(currentId_, name_->text().toStdString());
    if (Refused(plan.error)) return;
    services_.Rename(plan);
    accept();
}

}  // namespace lumitag::ids
