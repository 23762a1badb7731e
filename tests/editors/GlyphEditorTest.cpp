// The bitmap-font editor, its glyph edit window and the symbol picker.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "editors/CDialogFace.h"
#include "editors/CEditWnd.h"
#include "editors/CFaceWnd.h"
#include "editors/CPicWnd.h"
#include "editors/CSmallIconComboBox.h"
#include "editors/CWtxtDialog.h"
#include "editors/EditSlot.h"
#include "ui/SignPreview.h"
#include "render/CImageWnd.h"
#include "render/content/ContentString.h"
#include "tests/editors/EditorFixture.h"
#include "tests/support/ShownFrames.h"

using namespace lumitag;
using namespace lumitag::editors;
using lumitag::testing::ClickControl;
using lumitag::testing::EditorFixture;

namespace {

// Sets the index and then emits activated itself, because setCurrentIndex alone does not emit
// activated. Handlers connected to activated therefore run as they would after a user's pick.
void Choose(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Builds content the way the editor stores glyph codes: the prefix, then each code followed by a
// comma, so the last code also ends in one. For example, Codes({65, 66}) gives the prefix followed
// by "65,66,".
std::string Codes(std::initializer_list<std::uint32_t> codes)
{
    std::string content(kGlyphCodesPrefix);
    for (auto code : codes) content += std::to_string(code) + ",";
    return content;
}

}  // namespace

// Glyph-editor tests share one temporary folder that lives as long as the test object. Anything
// written relative to the working folder, such as a debug log, lands there and not in the build
// tree.
class GlyphEditorTest : public QObject {
    Q_OBJECT
    QTemporaryDir logs_;

private slots:
    // Qt Test calls init before every test function. Setting the working folder again each time
    // means a test that changes it cannot affect the next one.
    void init() { QDir::setCurrent(logs_.path()); }

    // Each row gives the content, how many codes load, the font and colour list indices chosen
    // from the last code, and whether the picker is enabled. Going by this file's arithmetic, a
    // code is character + colour*2048 + font*8192. So 8257 = 65 + 8192 is font 1, colour 0. 49217
    // = 65 + 6*8192 is font 6. 57409 = 65 + 7*8192 is font 7, which matches no list entry, so the
    // index is -1.
    void lastCodeChoosesFontAndColour_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("codes");
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("colour");
        QTest::addColumn<bool>("picker");
        QTest::newRow("7x9 red") << "[DASCII]65,2113,8257," << 3 << 1 << 0 << true;
        QTest::newRow("5x11") << "[DASCII]65,2113,49217," << 3 << 6 << 0 << false;
        QTest::newRow("font 7 selects none") << "[DASCII]57409," << 1 << -1 << 0 << false;
        // Empty pieces between commas are skipped and the trailing 66 counts without a comma,
        // leaving two codes. The last one, 66, has font 0 and colour 0.
        QTest::newRow("empty pieces") << "[DASCII],,65,,66" << 2 << 0 << 0 << true;
        // Content without the glyph-code prefix loads no codes and leaves both lists at their
        // first entry.
        QTest::newRow("not glyph codes") << "[ASCII]65,66," << 0 << 0 << 0 << true;
        // Each of the three pieces is still taken as a code, even though one is far out of range,
        // one negative and one not a number. None of them moves the lists off index 0.
        QTest::newRow("hostile numbers") << "[DASCII]99999999999999,-5,abc," << 3 << 0 << 0 << true;
    }
    // The dialog is built straight from the stored content, so the asserted selections come from
    // loading alone, before any user input.
    void lastCodeChoosesFontAndColour()
    {
        QFETCH(QString, content);
        EditorFixture fixture("Q08");
        fixture.SetContent(0, content.toStdString());
        CWtxtDialog dialog(fixture.Access(), 0);
        QTEST(int(dialog.Edit()->Codes().size()), "codes");
        QTEST(dialog.FontList()->currentIndex(), "font");
        QTEST(dialog.ColourList()->currentIndex(), "colour");
        QTEST(dialog.PickerButton()->isEnabled(), "picker");
    }

