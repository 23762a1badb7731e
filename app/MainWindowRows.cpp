// The ten slot rows: following the model, showing the parameter table and
// writing every change back to the work file.

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "app/CLumitagv11Dlg.h"
#include "ui/SignPreview.h"
#include "l10n/InlineTexts.h"
#include "l10n/Language.h"
#include "model/DeviceCatalogue.h"
#include "service/SlotEditing.h"
#include "ui/ControlNumbers.h"

namespace lumitag::app {

using enum ui::control::MainWindow;

namespace {

// GetLangString looks up the key in the current language.
QString LangText(const std::string& key) { return QString::fromStdString(GetLangString(key)); }

// For example, label key 3 gives "IDS_EDIT_MENU_ITEM3".
QString EditItemKey(int labelKey) { return QStringLiteral("IDS_EDIT_MENU_ITEM%1").arg(labelKey); }
QString EffectItemKey(int labelKey) { return QStringLiteral("IDS_DZ_MENU_ITEM%1").arg(labelKey); }

// The label of the menu item with `command`, or "" when the menu has none.
QString ItemText(const QMenu* menu, int command)
{
    // The first action whose data equals the command wins.
    for (const QAction* action : menu->actions())
        if (action->data().toInt() == command) return action->text();
    return {};
}

}  // namespace

// Edit items carry kMainMenuBase plus the item's code from the rules, while effect items carry
// kMainMenuBase plus their position in the list. RefreshRows maps stored values back through
// ItemText with the same offset.
void CLumitagv11Dlg::FillRowMenus()
{
    const service::ModelRules rules = service::RulesFor(session_.ModelName());
    for (Row& row : rows_) {
        row.editMenu->clear();
        for (const ContentKindItem& item : rules.editMenu) {
            QAction* action = row.editMenu->addAction(LangText(EditItemKey(item.labelKey).toStdString()));
            action->setData(kMainMenuBase + item.code);
        }
        row.effectMenu->clear();
        // For example, the third effect entry gets kMainMenuBase + 2 as its data.
        for (std::size_t code = 0; code < rules.effectMenu.size(); ++code) {
            QAction* action =
                row.effectMenu->addAction(LangText(EffectItemKey(rules.effectMenu[code].labelKey).toStdString()));
            action->setData(kMainMenuBase + static_cast<int>(code));
        }
    }
}

void CLumitagv11Dlg::ApplyModelToRows()
{
    const std::string model = session_.ModelName();
    // FollowSettings compares the session's model with this to notice a model changed elsewhere.
    shownModel_ = model;
    session_.Worker();  // takes the model's link settings
    const service::ModelRules rules = service::RulesFor(model);
    const ModelSettings settings = session_.LinkSettings();
    for (Row& row : rows_) {
        CImageWnd& window = row.preview->Window();
        // Each preview takes the model's row count, height override and page width and pitch, then
        // redraws.
        window.SetRows(rules.rows);
        window.SetHeightOverride(rules.previewHeight);
        window.SetPaging(settings.pageWidth, settings.pagePitch);
        row.preview->Refresh();
    }
    SetStatus(0, QString::fromStdString(ModelStatusText(model, CurrentLanguage())));
    checkTime_->setVisible(rules.hasClock);
    hasClock_ = rules.hasClock;
    busModel_ = rules.busModel;
    FillRowMenus();
    // Every widget of a row the model does not use is hidden.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const bool shown = service::RowShown(rules, slot);
        for (QWidget* widget : rows_[slot].widgets) widget->setVisible(shown);
    }
    UpdateCommandStates();
}

// Kind and effect are shown through the current menus, so a code the model's menu lacks leaves the
// button label empty.
void CLumitagv11Dlg::RefreshRows()
{
    UpdateTitle();  // another ID shows another program
    const SlotParamTable& params = session_.Program().Params();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Row& row = rows_[slot];
        row.edit->setText(ItemText(row.editMenu, kMainMenuBase + params.at(SlotField::kind, slot)));
        row.effect->setText(ItemText(row.effectMenu, kMainMenuBase + params.at(SlotField::effect, slot)));
        // A value outside its list leaves the list without a selection.
        const int speed = params.at(SlotField::speed, slot);
        // For example, speed 7 with five entries gives -1, leaving the list without a selection.
        row.speed->setCurrentIndex(speed >= 0 && speed < row.speed->count() ? speed : -1);
        const int time = params.at(SlotField::time, slot);
        row.time->setCurrentIndex(time >= 0 && time < row.time->count() ? time : -1);
        row.blink->setChecked(params.at(SlotField::blink, slot) != 0);
        row.arabic->setChecked(params.at(SlotField::arabic, slot) != 0);
        row.marquee->setChecked(params.at(SlotField::marquee, slot) != 0);
        row.send->setChecked(params.at(SlotField::send, slot) != 0);
        UpdateRowEnabling(slot);
    }
}

