/*
 * Sets the application's layout direction from a language index. In a right-to-left interface it
 * wraps ID rows in Unicode isolates so they keep their left-to-right order.
 */
#include "ui/Layout.h"

#include <QGuiApplication>

namespace lumitag::ui {

namespace {

constexpr int kArabic = 13;
constexpr int kPersian = 14;

}  // namespace

bool IsRightToLeftLanguage(int languageIndex)
{
    return languageIndex == kArabic || languageIndex == kPersian;
}

void ApplyLanguageDirection(int languageIndex)
{
    QGuiApplication::setLayoutDirection(IsRightToLeftLanguage(languageIndex) ? Qt::RightToLeft : Qt::LeftToRight);
}

QString IdRowForList(const QString& row)
{
    // Reads the current application direction, so the result depends on whether
    // ApplyLanguageDirection ran first.
    if (QGuiApplication::layoutDirection() != Qt::RightToLeft) return row;
    // LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE
    return QChar(0x2066) + row + QChar(0x2069);
}

}  // namespace lumitag::ui
