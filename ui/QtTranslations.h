#pragma once
// Qt's own texts (standard buttons, the file dialog, context menus of edit
// fields) come from Qt's catalogues, "qtbase_<locale>.qm" in Qt's
// translations folder (Debian: qt6-translations-l10n). They follow the
// interface language, so they are swapped whenever it changes.

#include <QString>

namespace lumitag::ui {

// The catalogue file of a language, or "" when Qt has none for it (English
// needs none: Qt's texts are English).
QString QtCatalogueFor(int languageIndex);

// Replaces the installed Qt catalogue by the one of `languageIndex`. Returns
// whether one is installed now.
bool UseQtTranslations(int languageIndex);

// Direction and Qt's texts: everything the application as a whole takes
// from the interface language.
void ApplyApplicationLanguage(int languageIndex);

}  // namespace lumitag::ui