void CLumitagv11Dlg::UpdateRowEnabling(int slot)
{
    Row& row = rows_[slot];
    const SlotParamTable& params = session_.Program().Params();
    row.arabic->setChecked(params.at(SlotField::arabic, slot) != 0);
    // What a row enables depends on both the model's rules and the slot's content kind.
    const service::RowControls controls =
        service::RowControlsFor(service::RulesFor(session_.ModelName()), params.at(SlotField::kind, slot));
    row.blink->setEnabled(controls.blink);
    row.send->setEnabled(controls.send);
    row.marquee->setEnabled(controls.marquee);
    row.speed->setEnabled(controls.speed);
    row.arabic->setEnabled(controls.arabic);
    row.effect->setEnabled(controls.effect);
    row.time->setEnabled(controls.time);
    row.edit->setEnabled(controls.edit);
}

void CLumitagv11Dlg::RefreshPreviews()
{
    const SlotParamTable& params = session_.Program().Params();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        ui::SignPreview* preview = rows_[slot].preview;
        const std::string content = session_.SlotContent(slot);
        // Arabic and vertical offset come from the parameter table; the content comes from the
        // session.
        preview->Window().SetArabic(params.at(SlotField::arabic, slot));
        preview->Window().SetVerticalOffset(params.at(SlotField::offset, slot));
        preview->SetContent(content);
        UpdateLayoutFlag(slot);
    }
}

void CLumitagv11Dlg::UpdateLayoutFlag(int slot)
{
    const SlotParamTable& params = session_.Program().Params();
    ui::SignPreview* preview = rows_[slot].preview;
    // The layout flag comes from the model's rules with the slot's time and effect; update()
    // schedules the repaint.
    preview->Window().SetLayoutFlag(service::RowLayoutFlag(service::RulesFor(session_.ModelName()),
                                                           params.at(SlotField::time, slot),
                                                           params.at(SlotField::effect, slot)));
    preview->update();
}

void CLumitagv11Dlg::ChangeRow(int slot, const service::SlotParams& change)
{
    // All rows are refreshed whatever the result, so they show what the store holds.
    const service::Status stored = service::SlotEditor(session_).SetParams(slot, change);
    // The store re-read the other slots: another process's change shows too.
    RefreshRows();
    UpdateLayoutFlag(slot);
    // The error is reported after the refresh, over rows that already show the stored state.
    if (!stored) Check(stored, fixed_texts::kError.data());
}

void CLumitagv11Dlg::ChooseRowMenuItem(int slot, bool editMenu, int command)
{
    if (!editMenu) {
        // For the effect menu, the command minus kMainMenuBase is the effect's position, stored as
        // the row's effect.
        ChangeRow(slot, RowChange(&service::SlotParams::effect, command - kMainMenuBase));
        return;
    }
    // The editor stores the content, the kind and the send mark in one write.
    if (!hooks_.editSlot || !hooks_.editSlot(slot, command - kMainMenuBase, false)) return;
    RefreshPreviews();
    RefreshRows();
}

void CLumitagv11Dlg::EditFromPreview(int slot)
{
    // The slot's stored kind both selects the editor and is passed to it.
    const int kind = session_.Program().Params().at(SlotField::kind, slot);
    // Only rows with content of a known kind (text, picture, date) have an
    // editor; they are the rows with an effect.
    if (!service::RowControlsFor(service::RulesFor(session_.ModelName()), kind).effect) return;
    // The menu path passes the chosen item's code with false; this path passes the stored kind
    // with true.
    if (!hooks_.editSlot || !hooks_.editSlot(slot, kind, true)) return;
    RefreshPreviews();
    RefreshRows();
}

}  // namespace lumitag::app
