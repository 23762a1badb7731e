#pragma once
// Every window of the program, opened on a sample program folder in one
// language: what lumitag-screens turns into PNG files and what the window
// tests walk for untranslated texts, names and clipped labels.

#include <QDir>
#include <QString>

#include <functional>

class QWidget;

namespace lumitag::app {

// Receives each window, shown and laid out by the caller's choice, with the
// path "<out>/<name>.png"; false marks a failure.
using WindowVisitor = std::function<bool(QWidget* window, const QString& path)>;

// Makes `language` current (stored in a throw-away program folder, so the
// windows start in it), opens the main window, its dialogs, every editor
// and imagedit, and hands each to `visit`. False when any visit failed.
bool VisitAllWindows(int language, const QDir& out, const WindowVisitor& visit);

// The LanguageIndex of a pack code ("de", "zh-Hant"), 0 when none.
int LanguageOfCode(const QString& code);

}  // namespace lumitag::app
