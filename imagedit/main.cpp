// imagedit: the picture editor of the program folder's Tools/ (see Startup.h).

#include "imagedit/ImageEditorWindow.h"
#include "imagedit/Startup.h"
#include "model/ProgramFolder.h"
#include "model/StartupCheck.h"
#include "ui/MessageBoxReporter.h"
#include "ui/QtTranslations.h"
#include "ui/SystemLanguages.h"
#include "l10n/Language.h"
#include "l10n/LanguageSettings.h"

#include <QApplication>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace lumitag;
    const std::string usage = imagedit::UsageText();
    // AnswerBeforeStart receives the raw arguments and the main executable's folder before any
    // parsing. When it yields an exit code, imagedit ends with that code and makes no window.
    if (const auto exitCode =
            AnswerBeforeStart({"imagedit", usage}, argc, argv, imagedit::MainExecutableFolderOf(ExecutableFolder())))
        return *exitCode;
    const imagedit::CommandLine line = imagedit::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Help is checked before the error text. Usage goes to standard output with status 0, while an
    // error goes to standard error with status 2.
    if (line.help) {
        std::cout << imagedit::UsageText();
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << "imagedit: " << line.error << "\n" << imagedit::UsageText();
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("imagedit"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(ui::kProductCaption));
    // Without --home, an empty path reaches FoldersOf, which then finds the folders as the main
    // program does.
    const auto home =
        imagedit::FoldersOf(ExecutableFolder(), line.home.value_or(""), UserEnvironment::FromProcess()).program;
    // The main window's language, or the desktop's when none is stored yet.
    ui::MessageBoxReporter reporter;
    // A stored 0 makes StartupLanguage detect the language from the environment, then from the
    // desktop list.
    const int language =
        StartupLanguage(imagedit::LanguageFromSettings(home), ProcessEnvironment, ui::SystemUiLanguages());
    ApplyLanguage(language, reporter);
    ui::ApplyApplicationLanguage(language);

    // The main window names its current model: the stored one may lag behind it.
    const SignPictureFormat format =
        line.model ? PictureFormatOfModel(*line.model) : imagedit::FormatFromSettings(home);
    imagedit::ImageEditorWindow window(format, reporter);
    reporter.SetParentWindow(&window);
    window.show();
    if (line.file) {
        const QString file = QString::fromStdString(*line.file);
        // The zero-delay timer makes OpenFile run from the event loop that app.exec starts, after
        // the window has been shown.
        QTimer::singleShot(0, &window, [&window, file] { window.OpenFile(file); });
    }
    return app.exec();
}
