/*
 * Copies the system locale's interface language names, in the order Qt gives them, into standard
 * strings.
 */
#include "ui/SystemLanguages.h"

#include <QLocale>

namespace lumitag::ui {

std::vector<std::string> SystemUiLanguages()
{
    std::vector<std::string> languages;
    for (const QString& language : QLocale::system().uiLanguages()) languages.push_back(language.toStdString());
    return languages;
}

}  // namespace lumitag::ui
