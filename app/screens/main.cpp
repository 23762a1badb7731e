// lumitag-screens OUTDIR [--lang CODE] [--scale F]: renders the main window, on a program
// with content in several rows, and every dialog of the program into PNG
// files under the offscreen platform, for review.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <string_view>
#include <filesystem>

#include "app/screens/AllWindows.h"
#include "ui/ScreenShot.h"

using namespace lumitag;

int main(int argc, char* argv[])
{
    // offscreen is set only when no platform was chosen, so a given QT_QPA_PLATFORM still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The scale must be known before the application exists.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--scale") qputenv("QT_SCALE_FACTOR", argv[i + 1]);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the windows of Lumitag into PNG files."));
    parser.addHelpOption();
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  QStringLiteral("Language pack: en, zh-Hans, zh-Hant, ja, ko, ru, th, id, ms, vi, de, "
                                                 "fr, ar, fa (default en)."),
                                  QStringLiteral("CODE"), QStringLiteral("en"));
    parser.addOption(lang);
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("Scale factor of the windows, as QT_SCALE_FACTOR (default 1)."),
                                   QStringLiteral("F"), QStringLiteral("1"));
    parser.addOption(scale);
    parser.addPositionalArgument(QStringLiteral("OUTDIR"), QStringLiteral("Where the PNG files go."));
    parser.process(app);
    // showHelp exits with code 2 when OUTDIR is missing or given more than once.
    if (parser.positionalArguments().size() != 1) parser.showHelp(2);
    // An unknown code yields 0, which ends the run with code 2.
    const int language = app::LanguageOfCode(parser.value(lang));
    if (language == 0) {
        std::fprintf(stderr, "lumitag-screens: unknown language %s\n", qPrintable(parser.value(lang)));
        return 2;
    }
    const QDir out(parser.positionalArguments().front());
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "lumitag-screens: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    // The exit code is 1 when any visit failed; the absolute output path is printed either way.
    const bool ok = app::VisitAllWindows(language, out, ui::SaveShownWindowPng);
    std::printf("%s\n", qPrintable(out.absolutePath()));
    return ok ? 0 : 1;
}
