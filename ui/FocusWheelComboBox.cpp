#include "ui/FocusWheelComboBox.h"

#include <QWheelEvent>

namespace lumitag::ui {

FocusWheelComboBox::FocusWheelComboBox(QWidget* parent) : QComboBox(parent)
{
    // QComboBox takes the focus from the wheel itself (Qt::WheelFocus), which
    // would let the first notch through.
    setFocusPolicy(Qt::StrongFocus);
}

void FocusWheelComboBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();  // Qt then offers it to the parent widgets
        return;
    }
    QComboBox::wheelEvent(event);
}

}  // namespace lumitag::ui
