/*
 * Relabels a window from the current language pack by the control numbers its widgets carry as
 * properties. ApplyDialogTexts gathers every numbered descendant, asks the core for the title and
 * control texts, and sets each text in the way that suits the widget type. It then refreshes the
 * texts bound to keys and the screen-reader names, and can copy the texts into tooltips.
 */
#include "ui/DialogTexts.h"

#include "ui/AccessibleNames.h"
#include "ui/PackTexts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <vector>

#include "l10n/Language.h"

namespace lumitag::ui {

namespace {

// A widget that never had this property reads as 0, because an invalid QVariant converts to 0.
constexpr const char* kControlIdProperty = "lumitagControlId";

void SetWidgetText(QWidget* widget, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else
        widget->setToolTip(text);
}

}  // namespace

void SetControlId(QWidget* widget, int id)
{
    widget->setProperty(kControlIdProperty, id);
}

int ControlId(const QWidget* widget)
{
    return widget->property(kControlIdProperty).toInt();
}

// Searches all descendants; when two widgets share a number, the first that findChildren yields is
// returned.
QWidget* FindControl(const QWidget* root, int id)
{
    for (QWidget* child : root->findChildren<QWidget*>())
        if (ControlId(child) == id) return child;
    return nullptr;
}

void ApplyDialogTexts(QWidget* root, int dialogId, Tooltips tooltips)
{
    // Kept as parallel vectors: ids[i] is the number of widgets[i].
    std::vector<int> ids;
    std::vector<QWidget*> widgets;
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (int id = ControlId(child); id != 0) {
            ids.push_back(id);
            widgets.push_back(child);
        }
    }
    // Qualified so that it calls the core's function of the same name and not this one.
    const DialogTexts texts = lumitag::ApplyDialogTexts(dialogId, ids);
    if (texts.title) root->setWindowTitle(QString::fromStdString(*texts.title));
    // Every widget carrying the id gets the text, so duplicated numbers are all relabelled.
    for (const auto& [id, text] : texts.controls) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id) SetWidgetText(widgets[i], QString::fromStdString(text));
    }
    // Texts without a control number (menus, tool bars, tooltips) follow too,
    // and so do the names screen readers read.
    RelabelBoundTexts(root);
    // Runs after the new label texts are in place, so the names are built from the current
    // language.
    NameControls(root);
    if (tooltips == Tooltips::Keep) return;
    // Only controls the pack gave a text for get a tooltip; the others keep theirs.
    for (const auto& [id, text] : texts.controls) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id) widgets[i]->setToolTip(QString::fromStdString(text));
    }
}

}  // namespace lumitag::ui
