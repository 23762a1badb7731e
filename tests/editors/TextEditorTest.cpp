// The text editor driven through its controls: what each edit stores in the
// work file, and that Cancel stores nothing.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include "editors/CAutoRichEditCtrl.h"
#include "editors/CSmallIconComboBox.h"
#include "editors/CTxtDialog.h"
#include "editors/EditSlot.h"
#include "editors/OffsetControl.h"
#include "ui/SignPreview.h"
#include "editors/RichTextConversion.h"
#include "editors/TextFormatControls.h"
#include "render/CImageWnd.h"
#include "render/content/RtfReader.h"
#include "tests/editors/EditorFixture.h"
#include "tests/support/ShownFrames.h"

using namespace lumitag;
using namespace lumitag::editors;
using lumitag::testing::ClickControl;
using lumitag::testing::EditorFixture;

namespace {

// Parses stored rich text and returns just its characters. Tests can then check the text without
// depending on the exact RTF the writer produces.
std::string StoredPlainText(const std::string& rtf)
{
    const RtfReadResult read = ReadRtf(rtf);
    return read.text.PlainText();
}

// Sets the index and then emits activated itself, because setCurrentIndex does not emit activated.
// The formatting controls' handlers run as after a user's pick.
void Choose(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Selects the whole document on a copy of the cursor. Setting the copy back is what changes the
// edit's selection.
void SelectAll(CAutoRichEditCtrl* edit)
{
    QTextCursor cursor = edit->textCursor();
    cursor.select(QTextCursor::Document);
    edit->setTextCursor(cursor);
}

}  // namespace

class TextEditorTest : public QObject {
    Q_OBJECT
private slots:
    void glyphTextOpensAndIsStoredByTheModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("rich");
        // The same glyph-prefixed text opens on all three models. On 16 and 12 rows OK stores it
        // as rich text; on 7 rows it keeps the glyph prefix.
        QTest::newRow("16 rows") << "Q30" << true;
        QTest::newRow("12 rows") << "Q06" << true;
        QTest::newRow("7 rows") << "Q01" << false;
    }
    void glyphTextOpensAndIsStoredByTheModel()
    {
        QFETCH(QString, model);
        QFETCH(bool, rich);
        EditorFixture fixture(model.toStdString());
        fixture.SetContent(0, "[ASCII]HELLO");
        CTxtDialog dialog(fixture.Access(), 0);
        QCOMPARE(dialog.Edit()->toPlainText(), QStringLiteral("HELLO"));
        // The counter shows characters used against the 255-character limit.
        QCOMPARE(dialog.Counter()->text(), QStringLiteral("5/255"));
        ClickControl(&dialog, 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const std::string stored = fixture.Stored(0);
        if (rich) {
            QVERIFY(stored.starts_with("{\\rtf"));
            QCOMPARE(StoredPlainText(stored), std::string("HELLO"));
        } else {
            QCOMPARE(stored, std::string("[ASCII]HELLO"));
        }
    }

    void sevenRowsKeepAsciiAndTrim()
    {
        EditorFixture fixture("Q01");
        CTxtDialog dialog(fixture.Access(), 2);
        // On 7 rows the edit does not accept input-method text, and the font list is hidden.
        QVERIFY(!dialog.Edit()->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(dialog.Formatting()->FontList()->isHidden());
        QTest::keyClicks(dialog.Edit(), QStringLiteral("  A"));
        // A key event carrying é, which is outside ASCII, is dropped.
        QTest::sendKeyEvent(QTest::Click, dialog.Edit(), Qt::Key_Eacute, QString(QChar(0xE9)), Qt::NoModifier);
        QCOMPARE(dialog.Edit()->toPlainText(), QStringLiteral("  A"));  // é is dropped
        QTest::keyClick(dialog.Edit(), Qt::Key_Return);          // the line break is dropped on OK
        QTest::keyClicks(dialog.Edit(), QStringLiteral("B  "));
        QCOMPARE(dialog.Edit()->toPlainText(), QStringLiteral("  A\nB  "));
        ClickControl(&dialog, 1);
        // OK drops the line break and the blanks at both ends: "  A\nB  " is stored as "AB".
        QCOMPARE(fixture.Stored(2), std::string("[ASCII]AB"));
        QVERIFY(!dialog.ContentEmpty());
    }

    void asciiPasteDropsOtherCharactersAndKeepsTheCaret()
    {
        EditorFixture fixture("Q02");
        CTxtDialog dialog(fixture.Access(), 0);
        QTest::keyClicks(dialog.Edit(), QStringLiteral("XY"));
        QTextCursor caret = dialog.Edit()->textCursor();
        caret.setPosition(1);
        dialog.Edit()->setTextCursor(caret);
        QApplication::clipboard()->setText(QStringLiteral("a\u00E9 b"));
        // Paste at position 1 of "XY" drops é and inserts "a b". The caret ends after the
        // insertion, at 1 + 3 = 4.
        QTest::keyClick(dialog.Edit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dialog.Edit()->toPlainText(), QStringLiteral("Xa bY"));
        QCOMPARE(dialog.Edit()->textCursor().position(), 4);
    }

    void pasteIsPlainTextInTheFormatAtTheCaret()
    {
        EditorFixture fixture("Q30");
        CTxtDialog dialog(fixture.Access(), 0);
        Choose(dialog.Formatting()->ColourList(), 1);  // green for what is typed next
        // The clipboard offers bold red HTML and a plain "Hi", and takes ownership of the mime
        // data.
        auto* mime = new QMimeData;
        mime->setHtml(QStringLiteral("<b style='color:red'>Hi</b>"));
        mime->setText(QStringLiteral("Hi"));
        QApplication::clipboard()->setMimeData(mime);
        dialog.Edit()->paste();
        ClickControl(&dialog, 1);
        const RtfReadResult read = ReadRtf(fixture.Stored(0));
        QCOMPARE(read.text.PlainText(), std::string("Hi"));
        // The stored text has the green chosen before the paste and no bold, so only the plain
        // text of the clipboard was used.
        QCOMPARE(read.text.FormatAt(0).colour, 0x0000FF00u);
        QVERIFY(!read.text.FormatAt(0).bold);
    }

    void onlyBlanksIsEmptyContent()
    {
        EditorFixture fixture("Q30");
        fixture.SetContent(4, "[ASCII]OLD");
        EditOutcome outcome = EditSlotContent(fixture.Access(), 4, kKindText, nullptr, [](QDialog& dialog) {
            auto& text = static_cast<CTxtDialog&>(dialog);
            // Clearing and typing only blanks makes text that counts as empty on OK.
            text.Edit()->clear();
            QTest::keyClicks(text.Edit(), QStringLiteral("   "));
            ClickControl(&dialog, 1);
            return dialog.result();
        });
        QVERIFY(outcome.accepted);
        QVERIFY(outcome.empty);
        // The content is stored empty, while the slot's kind keeps the 1 the fixture wrote and
        // send reads 1.
        QCOMPARE(fixture.Stored(4), std::string());
        QCOMPARE(fixture.Program().Params().at(SlotField::kind, 4), 1);
        QCOMPARE(fixture.Program().Params().at(SlotField::send, 4), 1);
    }

    void formattingIsStored()
    {
        EditorFixture fixture("Q30");
        CTxtDialog dialog(fixture.Access(), 1);
        QTest::keyClicks(dialog.Edit(), QStringLiteral("AB"));
        SelectAll(dialog.Edit());
        // With everything selected, bold (1060) and underline (1062) apply to both characters.
        ClickControl(&dialog, 1060);                   // bold
        ClickControl(&dialog, 1062);                   // underline
        Choose(dialog.Formatting()->ColourList(), 5);  // green / red / yellow bands
        // Size 10 points is stored as 200 twips, at 20 twips per point.
        Choose(dialog.Formatting()->SizeList(), dialog.Formatting()->SizeList()->findText("10"));
        ClickControl(&dialog, 1);
        const RtfReadResult read = ReadRtf(fixture.Stored(1));
        QCOMPARE(read.text.PlainText(), std::string("AB"));
        for (std::size_t i = 0; i < 2; ++i) {
            const CharFormat& format = read.text.FormatAt(i);
            QVERIFY(format.bold);
            QVERIFY(format.underline);
            QVERIFY(!format.italic);
            QCOMPARE(format.colour, 0x00FF9600u);
            QCOMPARE(format.twips, 200);
        }
    }

    void controlsFollowTheCaret()
    {
        EditorFixture fixture("Q30");
        CTxtDialog dialog(fixture.Access(), 0);
        QTest::keyClicks(dialog.Edit(), QStringLiteral("a"));
        // Italic (1061) and colour 0, set after "a", apply only to what is typed next, so only "b"
        // gets them.
        ClickControl(&dialog, 1061);  // italic from here on
        Choose(dialog.Formatting()->ColourList(), 0);
        QTest::keyClicks(dialog.Edit(), QStringLiteral("b"));
        QTextCursor caret = dialog.Edit()->textCursor();
        // With the caret at 1, just after "a", the controls show that character's format: not
        // italic, and colour index 2.
        caret.setPosition(1);
        dialog.Edit()->setTextCursor(caret);
        QVERIFY(!dialog.Formatting()->Italic()->isChecked());
        QCOMPARE(dialog.Formatting()->ColourList()->currentIndex(), 2);  // the default yellow
        // With the caret at 2, after "b", the controls show italic and colour 0.
        caret.setPosition(2);
        dialog.Edit()->setTextCursor(caret);
        QVERIFY(dialog.Formatting()->Italic()->isChecked());
        QCOMPARE(dialog.Formatting()->ColourList()->currentIndex(), 0);
    }

    void symbolPicturesInsertTokensWhileThereIsRoom()
    {
        EditorFixture fixture("Q01");
        CTxtDialog dialog(fixture.Access(), 0);
        // Buttons 20110 and 1169 each insert a nine-character picture token at the caret.
        ClickControl(&dialog, 20110);
        ClickControl(&dialog, 1169);
        QCOMPARE(dialog.Edit()->toPlainText(), QStringLiteral("[GIF_000][GIF_097]"));

    }

    // A symbol goes in only when OK takes the text it makes: one limit.
    void symbolInsertionAndOkFollowOneLimit_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("pictureId");
        QTest::newRow("7 rows") << "Q01" << 1104;
        QTest::newRow("16 rows") << "Q30" << 20110;
    }
    void symbolInsertionAndOkFollowOneLimit()
    {
        QFETCH(QString, model);
        QFETCH(int, pictureId);
        // Lengths around the limit: a nine-character token still fits at 246 (246 + 9 = 255), but
        // at 247 and 248 the click inserts nothing.
        for (const int length : {245, 246, 247, 248}) {
            EditorFixture fixture(model.toStdString());
            CTxtDialog dialog(fixture.Access(), 0);
            dialog.Edit()->setPlainText(QString(length, QLatin1Char('x')));
            dialog.Edit()->moveCursor(QTextCursor::End);
            ClickControl(&dialog, pictureId);
            const bool inserted = length + 9 <= 255;
            QCOMPARE(dialog.Edit()->toPlainText().size(), inserted ? length + 9 : length);
            ClickControl(&dialog, 1);
            // OK is accepted in every case without a message, so a token that was inserted never
            // makes text that OK refuses.
            QVERIFY2(dialog.Stored(), qPrintable(QString::number(length)));
            QVERIFY(fixture.Reporter().entries().empty());
        }
        // A token that replaces a selection needs only the room left after it.
        EditorFixture fixture(model.toStdString());
        CTxtDialog dialog(fixture.Access(), 0);
        // Full 255-character text with the first 9 selected: the token replaces the selection, and
        // the length stays 255.
        dialog.Edit()->setPlainText(QString(255, QLatin1Char('x')));
        QTextCursor cursor = dialog.Edit()->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        dialog.Edit()->setTextCursor(cursor);
        ClickControl(&dialog, pictureId);
        QCOMPARE(dialog.Edit()->toPlainText().size(), 255);
        QVERIFY(dialog.Edit()->toPlainText().startsWith(QStringLiteral("[GIF_")));
    }

    // On 7-row models input keeps only what OK stores.
    void sevenRowInputKeepsOnlyWhatOkTakes_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        // Paste on 7 rows passes the same filter as typing. The tab, the other control characters
        // and everything past ASCII are removed.
        QTest::newRow("tab") << QStringLiteral("A\tB") << QStringLiteral("AB");
        QTest::newRow("other controls") << (QString(QChar(0x01)) + QStringLiteral("C") + QChar(0x1F) + QChar(0x7F)) << QStringLiteral("C");
        QTest::newRow("beyond ASCII") << QStringLiteral("D\u00E9\u4E2D") << QStringLiteral("D");
    }
    void sevenRowInputKeepsOnlyWhatOkTakes()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        EditorFixture fixture("Q01");
        CTxtDialog dialog(fixture.Access(), 0);
        dialog.show();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(dialog.Edit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dialog.Edit()->toPlainText(), kept);
        ClickControl(&dialog, 1);
        QVERIFY(dialog.Stored());
        // No message is reported, since OK finds nothing left to refuse.
        QVERIFY(fixture.Reporter().entries().empty());
        QCOMPARE(fixture.Stored(0), "[ASCII]" + kept.toStdString());
    }

    // The default face may be missing (Arial, MingLiU): the list shows the
    // family drawn in its place, and the default face is what is stored.
    void fontListShowsTheFaceDrawnForTheDefault_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("face");
        QTest::newRow("Arial") << "Q30" << "Arial";
        QTest::newRow("MingLiU") << "Q14" << "MingLiU";
    }
    void fontListShowsTheFaceDrawnForTheDefault()
    {
        QFETCH(QString, model);
        QFETCH(QString, face);
        EditorFixture fixture(model.toStdString());
        CTxtDialog dialog(fixture.Access(), 0);
        // The family the system actually draws for the requested face. It differs from the
        // requested name when that face is not installed.
        const QString drawn = QFontInfo(QFont(face)).family();
        const QString shown = dialog.Formatting()->FontList()->currentText();
        QVERIFY2(!shown.isEmpty(), qPrintable(face));
        QVERIFY2(shown.startsWith(face) || shown.startsWith(drawn), qPrintable(shown + " for " + face));
        // The remembered face stays the requested name, and that name ends up in the stored rich
        // text.
        QCOMPARE(dialog.Formatting()->Remembered().face, face.toStdString());
        QTest::keyClicks(dialog.Edit(), QStringLiteral("Hi"));
        ClickControl(&dialog, 1);
        QVERIFY(fixture.Stored(0).find(face.toStdString()) != std::string::npos);
    }

    // Cancel leaves the slot as it was: the offset and the right-to-left
    // mark changed in the editor are not written, then or later.
    void cancelRestoresTheOffsetAndTheArabicMark()
    {
        EditorFixture fixture("Q30");
        fixture.SetContent(3, "[ASCII]ROW");
        // The slot gets content and offset 2 through the session before the file bytes are
        // captured.
        fixture.SetOffset(3, 2);
        const auto before = fixture.FileBytes();
        const bool changed = EditSlot(fixture.Session(), 3, kKindText, nullptr, service::EditOrigin::EditMenu,
                                      [](QDialog& dialog) {
                                          auto& editor = static_cast<CTxtDialog&>(dialog);
                                          // Down arrow, then the right-to-left mark (1098), then
                                          // Cancel.
                                          QTest::mouseClick(editor.Offset()->DownArrow(), Qt::LeftButton);
                                          ClickControl(&dialog, 1098);
                                          ClickControl(&dialog, 2);
                                          return dialog.result();
                                      });
        QVERIFY(!changed);
        QCOMPARE(fixture.FileBytes(), before);
        // In memory the session also keeps the old values, offset 2 and mark 0.
        QCOMPARE(fixture.Program().Params().at(SlotField::offset, 3), 2);
        QCOMPARE(fixture.Program().Params().at(SlotField::arabic, 3), 0);

        // The next edit of another field writes only that field.
        service::SlotParams speed;
        // A later speed change saves the slot's parameters again. Reloading the file shows the
        // cancelled offset and mark did not leak in.
        speed.speed = 4;
        QVERIFY(service::SlotEditor(fixture.Session()).SetParams(3, speed).ok());
        SignProgram onDisk;
        onDisk.LoadProgram(fixture.Program().ProjectPath());
        QCOMPARE(onDisk.Params().at(SlotField::offset, 3), 2);
        QCOMPARE(onDisk.Params().at(SlotField::arabic, 3), 0);
        QCOMPARE(onDisk.Params().at(SlotField::speed, 3), 4);

        // OK stores them with the content.
        QVERIFY(EditSlot(fixture.Session(), 3, kKindText, nullptr, service::EditOrigin::EditMenu,
                         [](QDialog& dialog) {
                             QTest::mouseClick(static_cast<CTxtDialog&>(dialog).Offset()->DownArrow(),
                                               Qt::LeftButton);
                             ClickControl(&dialog, 1098);
                             ClickControl(&dialog, 1);
                             return dialog.result();
                         }));
        // This time OK is pressed: Down raises the offset from 2 to 3 and the mark becomes 1.
        QCOMPARE(fixture.Program().Params().at(SlotField::offset, 3), 3);
        QCOMPARE(fixture.Program().Params().at(SlotField::arabic, 3), 1);
    }

    void symbolRowsFollowTheModel()
    {
        EditorFixture q05("Q05");
        CTxtDialog glyphCodes(q05.Access(), 0);
        // Q05 shows the symbol row with id 1104 and hides 20110. The rich-text model Q30 does the
        // reverse.
        QVERIFY(!ui::FindControl(&glyphCodes, 20110)->isVisibleTo(&glyphCodes));
        QVERIFY(ui::FindControl(&glyphCodes, 1104)->isVisibleTo(&glyphCodes));
        EditorFixture q30("Q30");
        CTxtDialog rich(q30.Access(), 0);
        QVERIFY(ui::FindControl(&rich, 20110)->isVisibleTo(&rich));
        QVERIFY(!ui::FindControl(&rich, 1104)->isVisibleTo(&rich));
    }

    void typingStopsAtTheLimit()
    {
        EditorFixture fixture("Q30");
        CTxtDialog dialog(fixture.Access(), 0);
        dialog.Edit()->setPlainText(QString(254, QLatin1Char('x')));
        dialog.Edit()->moveCursor(QTextCursor::End);
        // From 254 characters only "y" fits; "z" is dropped at 255.
        QTest::keyClicks(dialog.Edit(), QStringLiteral("yz"));
        QCOMPARE(dialog.Edit()->toPlainText().size(), 255);
        QCOMPARE(dialog.Counter()->text(), QStringLiteral("255/255"));
    }

    void offsetArrowsStopAtTheEnds()
    {
        EditorFixture fixture("Q30");
        fixture.SetOffset(3, -8);
        const auto before = fixture.FileBytes();
        CTxtDialog dialog(fixture.Access(), 3);
        QCOMPARE(dialog.Offset()->List()->currentText(), QStringLiteral("-8"));
        // Up at -8 changes nothing, since -8 is the lower end of the list.
        QTest::mouseClick(dialog.Offset()->UpArrow(), Qt::LeftButton);
        QCOMPARE(dialog.Offset()->List()->currentText(), QStringLiteral("-8"));
        QTest::mouseClick(dialog.Offset()->DownArrow(), Qt::LeftButton);
        QCOMPARE(dialog.Offset()->List()->currentText(), QStringLiteral("-7"));
        // Each arrow click writes the offset into the access's field at once. The preview shows
        // the content as rich text.
        QCOMPARE(fixture.Access().Field(SlotField::offset, 3), -7);
        QCOMPARE(dialog.Preview()->Window().Parse().form, ContentForm::RichText);
        QTest::mouseClick(dialog.Offset()->UpArrow(), Qt::LeftButton);
        QCOMPARE(dialog.Offset()->List()->currentText(), QStringLiteral("-8"));
        // The list starts at -8, so index 15 is 7. One Down reaches 8, and another stays at 8.
        Choose(dialog.Offset()->List(), 15);
        QTest::mouseClick(dialog.Offset()->DownArrow(), Qt::LeftButton);
        QCOMPARE(dialog.Offset()->List()->currentText(), QStringLiteral("8"));
        QTest::mouseClick(dialog.Offset()->DownArrow(), Qt::LeftButton);
        QCOMPARE(dialog.Offset()->List()->currentText(), QStringLiteral("8"));
        QCOMPARE(fixture.Access().Field(SlotField::offset, 3), 8);
        ClickControl(&dialog, 1098);
        QCOMPARE(fixture.Access().Field(SlotField::arabic, 3), 1);
        // Cancel rejects the dialog even though the fields were already changed through the
        // access.
        ClickControl(&dialog, 2);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The editor shows them at once; a cancelled editor writes nothing
        // itself (EditSlot stores them when it ends).
        QCOMPARE(fixture.FileBytes(), before);
    }

    void cancelLeavesTheFileAlone()
    {
        EditorFixture fixture("Q30");
        fixture.SetContent(0, "[ASCII]KEEP");
        const auto before = fixture.FileBytes();
        EditOutcome outcome = EditSlotContent(fixture.Access(), 0, kKindText, nullptr, [](QDialog& dialog) {
            QTest::keyClicks(static_cast<CTxtDialog&>(dialog).Edit(), QStringLiteral("more"));
            // Typing, bold and then Cancel: the outcome says the editor opened but was not
            // accepted, and the file is unchanged.
            ClickControl(&dialog, 1060);
            ClickControl(&dialog, 2);
            return dialog.result();
        });
        QVERIFY(outcome.opened);
        QVERIFY(!outcome.accepted);
        QCOMPARE(fixture.FileBytes(), before);
    }

    void contextMenuGreysWhatCannotBeDone()
    {
        EditorFixture fixture("Q30");
        CTxtDialog dialog(fixture.Access(), 0);
        // A fresh context menu is built for each query, so its enabled states reflect the edit and
        // the clipboard right now.
        auto enabled = [&](int command) {
            std::unique_ptr<QMenu> menu(dialog.Edit()->BuildContextMenu());
            for (QAction* action : menu->actions())
                if (action->data().toInt() == command) return action->isEnabled();
            return false;
        };
        // With the clipboard emptied, Paste is greyed; with the edit empty, Clear is greyed too.
        QApplication::clipboard()->clear();
        QVERIFY(!enabled(CAutoRichEditCtrl::kClear));
        QVERIFY(!enabled(CAutoRichEditCtrl::kPaste));
        QTest::keyClicks(dialog.Edit(), QStringLiteral("x"));
        QVERIFY(enabled(CAutoRichEditCtrl::kClear));
        // Copy and Cut stay greyed until there is a selection.
        QVERIFY(!enabled(CAutoRichEditCtrl::kCopy));
        QVERIFY(!enabled(CAutoRichEditCtrl::kCut));
        SelectAll(dialog.Edit());
        QVERIFY(enabled(CAutoRichEditCtrl::kCopy));
        // RunCommand performs a menu command directly. After the copy, Paste turns on.
        dialog.Edit()->RunCommand(CAutoRichEditCtrl::kCopy);
        QVERIFY(enabled(CAutoRichEditCtrl::kPaste));
        dialog.Edit()->RunCommand(CAutoRichEditCtrl::kClear);
        QVERIFY(dialog.Edit()->toPlainText().isEmpty());
        // Clear empties the edit, and the counter falls back to 0/255.
        QCOMPARE(dialog.Counter()->text(), QStringLiteral("0/255"));
    }

    // What the preview shows is what the slot image builder sends.
    void previewMatchesTheSentPicture_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("16 rows") << "Q30";
        QTest::newRow("12 rows") << "Q06";
        QTest::newRow("7 rows") << "Q01";
    }
    void previewMatchesTheSentPicture()
    {
        QFETCH(QString, model);
        EditorFixture fixture(model.toStdString());
        CTxtDialog dialog(fixture.Access(), 0);
        dialog.resize(900, 500);
        dialog.show();
        // Only models with more than 7 rows use rich text, so bold and colour are set only there.
        const bool rich = service::RulesFor(model.toStdString()).rows != 7;
        QTest::keyClicks(dialog.Edit(), QStringLiteral("Ab1"));
        if (rich) ClickControl(&dialog, 1060);
        ClickControl(&dialog, 20110);
        if (rich) Choose(dialog.Formatting()->ColourList(), 3);
        QTest::keyClicks(dialog.Edit(), QStringLiteral("Zy"));
        ClickControl(&dialog, 1);

        // The sent frame is built from the stored content with the preview's rows, the model's
        // page width and pitch, and the preview's size.
        CImageWnd sent(20060);
        sent.SetGlyphCache(&fixture.Cache());
        sent.SetProgramFolder(LUMITAG_PROGRAM_DIR);
        sent.SetRows(dialog.Preview()->Window().Rows());
        ModelSettings m;
        ApplyModel(m, model.toStdString());
        sent.SetPaging(m.pageWidth, m.pagePitch);
        sent.SetClientSize(dialog.Preview()->size());
        sent.SetContent(fixture.Stored(0));
        const QImage frame = sent.RenderFrame(0);
        QVERIFY(!frame.isNull());

        CImageWnd& preview = dialog.Preview()->Window();
        QImage shown = lumitag::test::UnlitLike(frame);
        // The preview draws the way its parsed form needs, runs for rich text and a glyph list
        // otherwise, onto an unlit copy of the sent frame.
        if (preview.Parse().form == ContentForm::RichText)
            preview.DrawRuns(shown, false, 0);
        else
            preview.DrawGlyphList(shown, false, 0);
        lumitag::test::CompareShownWithSent(shown, frame);
    }

    void hostileContentOpensAndCancelKeepsIt_data()
    {
        QTest::addColumn<QByteArray>("content");
        // 100000 unclosed groups.
        QTest::newRow("deep groups") << (QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "x");
        QTest::newRow("unclosed font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1");
        // Numbers too large for 32 bits, and a negative Unicode escape.
        QTest::newRow("huge numbers") << QByteArray("{\\rtf1\\fs999999999999 A\\cf4294967296 B\\u-99999999?}");
        // 100000 characters against the 255-character limit.
        QTest::newRow("long glyph text") << (QByteArray("[ASCII]") + QByteArray(100000, 'W'));
        // An item prefix in front of rich text.
        QTest::newRow("date item") << QByteArray("[DATE_11]{\\rtf1 x}");
    }
    void hostileContentOpensAndCancelKeepsIt()
    {
        QFETCH(QByteArray, content);
        EditorFixture fixture("Q30");
        fixture.SetContent(0, content.toStdString());
        const auto before = fixture.FileBytes();
        CTxtDialog dialog(fixture.Access(), 0);
        dialog.show();
        // Whatever is loaded, the edit holds no more than kTextLimit characters, and Cancel must
        // leave the file bytes unchanged.
        QVERIFY(dialog.Edit()->CharacterCount() <= int(service::kTextLimit));
        ClickControl(&dialog, 2);
        QCOMPARE(fixture.FileBytes(), before);
    }
};

QTEST_MAIN(TextEditorTest)
#include "TextEditorTest.moc"
