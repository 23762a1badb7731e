// The shared window helpers: relabelling by control number, artwork from
// SVG, and the layout direction of a language.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QRegularExpression>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/Language.h"
#include "ui/Art.h"
#include "ui/DialogTexts.h"
#include "ui/Layout.h"
#include "ui/QtTranslations.h"

namespace lumitag::ui {
namespace {

// These are the dialog number and the language number the tests pass to the relabelling and
// language calls.
constexpr int kTextEditor = 140;
constexpr int kGerman = 11;

// The widgets are created with new and handed to the dialog's layout, so the dialog owns and
// deletes them. The pointers only give the test access to them.
struct TextEditorLike {
    QDialog dialog;
    QPushButton* ok = new QPushButton("ok-own");
    QCheckBox* bold = new QCheckBox("bold-own");
    QLabel* unnumbered = new QLabel("keep");
    QLabel* unknown = new QLabel("unknown-own");

    TextEditorLike()
    {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(ok), static_cast<QWidget*>(bold), static_cast<QWidget*>(unnumbered),
                           static_cast<QWidget*>(unknown)})
            layout->addWidget(w);
        // Controls 1 and 1060 have texts for dialog 140 in the German pack, 4242 has none, and the
        // unnumbered label keeps id 0, so only the first two are relabelled.
        SetControlId(ok, 1);
        SetControlId(bold, 1060);
        SetControlId(unknown, 4242);
    }
};

TEST(DialogTexts, RelabelsNumberedControlsAndKeepsTheRest)
{
    RecordingReporter reporter;
    ASSERT_TRUE(ApplyLanguage(kGerman, reporter));
    TextEditorLike editor;
    ApplyDialogTexts(&editor.dialog, kTextEditor);

    EXPECT_EQ(editor.dialog.windowTitle(), "Texteditor");
    EXPECT_EQ(editor.ok->text(), "OK");
    EXPECT_EQ(editor.bold->text(), "Fett");
    EXPECT_EQ(editor.unnumbered->text(), "keep");
    EXPECT_EQ(editor.unknown->text(), "unknown-own");
    EXPECT_EQ(ControlId(editor.bold), 1060);
    EXPECT_EQ(ControlId(editor.unnumbered), 0);
}

TEST(Art, SvgBecomesPixelsAtTheAskedSize)
{
    // ArtPixmap renders the SVG at the size asked for. The test picture must be red near the left
    // edge and transparent near the right edge at 20x20.
    const QImage image = ArtPixmap("test-square", QSize(20, 20)).toImage();
    ASSERT_EQ(image.size(), QSize(20, 20));
    EXPECT_EQ(QColor(image.pixel(2, 10)), QColor(Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(17, 10)), 0);
    EXPECT_FALSE(ArtIcon("test-square").isNull());
    // An unknown name gives a null icon or pixmap instead of failing.
    EXPECT_TRUE(ArtIcon("no-such-picture").isNull());
    EXPECT_TRUE(ArtPixmap("no-such-picture", QSize(4, 4)).isNull());
}

TEST(Layout, ArabicAndPersianTurnTheApplicationRightToLeft)
{
    // Only languages 13 and 14 turn the application right-to-left. The direction is
    // application-wide state, so the test ends by setting language 3 again for later tests.
    for (int language = 1; language <= 14; ++language) {
        ApplyLanguageDirection(language);
        const bool rtl = language == 13 || language == 14;
        EXPECT_EQ(QGuiApplication::layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight) << language;
    }
    ApplyLanguageDirection(3);
}

TEST(Layout, IdRowsReadLeftToRightInAMirroredList)
{
    ApplyLanguageDirection(13);
    // In a mirrored list the row is wrapped in the Unicode isolate marks U+2066 and U+2069, so
    // "1.LED" keeps its left-to-right order. In a left-to-right language it is returned as it is.
    EXPECT_EQ(IdRowForList(QStringLiteral("1.LED")), QString(QChar(0x2066)) + QStringLiteral("1.LED") + QChar(0x2069));
    ApplyLanguageDirection(3);
    EXPECT_EQ(IdRowForList(QStringLiteral("1.LED")), QStringLiteral("1.LED"));
}

