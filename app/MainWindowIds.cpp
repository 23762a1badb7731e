// The sign ID list: a tree of the main list's IDs with check boxes choosing
// the IDs of an RS-485 send; selecting an ID makes its program current.

#include <QTreeWidget>

#include "app/CLumitagv11Dlg.h"
#include "l10n/InlineTexts.h"
#include "model/WorkFiles.h"
#include "service/SignIds.h"
#include "ui/Art.h"
#include "ui/Layout.h"

namespace lumitag::app {

namespace {
constexpr int kIdRole = Qt::UserRole;

Qt::CheckState StateOf(bool checked) { return checked ? Qt::Checked : Qt::Unchecked; }
}  // namespace

void CLumitagv11Dlg::FillIdList()
{
    idListReady_ = false;
    idTree_->setUpdatesEnabled(false);
    idTree_->clear();
    const IdRegistry& registry = session_.Ids();
    auto* root = new QTreeWidgetItem(idTree_, QStringList(QStringLiteral("LEDS")));
    root->setData(0, kIdRole, 0);
    root->setIcon(0, ui::ArtIcon(QStringLiteral("tree-group")));
    root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
    for (const int id : service::MainListIds(registry)) {
        auto* item = new QTreeWidgetItem(root, QStringList(ui::IdRowForList(QString::fromStdString(service::IdRowText(registry, id)))));
        item->setData(0, kIdRole, id);
        item->setIcon(0, ui::ArtIcon(QStringLiteral("tree-sign")));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, StateOf(service::IdRowTicked(registry, id)));
    }
    root->setExpanded(true);
    root->setCheckState(0, StateOf((registry.groupChecks & 1u) != 0));
    idTree_->setUpdatesEnabled(true);
    idListReady_ = true;
}

void CLumitagv11Dlg::SelectIdItem(QTreeWidgetItem* item)
{
    if (!idListReady_ || !item) return;
    const int data = item->data(0, kIdRole).toInt();
    const int id = item->parent() ? data : session_.Ids().FirstIdInGroup(data);
    if (id == session_.Settings().GetNowSelID()) return;
    // Selecting the root of an empty list makes ID 0 current.
    const service::Status selected = commands_.SelectListedId(id);
    shownId_ = session_.CurrentId();
    workFileStamp_ = StampOf(CurrentWorkFile());
    RearmWatcher();  // the new ID's work file
    RefreshPreviews();
    RefreshRows();
    if (!selected) Check(selected, fixed_texts::kError.data());
}

void CLumitagv11Dlg::ToggleIdCheck(QTreeWidgetItem* item)
{
    if (!idListReady_ || !item) return;
    const bool checked = item->checkState(0) == Qt::Checked;
    // The tree reports the new state; the descendants follow it.
    idListReady_ = false;
    for (int i = 0; i < item->childCount(); ++i) item->child(i)->setCheckState(0, StateOf(checked));
    if (checked) item->setExpanded(true);
    idListReady_ = true;

    const service::Status ticked =
        item->parent() ? idRegistry_.SetChecked(item->data(0, kIdRole).toInt(), checked,
                                                item->parent()->data(0, kIdRole).toInt())
                       : idRegistry_.SetGroupChecked(item->data(0, kIdRole).toInt(), checked);
    if (!ticked) Check(ticked, fixed_texts::kError.data());
    TimerFor(kTimerSaveIds).start();  // one save a second after the last click
}

void CLumitagv11Dlg::SaveIdTicks()
{
    const service::Status saved = idRegistry_.SaveIdList();
    if (!saved) Check(saved, fixed_texts::kCannotWrite.data());
}

void CLumitagv11Dlg::CopyProgram(int id) { commands_.Copy(id); }

void CLumitagv11Dlg::PasteProgram(int id)
{
    const auto pasted = commands_.Paste(id);
    if (!pasted.ok()) {
        Check(pasted.status(), fixed_texts::kError.data());
        return;
    }
    if (*pasted == ProgramFiles::PasteResult::PastedOnCurrent) {
        RefreshPreviews();
        RefreshRows();
    }
}

void CLumitagv11Dlg::AddIds()
{
    SaveIdTicks();  // the editor's change re-reads the file
    if (hooks_.addIds) hooks_.addIds();
    FillIdList();
}

void CLumitagv11Dlg::ModifyId()
{
    SaveIdTicks();
    if (hooks_.modifyId) hooks_.modifyId(session_.Settings().GetNowSelID());
    FillIdList();
}

void CLumitagv11Dlg::DeleteId()
{
    QTreeWidgetItem* item = idTree_->currentItem();
    if (!item || !item->parent()) return;
    int count = 0;
    for (QTreeWidgetItemIterator it(idTree_); *it; ++it) ++count;
    if (count <= 1) return;
    // Ticks not saved yet go first: the removal re-reads the file.
    SaveIdTicks();
    const service::Status removed = service::SignIdRegistry(session_).Remove(session_.CurrentId());
    FillIdList();
    if (!removed) Check(removed, fixed_texts::kError.data());
}

}  // namespace lumitag::app
