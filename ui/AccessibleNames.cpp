#include "ui/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include "ui/PackTexts.h"

namespace lumitag::ui {
namespace {

// Marks names given here, so that a name set by hand is never replaced.
constexpr const char* kNamedHere = "lumitagNamedHere";

QString Plain(QString text)
{
    static const QRegularExpression appendedMnemonic(QStringLiteral("\\(&\\w\\)"));
    text.remove(appendedMnemonic);
    text.remove(QLatin1Char('&'));
    return text.simplified();
}

bool HasOwnText(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return !Plain(button->text()).isEmpty();
    return false;
}

QString LabelText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
        return Plain(label->text());
    return {};
}

// "Row 3: Blink" for a control in line 3 of a grid whose first line holds
// the column headings.
QString GridName(QWidget* widget, QWidget* parent)
{
    auto* grid = qobject_cast<QGridLayout*>(parent->layout());
    if (!grid) return {};
    const int index = grid->indexOf(widget);
    if (index < 0) return {};
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    if (row == 0) return {};
    const QLayoutItem* top = grid->itemAtPosition(0, column);
    const QString heading = top && top->widget() ? LabelText(top->widget()) : QString();
    if (heading.isEmpty()) {
        // Beside a label in the same line of the grid.
        const QLayoutItem* left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
        return left && left->widget() ? LabelText(left->widget()) : QString();
    }
    return PackText("MSG_A11Y_ROW").arg(row).arg(heading);
}

// The label just before `widget` in the box layout that holds it.
QString BoxName(QWidget* widget, QLayout* layout)
{
    if (!layout) return {};
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            if (i > 0 && layout->itemAt(i - 1)->widget()) return LabelText(layout->itemAt(i - 1)->widget());
            return {};
        }
        if (item->layout())
            if (QString name = BoxName(widget, item->layout()); !name.isEmpty()) return name;
    }
    return {};
}

QString FormName(QWidget* widget)
{
    // The field of a form row may be a container holding the control.
    for (QWidget* w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto* form = qobject_cast<QFormLayout*>(w->parentWidget()->layout()))
            if (QWidget* label = form->labelForField(w)) return LabelText(label);
        if (w->isWindow()) break;
    }
    return {};
}

QString BuddyName(QWidget* widget, QWidget* root)
{
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (label->buddy() == widget) return LabelText(label);
    return {};
}

QString GroupName(QWidget* widget)
{
    for (QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (const auto* group = qobject_cast<QGroupBox*>(w); group && !Plain(group->title()).isEmpty())
            return Plain(group->title());
    return {};
}

QString NameFor(QWidget* widget, QWidget* root)
{
    QWidget* parent = widget->parentWidget();
    QString name = parent ? GridName(widget, parent) : QString();
    if (name.isEmpty()) name = BuddyName(widget, root);
    if (name.isEmpty()) name = FormName(widget);
    if (name.isEmpty() && parent) name = BoxName(widget, parent->layout());
    if (name.isEmpty()) name = Plain(widget->toolTip());
    if (name.isEmpty())
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) name = edit->placeholderText();
    // The field inside an editable combo box is named as the box.
    if (name.isEmpty())
        if (auto* combo = qobject_cast<QComboBox*>(parent); combo && combo->lineEdit() == widget)
            name = combo->accessibleName().isEmpty() ? NameFor(combo, root) : combo->accessibleName();
    if (name.isEmpty()) name = GroupName(widget);
    // A list alone in its window is the window's list.
    if (name.isEmpty() && qobject_cast<QAbstractItemView*>(widget)) name = Plain(widget->window()->windowTitle());
    return name;
}

}  // namespace

void NameControls(QWidget* root)
{
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || HasOwnText(widget)) continue;
        if (!widget->accessibleName().isEmpty() && !widget->property(kNamedHere).toBool()) continue;
        const QString name = NameFor(widget, root);
        if (name.isEmpty()) continue;
        widget->setAccessibleName(name);
        widget->setProperty(kNamedHere, true);
    }
}

}  // namespace lumitag::ui
