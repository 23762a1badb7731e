// The date editor: the token it reads and writes, its switches, sample and
// preview, and Cancel.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "editors/CAutoRichEditCtrl.h"
#include "editors/CDialogDate.h"
#include "editors/EditSlot.h"
#include "editors/OffsetControl.h"
#include "ui/SignPreview.h"
#include "render/content/RtfReader.h"
#include "render/content/RtfWriter.h"
#include "tests/editors/EditorFixture.h"

using namespace lumitag;
using namespace lumitag::editors;
using lumitag::testing::ClickControl;
using lumitag::testing::EditorFixture;

namespace {

// Gives the six switches as '1' and '0' in the token's digit order, so they compare directly with
// the digits after "[DATE_".
QString SwitchStates(const CDialogDate& dialog)
{
    QString states;
    for (int part = 0; part < 6; ++part) states += dialog.Switch(part)->isChecked() ? '1' : '0';
    return states;
}

// A fixed time for the sample: 5 March 2024, 14:07:09. The fields are set by hand and never
// normalised, so tm_wday has to be given too; tm_mon counts from 0 and tm_year from 1900.
std::tm Tuesday()
{
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_wday = 2;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    return t;
}

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class DateEditorTest : public QObject {
    Q_OBJECT
private slots:
    void tokenOpensTheSwitches_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("switches");
        QTest::addColumn<QString>("text");
        // Only the plain text "Now" of the RTF is expected in the edit box.
        QTest::newRow("all on, rich text") << "[DATE_111111]" + QString::fromStdString(WriteRtf([] {
            FormattedText t;
            t.Append("Now", CharFormat{"Arial", 320, 0x0000FF00});
            return t;
        }())) << "111111" << "Now";
        QTest::newRow("two digits") << "[DATE_10]" << "100000" << "";
        QTest::newRow("no bracket") << "[DATE_111111" << "000000" << "";
        QTest::newRow("bare prefix") << "[DATE_" << "000000" << "";
        // 'x' reads as a switch that is off, and the digit after it still counts.
        QTest::newRow("not a digit") << "[DATE_1x1]" << "101000" << "";
        QTest::newRow("glyph text") << "[DATE_000011][ASCII]AB" << "000011" << "AB";
        // An empty slot and content of another kind both open with the switches 000011.
        QTest::newRow("new item") << "" << "000011" << "";
        QTest::newRow("other content") << "[ASCII]HELLO" << "000011" << "";
    }
    void tokenOpensTheSwitches()
    {
        QFETCH(QString, content);
        EditorFixture fixture("Q30");
        fixture.SetContent(0, content.toStdString());
        CDialogDate dialog(fixture.Access(), 0);
        QTEST(SwitchStates(dialog), "switches");
        QTEST(dialog.Edit()->toPlainText(), "text");
    }

    void unchangedOkStoresTheSameToken()
    {
        EditorFixture fixture("Q30");
        FormattedText text;
        text.Append("Now", CharFormat{"Arial", 320, 0x0000FF00});
        fixture.SetContent(0, "[DATE_111111]" + WriteRtf(text));
        CDialogDate dialog(fixture.Access(), 0);
        ClickControl(&dialog, 1);
        const std::string stored = fixture.Stored(0);
        QVERIFY(stored.starts_with("[DATE_111111]{\\rtf"));
        // "[DATE_111111]" is 13 characters, so substr(13) leaves only the RTF, whose text and
        // formats must match what was loaded.
        const RtfReadResult read = ReadRtf(std::string_view(stored).substr(13));
        QVERIFY(read.text == text);
    }

    void newItemOnSevenRowsIsTrimmedGlyphText()
    {
        EditorFixture fixture("Q03");
        CDialogDate dialog(fixture.Access(), 5);
        // On this model the blanks around "AB" are trimmed, and the text is stored as [ASCII]
        // glyph text rather than RTF.
        QTest::keyClicks(dialog.Edit(), QStringLiteral("  AB "));
        ClickControl(&dialog, 1);
        QCOMPARE(fixture.Stored(5), std::string("[DATE_000011][ASCII]AB"));
        QVERIFY(!dialog.ContentEmpty());
    }

