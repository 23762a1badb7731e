/*
 * Thin forwarders to the ui control helpers: tooltips true takes tooltips from the texts, and
 * false keeps those already set.
 */
#include "app/ControlIds.h"



namespace lumitag::app {

QWidget* FindControl(const QWidget* root, int id) { return ui::FindControl(root, id); }

void ApplyDialogTexts(QWidget* root, int dialog, bool tooltips)
{
    ui::ApplyDialogTexts(root, dialog, tooltips ? ui::Tooltips::FromTexts : ui::Tooltips::Keep);
}

}  // namespace lumitag::app
