/*
 * Widens a text tool button that opens its menu on a click by the style's menu-indicator width;
 * the minimum hint equals it, so layouts cannot squeeze it back.
 */
#include "ui/MenuButton.h"

#include <QMenu>
#include <QStyle>

namespace lumitag::ui {

QSize MenuButton::sizeHint() const
{
    QSize size = QToolButton::sizeHint();
    if (menu() && popupMode() == QToolButton::InstantPopup && !text().isEmpty())
        size.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this);
    return size;
}

QSize MenuButton::minimumSizeHint() const { return sizeHint(); }

}  // namespace lumitag::ui