    // OK without edits must give back the stored string byte for byte, including the trailing
    // comma. Opening and confirming the editor must not rewrite the slot.
    void unchangedOkStoresTheSameCodes()
    {
        EditorFixture fixture("Q08");
        fixture.SetContent(0, "[DASCII]65,2113,8257,");
        CWtxtDialog dialog(fixture.Access(), 0);
        ClickControl(&dialog, 1);
        QCOMPARE(fixture.Stored(0), std::string("[DASCII]65,2113,8257,"));
    }

    // Expected codes: font 4 with colour 1 gives 65 + 2048 + 4*8192 = 34881. Switching to font 2
    // keeps colour 1, so the second A is 65 + 2048 + 2*8192 = 18497. The two character buttons add
    // 128 and 193 to that same 18432.
    void typingTakesTheChosenFontAndColour()
    {
        EditorFixture fixture("Q08");
        CWtxtDialog dialog(fixture.Access(), 0);
        Choose(dialog.FontList(), 4);  // Small
        Choose(dialog.ColourList(), 1);  // green
        // The symbol picker is disabled while font 4 is chosen and becomes enabled once font 2 is
        // chosen.
        QVERIFY(!dialog.PickerButton()->isEnabled());
        QTest::keyClicks(dialog.Edit(), QStringLiteral("A"));
        Choose(dialog.FontList(), 2);
        QVERIFY(dialog.PickerButton()->isEnabled());
        QTest::keyClicks(dialog.Edit(), QStringLiteral("A"));
        // Each character button's id is its character plus 976 (1104 for 128, 1169 for 193). Its
        // character goes in with the current font and colour.
        ClickControl(&dialog, 1104);  // character 128
        ClickControl(&dialog, 1169);  // character 193
        // The preview parses the edit's codes directly. 9 * 2048 = 18432 is the same as colour 1
        // plus font 2 (2048 + 16384).
        QCOMPARE(dialog.Preview()->Window().Parse().glyphCodes,
                 (std::vector<std::uint32_t>{34881, 18497, 128 + 9 * 2048, 193 + 9 * 2048}));
        ClickControl(&dialog, 1);
        // OK stores the same four codes: 128 + 18432 = 18560 and 193 + 18432 = 18625.
        QCOMPARE(fixture.Stored(0), Codes({34881, 18497, 18560, 18625}));
    }

    // What the preview shows is what the slot image builder sends.
    void previewMatchesTheSentPicture()
    {
        // The text mixes two fonts, two colours and a character button, so the comparison covers
        // more than one glyph style.
        EditorFixture fixture("Q08");
        CWtxtDialog dialog(fixture.Access(), 0);
        // The dialog is sized and shown before typing, so the preview has its real client size
        // when the sent frame copies it below.
        dialog.resize(700, 400);
        dialog.show();
        QTest::keyClicks(dialog.Edit(), QStringLiteral("Ab"));
        Choose(dialog.FontList(), 3);
        Choose(dialog.ColourList(), 2);
        QTest::keyClicks(dialog.Edit(), QStringLiteral("1z"));
        ClickControl(&dialog, 1120);
        ClickControl(&dialog, 1);

        // The stored content is rendered separately with the same glyph cache, program folder,
        // seven rows and client size as the preview. The preview's codes are then drawn onto an
        // unlit copy of that frame, and CompareShownWithSent checks the two agree.
        CImageWnd sent(20060);
        sent.SetGlyphCache(&fixture.Cache());
        sent.SetProgramFolder(fixture.Session().ProgramFolder());
        sent.SetRows(7);
        sent.SetClientSize(dialog.Preview()->size());
        sent.SetContent(fixture.Stored(0));
        const QImage frame = sent.RenderFrame(0);
        QVERIFY(!frame.isNull());
        QImage shown = lumitag::test::UnlitLike(frame);
        dialog.Preview()->Window().DrawGlyphCodes(shown, false);
        lumitag::test::CompareShownWithSent(shown, frame);
    }

