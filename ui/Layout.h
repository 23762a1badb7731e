#pragma once
// Arabic and Persian readers expect a desktop program laid out right to left.
// Sign previews are not text of the language: they keep the sign's own
// left-to-right orientation (set it on the preview widgets).

#include <QString>

namespace lumitag::ui {

bool IsRightToLeftLanguage(int languageIndex);
void ApplyLanguageDirection(int languageIndex);

// An ID list row ("1.LED") for a list that may be mirrored: in a
// right-to-left interface it is isolated as left-to-right text, so that it
// reads "1.LED" rather than "LED.1"; elsewhere it is returned unchanged.
QString IdRowForList(const QString& row);

}  // namespace lumitag::ui
