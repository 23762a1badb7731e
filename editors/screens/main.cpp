// lumitag-editor-screens FOLDER [LANGUAGE...]: writes every editor dialog as
// PNG pictures per language (default English 3, Arabic 13, Simplified
// Chinese 1) into FOLDER/<language>/.

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "editors/screens/EditorScreens.h"
#include "l10n/Language.h"
#include "model/ProgramFolder.h"
#include "model/Reporter.h"
#include "ui/QtTranslations.h"
#include "ui/ScreenShot.h"

using namespace lumitag;

int main(int argc, char** argv)
{
    // Qt's offscreen platform is used unless the caller chose one. It must be set before
    // QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lumitag-editor-screens FOLDER [LANGUAGE...]\n");
        return 2;
    }
    std::vector<int> languages;
    // atoi gives 0 for an argument that is not a number.
    for (int i = 2; i < argc; ++i) languages.push_back(std::atoi(argv[i]));
    if (languages.empty()) languages = {3, 13, 1};

    RecordingReporter reporter;
    bool ok = true;
    for (int language : languages) {
        ApplyLanguage(language, reporter);
        ui::ApplyApplicationLanguage(language);
        // Pictures go to FOLDER/<language number>, such as out/13 for language 13.
        const QDir out(QStringLiteral("%1/%2").arg(QString::fromLocal8Bit(argv[1])).arg(language));
        QDir().mkpath(out.path());
        // SaveEditorScreens runs first, so a failed language does not skip the remaining ones. Any
        // failure makes the exit code 1.
        ok = editors::SaveEditorScreens(out, ui::SaveWindowPng) && ok;
    }
    return ok ? 0 : 1;
}