    void caretKeysBackspaceAndDelete()
    {
        EditorFixture fixture("Q08");
        CWtxtDialog dialog(fixture.Access(), 0);
        CEditWnd* edit = dialog.Edit();
        // With the caret at 0 there is nothing before it, so Backspace leaves the empty edit
        // unchanged.
        QTest::keyClick(edit, Qt::Key_Backspace);  // at 0: nothing
        QVERIFY(edit->Codes().empty());
        QTest::keyClicks(edit, QStringLiteral("ABC"));
        QTest::keyClick(edit, Qt::Key_Home);
        // Home puts the caret back at 0, so this Backspace removes nothing and all three codes
        // stay.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->Codes().size(), std::size_t(3));
        QTest::keyClick(edit, Qt::Key_Right);
        // Right moves past A, so Backspace removes A and then Delete removes B, leaving only C
        // (67).
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->Codes(), (std::vector<std::uint32_t>{67}));
        // The second Left at index 0 stays at 0. End goes to 1, the number of codes, and Down on
        // the single line leaves it there.
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Left);
        QCOMPARE(edit->CaretIndex(), 0);
        QTest::keyClick(edit, Qt::Key_End);
        QCOMPARE(edit->CaretIndex(), 1);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(edit->CaretIndex(), 1);
        // Enter and Escape neither type nor close.
        dialog.show();
        // The edit takes Return and Escape itself, so the dialog is neither accepted nor rejected
        // and no code is added.
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(edit->Codes().size(), std::size_t(1));
    }

    void codesWithoutABitmapFontCharacterAreRefused()
    {
        EditorFixture fixture("Q08");
        fixture.SetContent(0, "[DASCII]65,");
        // File bytes are captured before the dialog opens, so the refused OK can be shown to leave
        // the file untouched.
        const auto before = fixture.FileBytes();
        CWtxtDialog dialog(fixture.Access(), 0);
        // InsertChar bypasses the typing filter, so a code with no bitmap character reaches OK.
        dialog.Edit()->InsertChar(300);  // past the 194 characters of the bitmap fonts
        // OK refuses the text: the dialog stays open, one message is reported and the file bytes
        // are unchanged.
        ClickControl(&dialog, 1);
        QVERIFY(dialog.isVisible());
        QCOMPARE(fixture.Reporter().texts().size(), std::size_t(1));
        QCOMPARE(fixture.FileBytes(), before);
        // The caret sits after the inserted code, so Backspace removes it. The second OK then
        // closes the dialog and stores only the original 65.
        QTest::keyClick(dialog.Edit(), Qt::Key_Backspace);
        ClickControl(&dialog, 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(fixture.Stored(0), std::string("[DASCII]65,"));
    }

    // A character without a glyph takes no room but would make OK refuse
    // the text: a paste leaves it out and names it.
    void pasteLeavesOutCharactersWithoutAGlyph()
    {
        EditorFixture fixture("Q08");
        CWtxtDialog dialog(fixture.Access(), 0);
        dialog.show();
        CEditWnd* edit = dialog.Edit();
        // Font 6 adds 6 * 8192 to every code the paste inserts.
        Choose(dialog.FontList(), 6);
        // The clipboard holds A, é, B, €, é, C. Only A, B and C get codes; é and € are left out.
        QApplication::clipboard()->setText(QStringLiteral("A\u00E9B\u20AC\u00E9C"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        const std::uint32_t base = 6 * 8192;
        QCOMPARE(edit->Codes(), (std::vector<std::uint32_t>{base + 65, base + 66, base + 67}));
        const auto entries = fixture.Reporter().entries();
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(entries.front().kind, MessageKind::Warning);
        // One warning names the left-out characters. é appears twice on the clipboard but the
        // expected text names it once, before €.
        QCOMPARE(entries.front().text, service::NoGlyphText("\u00E9\u20AC"));
        QVERIFY(entries.front().text.find("\u00E9\u20AC") != std::string::npos);
        ClickControl(&dialog, 1);
        // OK accepts without a second message, since the left-out characters never reached the
        // edit.
        QVERIFY(dialog.Stored());
        QCOMPARE(fixture.Reporter().entries().size(), std::size_t(1));
        QCOMPARE(fixture.Stored(0), "[DASCII]" + std::to_string(base + 65) + "," + std::to_string(base + 66) + "," +
                                        std::to_string(base + 67) + ",");
    }

    void typingSkipsCharactersWithoutAGlyph()
    {
        EditorFixture fixture("Q08");
        CWtxtDialog dialog(fixture.Access(), 0);
        dialog.show();
        // Keys as a keyboard layout with these letters sends them.
        for (const QString& typed : {QStringLiteral("A"), QStringLiteral("\u00E9"), QStringLiteral("\u4E2D"),
                                     QStringLiteral("B")}) {
            // Qt::Key_unknown with a text makes the edit use the event text alone. é and 中 are
            // skipped without a message check here, and A and B stay as plain codes 65 and 66.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(dialog.Edit(), &press);
        }
        QCOMPARE(dialog.Edit()->Codes(), (std::vector<std::uint32_t>{65, 66}));
        ClickControl(&dialog, 1);
        QVERIFY(dialog.Stored());
        QCOMPARE(fixture.Stored(0), std::string("[DASCII]65,66,"));
    }

    void typingStopsAt256ButPasteGoesOn()
    {
        EditorFixture fixture("Q08");
        CWtxtDialog dialog(fixture.Access(), 0);
        CEditWnd* edit = dialog.Edit();
        // InsertCodes fills 255 codes directly. One typed B reaches 256, and a further typed C is
        // dropped.
        edit->InsertCodes(std::vector<std::uint32_t>(255, 65));
        QTest::keyClicks(edit, QStringLiteral("B"));
        QCOMPARE(edit->Codes().size(), std::size_t(256));
        QTest::keyClicks(edit, QStringLiteral("C"));
        QCOMPARE(edit->Codes().size(), std::size_t(256));
        // Paste is not held to the typing limit: "xy" brings the count to 258, ending with 'y'
        // (121).
        QApplication::clipboard()->setText(QStringLiteral("xy"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->Codes().size(), std::size_t(258));
        QCOMPARE(edit->Codes().back(), 121u);
    }

    void loadingKeepsTheFirst8000Codes()
    {
        EditorFixture fixture("Q08");
        std::string content(kGlyphCodesPrefix);
        // 100000 codes, far more than the editor loads.
        for (int i = 0; i < 100000; ++i) content += "65,";
        fixture.SetContent(0, content);
        const auto before = fixture.FileBytes();
        CWtxtDialog dialog(fixture.Access(), 0);
        dialog.show();
        // Only the first 8000 codes are loaded.
        QCOMPARE(dialog.Edit()->Codes().size(), std::size_t(8000));
        // Cancel must not write the shortened list back, so the file bytes stay equal.
        ClickControl(&dialog, 2);
        QCOMPARE(fixture.FileBytes(), before);
    }

    void emptyTextStoresThePrefixAndReportsEmpty()
    {
        EditorFixture fixture("Q08");
        fixture.SetContent(2, "[DASCII]65,");
        CWtxtDialog dialog(fixture.Access(), 2);
        // End then Backspace removes the only code, leaving the edit empty.
        QTest::keyClick(dialog.Edit(), Qt::Key_End);
        QTest::keyClick(dialog.Edit(), Qt::Key_Backspace);
        ClickControl(&dialog, 1);
        // OK on an empty edit marks the content empty, and the slot reads back as an empty string
        // rather than the bare prefix.
        QVERIFY(dialog.ContentEmpty());
        QCOMPARE(fixture.Stored(2), std::string());

        // The same path through EditSlotContent. The runner returns -1 if any other dialog opens,
        // so the test fails on the wrong editor; otherwise it presses OK. The outcome must be
        // flagged empty and the slot stays empty.
        EditOutcome outcome = EditSlotContent(fixture.Access(), 2, kKindText, nullptr, [](QDialog& d) {
            if (!qobject_cast<CWtxtDialog*>(&d)) return -1;  // not the bitmap-font editor
            ClickControl(&d, 1);
            return d.result();
        });
        QVERIFY(outcome.empty);
        QCOMPARE(fixture.Stored(2), std::string());
    }

    void pickerInsertsEachPickInTheEditorsFontAndColour()
    {
        EditorFixture fixture("Q08");
        CWtxtDialog dialog(fixture.Access(), 0);
        Choose(dialog.FontList(), 1);    // 7x9
        Choose(dialog.ColourList(), 1);  // green
        int count = 0;
        // The runner takes the place of the picker's own run. It records the symbol count, clicks
        // cells and closes with Cancel (2). Picks inserted before Cancel stay in the edit, which
        // ends with two codes.
        dialog.SetPickerRunner([&](CDialogFace& picker) {
            count = picker.Faces()->Count();
            picker.show();
            picker.resize(400, 240);
            const auto& numbers = picker.Faces()->Numbers();
            // Finds where symbol 130 falls in the loaded order. It must lie inside the 10 by 8
            // grid of 80 cells, or the click below would miss it.
            const int index130 = int(std::find(numbers.begin(), numbers.end(), 130) - numbers.begin());
            QVERIFY(index130 < 80);
            const double cw = picker.Faces()->width() / 10.0;
            const double ch = picker.Faces()->height() / 8.0;
            // Centre of cell i in a 10-column, 8-row grid: column i % 10 and row i / 10, each
            // offset by half a cell.
            auto cell = [&](int i) { return QPoint(int((i % 10 + 0.5) * cw), int((i / 10 + 0.5) * ch)); };
            QTest::mouseClick(picker.Faces(), Qt::LeftButton, {}, cell(index130));
            QTest::mouseClick(picker.Faces(), Qt::LeftButton, {}, cell(0));
            // Cell 79 is past the 66 loaded symbols, so it picks nothing and LastPicked still
            // holds the symbol of cell 0.
            QTest::mouseClick(picker.Faces(), Qt::LeftButton, {}, cell(79));  // past the count: nothing
            QCOMPARE(picker.LastPicked(), numbers[0]);
            ClickControl(&picker, 2);
        });
        // 1065 opens the picker through the runner set above.
        ClickControl(&dialog, 1065);
        QCOMPARE(count, 66);
        QCOMPARE(dialog.Edit()->Codes().size(), std::size_t(2));
        // The first pick is 130 in font 1 and colour 1: 130 + 2048 + 8192.
        QCOMPARE(dialog.Edit()->Codes()[0], 130u + 2048 + 8192);
    }

    void faceWindowNumbersAndMissingFolder()
    {
        QTemporaryDir dir;
        QImage picture(5, 7, QImage::Format_ARGB32);
        picture.fill(0xFFFF0000u);
        picture.save(dir.filePath("128.bmp"));
        // Both .bmp files load. The upper-case extension still matches, while the .png is ignored.
        picture.save(dir.filePath("x.BMP"));
        picture.save(dir.filePath("skip.png"));
        CFaceWnd faces;
        QCOMPARE(faces.LoadSymbols(dir.path()), 2);
        // 128.bmp is numbered 128. x.BMP, whose name is not a number, gets 0.
        QCOMPARE(faces.Numbers(), (std::vector<int>{128, 0}));
        // A folder that does not exist loads nothing and returns 0.
        QCOMPARE(faces.LoadSymbols(dir.filePath("nowhere")), 0);
    }

    void layoutWrapsWhereTheGlyphNoLongerFits()
    {
        EditorFixture fixture("Q08");
        // Font 5 ("5x6") glyphs of the built Data folder are 6 pixels wide.
        const std::uint32_t code = MakeGlyphCode(65, 0, 5);
        // Looks the glyph up in the same cache the layout uses, so the expected positions follow
        // its real width and height.
        const QImage* glyph = fixture.Cache().Entry(*GlyphCache::GlyphCodeIndex(code));
        QVERIFY(glyph);
        const int w = glyph->width();
        // Each cell is twice the glyph width, and the layout has 100 minus 2 pixels to fill. For w
        // = 6 that is 98 / 12 = 8 cells per line.
        const int perLine = (100 - 2) / (2 * w);
        const GlyphEditLayout layout = LayOutGlyphCodes(std::vector<std::uint32_t>(perLine + 1, code), &fixture.Cache(), 100);
        QCOMPARE(layout.cells[perLine - 1].position, QPoint((perLine - 1) * 2 * w, 0));
        // The cell after a full line wraps to x = 0 on the next line. It sits at twice the glyph
        // height, but never less than 18.
        QCOMPARE(layout.cells[perLine].position, QPoint(0, std::max(18, 2 * glyph->height())));
        // A click left of a glyph's middle puts the caret before it.
        QCOMPARE(GlyphCaretAt(layout, QPoint(2 * w + w - 1, 1)), 1);
        // At the glyph's middle pixel (x = 2w + w) the caret goes after glyph 1.
        QCOMPARE(GlyphCaretAt(layout, QPoint(2 * w + w, 1)), 2);
        // A point below and to the right of every glyph puts the caret at the end, after all
        // perLine + 1 codes.
        QCOMPARE(GlyphCaretAt(layout, QPoint(99, 99)), perLine + 1);
    }

    void codesWithoutAGlyphAreLogged()
    {
        EditorFixture fixture("Q08");
        CEditWnd edit;
        edit.SetGlyphCache(&fixture.Cache());
        edit.SetLogFolder(logs_.path());
        edit.resize(200, 60);
        // The three codes are 65, character 300 with colour 1 and font 2, and B with colour 3 and
        // font 0. The log below shows only the last two, as FontType and FontColor.
        edit.InsertCodes({65, MakeGlyphCode(300, 1, 2), MakeGlyphCode(66, 3, 0)});
        // Drawing the picture is the step that writes the missing glyphs to the log.
        edit.Picture();
        QFile log(logs_.filePath("DebugLog.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray bytes = log.readAll();
        // The log is UTF-16 behind a little-endian byte order mark, and each entry ends in CR LF.
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                                (bytes.size() - 2) / 2);
        QCOMPARE(text, QStringLiteral("FontType:2, FontColor:1, nChar:") + QChar(300) +
                           QStringLiteral("\r\nFontType:0, FontColor:3, nChar:B\r\n"));
    }

    void theEditorLogsIntoTheProgramFolder()
    {
        // The working folder (logs_) is not where the program keeps its files.
        QFile::remove(logs_.filePath("DebugLog.log"));
        EditorFixture fixture("Q08");
        // The content holds a code with no glyph, so drawing the edit writes a log entry.
        fixture.SetContent(0, "[DASCII]" + std::to_string(MakeGlyphCode(300, 1, 2)) + ",");
        CWtxtDialog dialog(fixture.Access(), 0);
        dialog.Edit()->resize(200, 60);
        dialog.Edit()->Picture();
        // The log lands in the access's program folder. The working folder, set to logs_ by init,
        // gets none.
        QVERIFY(QFile::exists(QString::fromStdString((fixture.Access().ProgramFolder() / "DebugLog.log").string())));
        QVERIFY(!QFile::exists(logs_.filePath("DebugLog.log")));
    }

    void contextMenuClearIsGreyedWhenEmpty()
    {
        CEditWnd edit;
        auto enabled = [&](int command) {
            // A fresh menu is built for each query, so the enabled states match the edit's current
            // codes. The unique_ptr frees it afterwards.
            std::unique_ptr<QMenu> menu(edit.BuildContextMenu());
            for (QAction* action : menu->actions())
                if (action->data().toInt() == command) return action->isEnabled();
            return false;
        };
        // Clear is greyed while the edit is empty, but Paste stays enabled.
        QVERIFY(!enabled(CEditWnd::kClear));
        QVERIFY(enabled(CEditWnd::kPaste));
        edit.InsertChar(65);
        QVERIFY(enabled(CEditWnd::kClear));
        edit.Clear();
        QVERIFY(edit.Codes().empty());
    }

    // Fitted inside the frame in its own proportions (4:3 in a 2:1 frame).
    void pictureWindowFitsIntoTheFrame()
    {
        QTemporaryDir dir;
        QImage picture(320, 240, QImage::Format_ARGB32);
        picture.fill(0xFF00FF00u);
        picture.save(dir.filePath("p.png"));
        CPicWnd window;
        // A 320x240 picture in a 101x51 frame is limited by the height. Scale 51/240 gives about
        // 68 by 51, centred, so the edges at x = 1 and x = 99 show no picture. The top and bottom
        // rows at x = 50 do.
        window.resize(101, 51);
        window.SetPath(dir.filePath("p.png"));
        const QImage shown = window.grab().toImage();
        // The corner pixel lies outside the picture and shows the window's own background colour.
        QCOMPARE(shown.pixel(0, 0), 0xFFAD20F0u);
        QCOMPARE(shown.pixel(50, 25), 0xFF00FF00u);
        QCOMPARE(shown.pixel(50, 1), 0xFF00FF00u);
        QCOMPARE(shown.pixel(50, 49), 0xFF00FF00u);
        QVERIFY(shown.pixel(1, 25) != 0xFF00FF00u);
        QVERIFY(shown.pixel(99, 25) != 0xFF00FF00u);
        // A folder path is not a picture, so Picture() is null.
        window.SetPath(dir.path());  // a folder shows only the frame
        QVERIFY(window.Picture().isNull());
    }
};

QTEST_MAIN(GlyphEditorTest)
#include "GlyphEditorTest.moc"
