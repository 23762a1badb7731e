/*
 * Saves a window's painted pixels as a PNG; both entry points show the window as needed and then
 * pass through one shared grab step.
 */
#include "ui/ScreenShot.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace lumitag::ui {
namespace {

bool GrabToPng(QWidget* window, const QString& path)
{
    // Runs queued show and layout events first so the grab sees the settled size.
    QCoreApplication::processEvents();
    return window->grab().save(path, "PNG");
}

}  // namespace

bool SaveWindowPng(QWidget* window, const QString& path)
{
    window->show();
    window->adjustSize();
    return GrabToPng(window, path);
}

bool SaveShownWindowPng(QWidget* window, const QString& path)
{
    if (!window->isVisible()) {
        window->show();
        window->resize(window->sizeHint().expandedTo(window->minimumSizeHint()));
    }
    return GrabToPng(window, path);
}

}  // namespace lumitag::ui
