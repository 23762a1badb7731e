#include "app/screens/ScreenShot.h"

#include <QApplication>
#include <QPixmap>

namespace lumitag::app {

bool SaveWindowPng(QWidget* window, const QString& path)
{
    // A window already on screen keeps the size it was given (a main window
    // shown enlarged, a menu as it dropped down).
    if (!window->isVisible()) {
        window->show();
        window->resize(window->sizeHint().expandedTo(window->minimumSizeHint()));
    }
    QApplication::processEvents();
    return window->grab().save(path, "PNG");
}

}  // namespace lumitag::app
