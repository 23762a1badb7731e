// A screen reader names every control the keyboard can reach, in every
// window and every language: "Row 3 blink", not "check box".

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <vector>

#include "app/screens/AllWindows.h"
#include "l10n/LanguageCatalogue.h"
#include "ui/DialogTexts.h"

#include <algorithm>

namespace lumitag::testing {
namespace {

// Focusable, visible controls without a name, as "window: role class objectName".
void Unnamed(QAccessibleInterface* node, const QString& window, std::vector<QString>& found, int depth = 0)
{
    if (!node || depth > 64) return;
    const QAccessible::State state = node->state();
    if (state.focusable && !state.invisible && node->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject* object = node->object();
        if (!object && node->parent()) object = node->parent()->object();  // an item: name its view
        found.push_back(QStringLiteral("%1: role %2 %3 %4")
                            .arg(window)
                            .arg(int(node->role()))
                            .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QString())
                            .arg(object ? object->objectName() : QString()));
    }
    for (int i = 0; i < node->childCount(); ++i) Unnamed(node->child(i), window, found, depth + 1);
}

TEST(AccessibleNames, EveryFocusableControlHasANameInEveryLanguage)
{
    QAccessible::setActive(true);
    for (const LanguageInfo& language : kLanguages) {
        std::vector<QString> found;
        QTemporaryDir out;
        app::VisitAllWindows(language.index, QDir(out.path()), [&](QWidget* window, const QString& path) {
            window->show();
            QApplication::processEvents();
            Unnamed(QAccessible::queryAccessibleInterface(window), QFileInfo(path).baseName(), found);
            return true;
        });
        QString list;
        for (const QString& f : found) list += QStringLiteral("\n  ") + f;
        EXPECT_TRUE(found.empty()) << std::string(language.packFile) << ": " << found.size()
                                   << " controls without a name:" << list.toStdString();
    }
}

// The row controls are named by their line and column heading, in the
// current language: "Zeile 3: Blinken", "Zeile 3: Tempo".
TEST(AccessibleNames, RowControlsSayTheirRowAndColumn)
{
    constexpr int kGerman = 11;
    QTemporaryDir out;
    std::vector<QString> names;
    QString preview;
    app::VisitAllWindows(kGerman, QDir(out.path()), [&](QWidget* window, const QString& path) {
        if (QFileInfo(path).baseName() != QStringLiteral("main-window")) return true;
        window->show();
        QApplication::processEvents();
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (const int id = ui::ControlId(widget); id == 20170 + 2 || id == 20000 + 2 || id == 20030 + 2)
                names.push_back(widget->accessibleName());
            else if (id == 20060)  // the first row's preview describes what it shows
                preview = widget->accessibleDescription();
        return true;
    });
    std::sort(names.begin(), names.end());
    EXPECT_EQ(preview, QStringLiteral("HELLO LUMITAG"));
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("Zeile 3: Blinken"), QStringLiteral("Zeile 3: Senden"),
                                           QStringLiteral("Zeile 3: Tempo")}));
}

}  // namespace
}  // namespace lumitag::testing
