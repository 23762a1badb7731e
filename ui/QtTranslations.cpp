#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "l10n/LanguageCatalogue.h"
#include "ui/Layout.h"
#include "ui/PackTexts.h"

namespace lumitag::ui {
namespace {

// One translator for the whole application; replaced, never stacked, so
// that switching back and forth does not pile up catalogues.
// It belongs to the application object, so it goes with it.
QPointer<QTranslator>& InstalledTranslator()
{
    static QPointer<QTranslator> translator;
    return translator;
}

}  // namespace

QString QtCatalogueFor(int languageIndex)
{
    if (languageIndex == kEnglishLanguage) return {};
    const LanguageInfo& language = LanguageFor(languageIndex);
    if (language.index == kEnglishLanguage) return {};
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") +
                         QString::fromUtf8(language.locale.data(), static_cast<qsizetype>(language.locale.size())) +
                         QStringLiteral(".qm");
    return QFileInfo::exists(file) ? file : QString();
}

bool UseQtTranslations(int languageIndex)
{
    // The packs' translator goes in once, before Qt's catalogues, which are
    // asked first because they are installed later.
    static QPointer<PackTranslator> packs;
    if (!packs && QCoreApplication::instance()) {
        packs = new PackTranslator;
        packs->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(packs);
    }
    QPointer<QTranslator>& installed = InstalledTranslator();
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const QString file = QtCatalogueFor(languageIndex);
    if (file.isEmpty() || !QCoreApplication::instance()) return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

void ApplyApplicationLanguage(int languageIndex)
{
    ApplyLanguageDirection(languageIndex);
    UseQtTranslations(languageIndex);
}

}  // namespace lumitag::ui
