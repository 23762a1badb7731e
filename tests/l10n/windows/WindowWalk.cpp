/*
 * Lists the texts a window shows so they can be compared with pack texts. ShownTexts takes the
 * window title, then each visible child: label, button, group box, edit placeholder, tool bar, and
 * the actions of tool bars and menu bars. It also takes every widget's tooltip and tags each text
 * with its class and object name. Normalised removes markup, mnemonics, trailing dots and blanks,
 * so a shown text and its pack entry compare equal.
 */
#include "tests/l10n/windows/WindowWalk.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QToolBar>

namespace lumitag::testing {
namespace {

QString Where(const QObject* object)
{
    return QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName();
}

void Add(std::vector<ShownText>& texts, const QObject* object, const QString& text)
{
    // Keeps the raw text, but skips one that is empty once normalised.
    if (!Normalised(text).isEmpty()) texts.push_back({Where(object), text});
}

void AddActions(std::vector<ShownText>& texts, const QList<QAction*>& actions)
{
    for (const QAction* action : actions) {
        if (action->isSeparator()) continue;
        Add(texts, action, action->text());
        // A tooltip that reads the same as the text once normalised is not listed twice.
        if (action->toolTip() != action->text() && Normalised(action->toolTip()) != Normalised(action->text()))
            Add(texts, action, action->toolTip());
        // Submenus are walked recursively, so nested actions are listed too.
        if (const QMenu* menu = action->menu()) AddActions(texts, menu->actions());
    }
}

bool Visible(const QWidget* widget, const QWidget* window)
{
    return widget->isVisibleTo(window);
}

}  // namespace

QString Normalised(const QString& text)
{
    QString plain = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    // "打开(&O)...": Qt drops the dots and the '&' for tool buttons and
    // tooltips ("打开(O)").
    static const QRegularExpression trailingDots(QStringLiteral("(\\.\\.\\.|…)$"));
    // Example: "打开(&O)..." loses its dots here, then "(&O)" below, giving "打开". A tooltip's
    // "打开(O)" loses "(O)".
    plain.remove(trailingDots);
    static const QRegularExpression appendedMnemonic(QStringLiteral("\\(&\\w\\)"));
    plain.remove(appendedMnemonic);
    static const QRegularExpression strippedMnemonic(QStringLiteral("\\(\\w\\)$"));
    plain.remove(strippedMnemonic);
    // "&&" stands for a literal '&'. It is parked as \x01 while single '&' mnemonics are removed,
    // then restored: "Save && E&xit" becomes "Save & Exit".
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // Replaces the two characters backslash and n, not a newline. simplified() turns real line
    // breaks into spaces.
    plain.replace(QStringLiteral("\\n"), QStringLiteral(" "));
    return plain.simplified();
}

std::vector<ShownText> ShownTexts(QWidget* window)
{
    std::vector<ShownText> texts;
    Add(texts, window, window->windowTitle());
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A menu is kept even while hidden, since a popup stays hidden until it opens.
        if (!Visible(widget, window) && !qobject_cast<QMenu*>(widget)) continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) Add(texts, label, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) Add(texts, button, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget)) Add(texts, group, group->title());
        else if (auto* edit = qobject_cast<QLineEdit*>(widget)) Add(texts, edit, edit->placeholderText());
        else if (auto* toolbar = qobject_cast<QToolBar*>(widget)) {
            Add(texts, toolbar, toolbar->windowTitle());
            AddActions(texts, toolbar->actions());
        } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) AddActions(texts, bar->actions());
        // Menus are left out of this tooltip step.
        if (!qobject_cast<QMenu*>(widget)) Add(texts, widget, widget->toolTip());
    }
    return texts;
}

}  // namespace lumitag::testing