    // The preview shows the item as OK stores it: the blanks OK trims on
    // 7-row models are not drawn either.
    void previewIsTheItemOkStores_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("typed");
        QTest::newRow("7 rows, leading blanks") << "Q03" << "   AB";
        QTest::newRow("7 rows, blanks both ends") << "Q03" << "  A B  ";
        QTest::newRow("7 rows, line break") << "Q03" << "A\nB ";
        QTest::newRow("16 rows") << "Q30" << "  AB ";
    }
    void previewIsTheItemOkStores()
    {
        QFETCH(QString, model);
        QFETCH(QString, typed);
        EditorFixture fixture(model.toStdString());
        CDialogDate dialog(fixture.Access(), 5);
        const QStringList lines = typed.split(QLatin1Char('\n'));
        // Lines are typed with a Return key press between them, so the line break reaches the edit
        // box as the user would type it.
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(dialog.Edit(), Qt::Key_Return);
            QTest::keyClicks(dialog.Edit(), lines[i]);
        }
        // The preview is read before the click, so it shows what was on screen rather than
        // anything refreshed by storing.
        const std::string previewed = dialog.Preview()->Content();
        ClickControl(&dialog, 1);
        QVERIFY(dialog.Stored());
        QCOMPARE(previewed, fixture.Stored(5));
    }

    void emptyTextIsAllowed()
    {
        EditorFixture seven("Q03");
        // The callback clicks control 1 and returns the dialog's result; with no text typed, the
        // outcome is accepted and not empty, and a bare date token with empty glyph text is
        // stored.
        EditOutcome outcome = EditSlotContent(seven.Access(), 0, kKindDate, nullptr, [](QDialog& dialog) {
            ClickControl(&dialog, 1);
            return dialog.result();
        });
        QVERIFY(outcome.accepted && !outcome.empty);
        QCOMPARE(seven.Stored(0), std::string("[DATE_000011][ASCII]"));

        EditorFixture rich("Q30");
        CDialogDate dialog(rich.Access(), 0);
        ClickControl(&dialog, 1);
        const std::string stored = rich.Stored(0);
        QVERIFY(stored.starts_with("[DATE_000011]{\\rtf"));
        // On Q30 the empty text is stored as RTF that reads back with no text.
        QVERIFY(ReadRtf(std::string_view(stored).substr(13)).text.empty());
    }

    void switchesDriveSampleContentAndPreview()
    {
        EditorFixture fixture("Q30");
        CDialogDate dialog(fixture.Access(), 0);
        const std::tm t = Tuesday();
        // A fixed time makes the sample text deterministic.
        dialog.RefreshSample(&t);
        QCOMPARE(dialog.Sample()->text(), QStringLiteral("14:07:09"));
        ClickControl(&dialog, 20030);  // Y
        ClickControl(&dialog, 20032);  // D
        // Each click toggles one switch: starting from 000011, these three give 101001, shown in
        // the sample as year and day and in the preview's parsed flags.
        ClickControl(&dialog, 20034);  // T off
        dialog.RefreshSample(&t);
        QCOMPARE(dialog.Sample()->text(), QStringLiteral("2024-05"));
        QCOMPARE(dialog.Preview()->Window().Parse().dateFlags, std::string("101001"));
        ClickControl(&dialog, 20031);
        ClickControl(&dialog, 20033);
        // Toggling the other three turns all six on, so the stored token becomes [DATE_111111].
        ClickControl(&dialog, 20034);
        dialog.RefreshSample(&t);
        QCOMPARE(dialog.Sample()->text(), QStringLiteral("2024-03-05 星期二 14:07:09"));
        QVERIFY(dialog.Preview()->Window().ClockRunning());
        ClickControl(&dialog, 1);
        QVERIFY(fixture.Stored(0).starts_with("[DATE_111111]"));
    }

    void sevenRowArrowsWorkOnTheHiddenList()
    {
        EditorFixture fixture("Q01");
        // With offset 2, one click on the up arrow lowers it to 1, even though the list that holds
        // it is hidden on this model.
        fixture.SetOffset(0, 2);
        CDialogDate dialog(fixture.Access(), 0);
        QVERIFY(!dialog.Offset()->List()->isVisibleTo(&dialog));
        QVERIFY(dialog.Offset()->UpArrow()->isVisibleTo(&dialog));
        QTest::mouseClick(dialog.Offset()->UpArrow(), Qt::LeftButton);
        QCOMPARE(fixture.Access().Field(SlotField::offset, 0), 1);
    }

    void refusedResultKeepsTheEditorOpen()
    {
        // Q01 has no clock: the service refuses a date item, the user is
        // told why, and nothing typed is lost.
        EditorFixture fixture("Q01");
        // Captures the file's bytes so the test can show that the refused result wrote nothing.
        const auto before = fixture.FileBytes();
        CDialogDate dialog(fixture.Access(), 0);
        QTest::keyClicks(dialog.Edit(), QStringLiteral("AB"));
        ClickControl(&dialog, 1);
        // The dialog stays open and its result is still Rejected, so the typed "AB" is still there
        // to edit.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(fixture.Reporter().texts().size(), std::size_t(1));
        QVERIFY(fixture.Reporter().texts()[0].find("clock") != std::string::npos);
        QCOMPARE(dialog.Edit()->toPlainText(), QStringLiteral("AB"));
        QCOMPARE(fixture.FileBytes(), before);
    }

    void cancelLeavesTheFileAlone()
    {
        EditorFixture fixture("Q30");
        // A token without its closing bracket opens with every switch off.
        fixture.SetContent(0, "[DATE_10");  // damaged: no bracket
        const auto before = fixture.FileBytes();
        CDialogDate dialog(fixture.Access(), 0);
        ClickControl(&dialog, 20035);
        QTest::keyClicks(dialog.Edit(), QStringLiteral("x"));
        // After a switch toggle and typed text, clicking control 2 leaves the file byte for byte
        // as it was, damaged token included.
        ClickControl(&dialog, 2);
        QCOMPARE(fixture.FileBytes(), before);
    }
};

// Builds the application and runs the slots; the class is declared in this .cpp, so the moc output
// included after this line is needed for Q_OBJECT.
QTEST_MAIN(DateEditorTest)
#include "DateEditorTest.moc"
