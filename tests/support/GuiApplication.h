#pragma once
// A QGuiApplication for programs that draw with Qt's fonts and images but
// build no windows.

#include <QGuiApplication>

namespace lumitag::test {

inline void EnsureGuiApplication()
{
    if (QGuiApplication::instance()) return;
    // Headless unless told otherwise: no display is needed to draw.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "lumitag_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

}  // namespace lumitag::test