// A button's text without its mnemonic, inline ("&Ja") or appended ("是(&Y)").
QString WithoutMnemonic(QString text)
{
    // The trailing "(&Y)" form must go first: "是(&Y)" becomes "是" and "&Ja" becomes "Ja". Removing
    // "&" first would leave "是(Y)".
    return text.remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))).remove(QLatin1Char('&'));
}

QString ButtonText(QDialogButtonBox::StandardButton which)
{
    // A throwaway box holding just that button shows the text Qt gives it in the current
    // application language.
    QDialogButtonBox box(which);
    return WithoutMnemonic(box.button(which)->text());
}

QString MessageBoxButtonText(QMessageBox::StandardButton which)
{
    // QMessageBox builds its standard buttons itself, so its texts are checked separately from
    // QDialogButtonBox.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"), which);
    return WithoutMnemonic(box.button(which)->text());
}

TEST(QtTranslations, StandardButtonsFollowTheInterfaceLanguage)
{
    struct Case {
        int language;
        const char* cancel;
        const char* yes;
    };
    // Qt has catalogues for these; Thai, Indonesian, Malay and Vietnamese
    // have none and keep Qt's English.
    const Case cases[] = {
        {11, "Abbrechen", "Ja"}, {12, "Annuler", "Oui"}, {6, "Отмена", "Да"},
        {1, "取消", "是"},       {3, "Cancel", "Yes"},   {13, "ألغِ", "نعم"},
    };
    for (const Case& c : cases) {
        // GTEST_SKIP ends the whole test at the first missing catalogue. English (3) needs no
        // catalogue, so it is never skipped.
        if (c.language != 3 && QtCatalogueFor(c.language).isEmpty())
            GTEST_SKIP() << "Qt's catalogue for language " << c.language << " is not installed (qt6-translations-l10n)";
        RecordingReporter reporter;
        ASSERT_TRUE(lumitag::ApplyLanguage(c.language, reporter));
        ApplyApplicationLanguage(c.language);
        EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), QString::fromUtf8(c.cancel)) << c.language;
        EXPECT_EQ(MessageBoxButtonText(QMessageBox::Yes), QString::fromUtf8(c.yes)) << c.language;
    }
    // English is restored so later tests see Qt's English buttons.
    RecordingReporter reporter;
    ASSERT_TRUE(lumitag::ApplyLanguage(3, reporter));
    ApplyApplicationLanguage(3);
    EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
}

TEST(QtTranslations, LanguagesWithoutQtsCatalogueTakeOkAndCancelFromTheirPack)
{
    RecordingReporter reporter;
    // For these languages, Cancel and OK must equal controls 2 and 1 of dialog 140 in the
    // language's pack, and Cancel must differ from the English word.
    for (int language : {7, 8, 9, 10}) {
        ASSERT_TRUE(lumitag::ApplyLanguage(language, reporter));
        ApplyApplicationLanguage(language);
        EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), QString::fromStdString(DialogControlText(*CurrentPack(), 140, 2)))
            << language;
        EXPECT_EQ(ButtonText(QDialogButtonBox::Ok), QString::fromStdString(DialogControlText(*CurrentPack(), 140, 1)))
            << language;
        EXPECT_NE(ButtonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel")) << language;
    }
    ASSERT_TRUE(lumitag::ApplyLanguage(3, reporter));
    ApplyApplicationLanguage(3);
}

TEST(QtTranslations, LanguagesWithoutACatalogueLoadNone)
{
    // English and an unknown number (99) have no catalogue, and English does not use Qt's
    // translations.
    EXPECT_TRUE(QtCatalogueFor(3).isEmpty());
    EXPECT_TRUE(QtCatalogueFor(99).isEmpty());
    EXPECT_FALSE(UseQtTranslations(3));
}

}  // namespace
}  // namespace lumitag::ui
