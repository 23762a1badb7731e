#pragma once
// Texts of the desktop windows that the dialog templates do not number:
// menus and tool bars added to the main window, tooltips, and the picture
// editor's labels. They come from the language packs' "MSG_" keys.

#include <QString>
#include <QTranslator>

#include <string_view>

class QObject;

namespace lumitag::ui {

// The current pack's text of `key` (English when the pack lacks it).
QString PackText(std::string_view key);

enum class TextRole { Text, ToolTip, Title };

// Sets the text of `target` (a widget, action, menu or tool bar) from the
// pack and remembers the key, so that RelabelBoundTexts can set it again
// after a language change.
void BindPackText(QObject* target, std::string_view key, TextRole role = TextRole::Text);

// Sets again every bound text of `root` and its children from the current
// pack. ApplyDialogTexts does this for every window it relabels.
void RelabelBoundTexts(QObject* root);

// Answers Qt's tr() lookups for the texts the English pack holds under
// "MSG_" keys with the current pack's text of the same key, so code written
// with tr("Pencil") shows the pack's word for it. Qt's own catalogues,
// installed after it, keep the final word on Qt's texts.
class PackTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

}  // namespace lumitag::ui
