#pragma once
// Renders a window as the user would see it, for review without a display.
// Each shows the window (offscreen under the offscreen platform), lets its
// layout settle and writes what it paints to `path`; false when the PNG
// cannot be written.

class QWidget;
class QString;

namespace lumitag::ui {

// The window fitted to its contents first, as a dialog opens.
bool SaveWindowPng(QWidget* window, const QString& path);

// A window already shown keeps the size it was given (a main window shown
// enlarged, a menu as it dropped down); a hidden one is shown at its
// preferred size.
bool SaveShownWindowPng(QWidget* window, const QString& path);

}  // namespace lumitag::ui
