/*
 * Binds Qt objects to language-pack keys and relabels them. BindPackText records the key in a
 * property chosen by the role (text, tooltip or title) and sets the text at once.
 * RelabelBoundTexts walks an object tree later and sets every recorded key again from the current
 * pack. PackTranslator plugs the packs into Qt's own translations: it names the standard buttons,
 * and it maps an English "MSG_" text back to its key.
 */
#include "ui/PackTexts.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QToolBar>
#include <QVariant>
#include <QWidget>

#include <map>
#include <mutex>
#include <string>

#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "l10n/PackKeys.h"
#include "l10n/PackText.h"

namespace lumitag::ui {
namespace {

// Each role has its own property, so one object can have its text, tooltip and title bound at the
// same time.
const char* PropertyOf(TextRole role)
{
    switch (role) {
    case TextRole::ToolTip: return "lumitagToolTipKey";
    case TextRole::Title: return "lumitagTitleKey";
    case TextRole::Text: break;
    }
    return "lumitagTextKey";
}

// The QGroupBox branch handles only the Text role; a group box's tooltip or title falls through to
// the general widget branch. A widget without a "text" property gets the text as its window title.
void SetText(QObject* target, TextRole role, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(target)) {
        if (role == TextRole::ToolTip) action->setToolTip(text);
        else action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(target)) {
        if (role == TextRole::ToolTip) menu->setToolTip(text);
        else menu->setTitle(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(target); group && role == TextRole::Text) {
        group->setTitle(text);
    } else if (auto* widget = qobject_cast<QWidget*>(target)) {
        if (role == TextRole::ToolTip) widget->setToolTip(text);
        else if (role == TextRole::Title || widget->metaObject()->indexOfProperty("text") < 0) widget->setWindowTitle(text);
        else widget->setProperty("text", text);
    }
}

void Relabel(QObject* object)
{
    for (TextRole role : {TextRole::Text, TextRole::ToolTip, TextRole::Title}) {
        const QVariant key = object->property(PropertyOf(role));
        // Roles that were never bound read as invalid properties and are skipped.
        if (key.isValid()) SetText(object, role, PackText(key.toString().toStdString()));
    }
}

// The English texts of the "MSG_" keys, for the translator's reverse lookup.
const std::map<std::string, std::string>& KeysByEnglishText()
{
    // Built once, on first use. If two "MSG_" keys share an English text, emplace keeps the one
    // met first.
    static const std::map<std::string, std::string> keys = [] {
        std::map<std::string, std::string> byText;
        if (const auto english = BuiltInPack(kEnglishLanguage))
            for (const LanguagePack::Entry& entry : english->Entries())
                if (entry.section == kStringSection && entry.key.starts_with("MSG_"))
                    byText.emplace(entry.value, entry.key);
        return byText;
    }();
    return keys;
}

}  // namespace

QString PackText(std::string_view key) { return QString::fromStdString(lumitag::PackText(key)); }

void BindPackText(QObject* target, std::string_view key, TextRole role)
{
    // Stored as data plus size because a string_view need not end in a null character.
    target->setProperty(PropertyOf(role), QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    // Set now as well, so the object shows its text before any relabelling.
    SetText(target, role, PackText(key));
}

void RelabelBoundTexts(QObject* root)
{
    Relabel(root);
    // Covers the whole tree below root, not only the direct children.
    for (QObject* child : root->findChildren<QObject*>()) Relabel(child);
    // Menus and actions of a window are often not its children.
    if (auto* widget = qobject_cast<QWidget*>(root))
        for (QAction* action : widget->findChildren<QAction*>()) Relabel(action);
}

QString PackTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    // An empty result tells Qt there is no translation, so it keeps its own text.
    if (!sourceText) return {};
    // Standard buttons: Qt has no catalogue for Thai, Indonesian, Malay or
    // Vietnamese, but every pack has its word for OK and Cancel.
    if (context && std::string_view(context) == "QPlatformTheme") {
        // Keys for control 1 and control 2 of dialog 140, which the editor numbers name OK and
        // Cancel.
        if (std::string_view(sourceText) == "OK") return PackText("IDD140_1");
        if (std::string_view(sourceText) == "Cancel") return PackText("IDD140_2");
        // Any other platform-theme text stays as Qt has it.
        return {};
    }
    const auto& keys = KeysByEnglishText();
    const auto it = keys.find(sourceText);
    if (it == keys.end()) return {};
    // English text to key, then key to the current language's text; an English text the pack does
    // not list stays as Qt gives it.
    return PackText(it->second);
}

}  // namespace lumitag::ui
