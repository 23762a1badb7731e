// No window cuts its words off: every label, button and check box is at
// least as wide as its text needs, in every language, at the scale factor
// the test runs with (QT_SCALE_FACTOR; CTest runs it at 1, 1.5 and 2).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>

#include <vector>

#include "app/screens/AllWindows.h"
#include "l10n/LanguageCatalogue.h"

namespace lumitag::testing {
namespace {

// The width the widget's text needs, or 0 for widgets without one (or whose
// text wraps, elides or is a picture).
int NeededWidth(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText) return 0;
        return label->sizeHint().width();
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(widget);
        tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup && !tool->text().isEmpty()) {
        // Qt draws the menu arrow over the text's right end without making
        // room for it: the text, the arrow and a margin on either side.
        const int arrow = tool->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, tool);
        const int margin = tool->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, tool);
        return tool->fontMetrics().horizontalAdvance(tool->text()) + arrow + 2 * margin;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    return 0;
}

std::vector<QString> ClippedTexts(int language)
{
    std::vector<QString> found;
    QTemporaryDir out;
    app::VisitAllWindows(language, QDir(out.path()), [&](QWidget* window, const QString& path) {
        window->show();
        window->resize(window->sizeHint().expandedTo(window->minimumSizeHint()));
        QApplication::processEvents();
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window)) continue;
            const int needed = NeededWidth(widget);
            if (needed > widget->width())
                found.push_back(QStringLiteral("%1: %2 \"%3\" %4 < %5")
                                    .arg(QFileInfo(path).baseName(),
                                         QString::fromLatin1(widget->metaObject()->className()),
                                         widget->property("text").toString())
                                    .arg(widget->width())
                                    .arg(needed));
        }
        return true;
    });
    return found;
}

TEST(ClippedText, EveryTextFitsItsWidgetInEveryLanguage)
{
    for (const LanguageInfo& language : kLanguages) {
        const std::vector<QString> found = ClippedTexts(language.index);
        QString list;
        for (const QString& f : found) list += QStringLiteral("\n  ") + f;
        EXPECT_TRUE(found.empty()) << std::string(language.packFile) << " at scale "
                                   << qgetenv("QT_SCALE_FACTOR").toStdString() << ": " << found.size()
                                   << " clipped texts:" << list.toStdString();
    }
}

}  // namespace
}  // namespace lumitag::testing

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
