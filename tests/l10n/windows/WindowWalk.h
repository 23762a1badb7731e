#pragma once
// Walks a window and lists what a user reads or a screen reader says: its
// title, the texts and tooltips of its labels, buttons, group boxes, menus
// and tool bars. Contents the user typed or chose (edit fields, lists,
// trees, combo boxes) are data, not texts of the program, and are left out.

#include <QString>
#include <QWidget>

#include <vector>

namespace lumitag::testing {

struct ShownText {
    QString where;  // class and object name of the widget or action
    QString text;
};

std::vector<ShownText> ShownTexts(QWidget* window);

// `text` without its mnemonic ("&Datei", "文件(&F)"), rich text as plain
// text, line breaks as spaces, blanks simplified.
QString Normalised(const QString& text);

}  // namespace lumitag::testing
