// Every window of the program, in every language, shows only texts of the
// current language: texts of its pack, the few texts that are the same in
// every language, and data (numbers, names, the sample content).

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>
#include <vector>

#include "app/screens/AllWindows.h"
#include "l10n/InlineTexts.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "l10n/PackKeys.h"
#include "tests/l10n/windows/WindowWalk.h"
#include "ui/QtTranslations.h"

#include <QFileInfo>

namespace lumitag::testing {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Texts that are the same in every language: the product and device names,
// the labels of the Language menu, the sign's own words ("LEDS", "COM",
// "485") and the messages that exist in one language only.
std::set<QString> FixedTexts()
{
    std::set<QString> fixed = {
        QStringLiteral("Lumitag"), QStringLiteral("Lumitag Rirazed V9.92"), QStringLiteral("LEDS"),
        QStringLiteral("LED"),     QStringLiteral("COM"),                   QStringLiteral("485"),
        QStringLiteral("COM:AUTO"), QStringLiteral("imagedit"), QStringLiteral("ID"),
    };
    for (const LanguageInfo& language : kLanguages) fixed.insert(Q(language.menuLabel));
    for (std::string_view text : {fixed_texts::kOk, fixed_texts::kHundredPercent, fixed_texts::kCopyContent,
                                  fixed_texts::kPasteContent})
        fixed.insert(Q(text));
    return fixed;
}

// A pack text with printf or Qt placeholders matches any filling.
QRegularExpression PatternOf(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d|[-+ #0]*\\d*(\\.\\d+)?[hlL]*[a-zA-Z])"));
    QString pattern;
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        // An empty filling leaves no double blank: "&Redo %1" may read "Redo".
        pattern += QRegularExpression::escape(text.mid(at, match.capturedStart() - at).trimmed()) +
                   QStringLiteral("\\s*.*\\s*");
        at = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(text.mid(at).trimmed());
    return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"),
                              QRegularExpression::DotMatchesEverythingOption);
}

struct AllowedTexts {
    std::set<QString> exact;
    std::vector<QRegularExpression> patterns;

    bool Allows(const QString& shown) const
    {
        const QString text = Normalised(shown);
        if (exact.contains(text)) return true;
        // Numbers, times and sizes: "4", "0s", "100%", "32 x 12".
        static const QRegularExpression data(QStringLiteral("^[\\d\\s.,:;%x×·+\\-/()]*[s]?$"));
        if (data.match(text).hasMatch()) return true;
        // Symbol tokens on the symbol buttons are content, not words.
        static const QRegularExpression token(QStringLiteral("^\\[GIF_\\d{3}\\]$"));
        if (token.match(text).hasMatch()) return true;
        for (const QRegularExpression& pattern : patterns)
            if (pattern.match(text).hasMatch()) return true;
        // imagedit's title: the picture's name (or the pack's "Untitled").
        static const QString titleEnd = QStringLiteral("[*] - imagedit");
        if (text.endsWith(titleEnd)) return Allows(text.chopped(titleEnd.size())) || text.contains(QLatin1Char('.'));
        // A tool's name with its shortcut key: "Stift (P)".
        static const QRegularExpression shortcut(QStringLiteral("^(.+) \\(\\w\\)$"));
        if (const auto match = shortcut.match(text); match.hasMatch()) return Allows(match.captured(1));
        return false;
    }
};

AllowedTexts AllowedFor(int language)
{
    AllowedTexts allowed;
    allowed.exact = FixedTexts();
    const auto pack = BuiltInPack(language);
    if (pack)
        for (const LanguagePack::Entry& entry : pack->Entries()) {
            if (entry.section != kStringSection) continue;
            const QString text = Normalised(QString::fromStdString(entry.value));
            allowed.exact.insert(text);
            if (text.contains(QLatin1Char('%'))) allowed.patterns.push_back(PatternOf(text));
        }
    // Qt's own words for its standard buttons, from Qt's catalogue.
    for (const char* button : {"OK", "Cancel", "&Yes", "&No", "Close"})
        allowed.exact.insert(Normalised(QCoreApplication::translate("QPlatformTheme", button)));
    // The Traditional Chinese pack has no model label: it keeps the window's own.
    if (language == 2)
        if (const auto english = BuiltInPack(kEnglishLanguage))
            allowed.exact.insert(Q(english->Find(kStringSection, "IDD102_1112").value_or("")));
    // The inline tables of the main window, in this language.
    for (const InlineTable* table : {&kModelWord, &kSettingWord, &kTotalWord, &kRemainingWord})
        allowed.patterns.push_back(PatternOf(Q(PickText(*table, language)) + QStringLiteral("%s")));
    allowed.patterns.push_back(PatternOf(Q(PickText(kSettingWord, language)) + QStringLiteral(" ID%s")));
    return allowed;
}

struct Finding {
    QString window;
    ShownText shown;
};

std::vector<Finding> ForeignTexts(int language)
{
    ui::ApplyApplicationLanguage(language);  // for Qt's own words below
    const AllowedTexts allowed = AllowedFor(language);
    std::vector<Finding> found;
    QTemporaryDir out;
    app::VisitAllWindows(language, QDir(out.path()), [&](QWidget* window, const QString& path) {
        window->show();
        QApplication::processEvents();
        for (const ShownText& shown : ShownTexts(window))
            if (!allowed.Allows(shown.text)) found.push_back({QFileInfo(path).baseName(), shown});
        return true;
    });
    return found;
}

TEST(WindowTexts, EveryWindowSpeaksTheCurrentLanguage)
{
    for (const LanguageInfo& language : kLanguages) {
        const std::vector<Finding> found = ForeignTexts(language.index);
        QString list;
        for (const Finding& f : found)
            list += QStringLiteral("\n  %1: %2 \"%3\"").arg(f.window, f.shown.where, f.shown.text);
        EXPECT_TRUE(found.empty()) << std::string(language.packFile) << ": " << found.size()
                                   << " texts not of this language:" << list.toStdString();
    }
}

}  // namespace
}  // namespace lumitag::testing
