// The slot's picture-list editor: the list read from and written to the
// content string, Add, Del, Up and Down, the picture view, hostile entries, Cancel.

#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include <cmath>
#include <QTest>

#include <sys/stat.h>

#include "editors/CDialogImg.h"
#include "editors/CPicWnd.h"
#include "editors/EditSlot.h"
#include "ui/SignPreview.h"
#include "tests/editors/EditorFixture.h"

using namespace lumitag;
using namespace lumitag::editors;
using lumitag::testing::ClickControl;
using lumitag::testing::EditorFixture;

namespace {

// Collects the list texts in row order for comparison with expected entries.
QStringList Entries(const CDialogImg& dialog)
{
    QStringList entries;
    for (int i = 0; i < dialog.List()->count(); ++i) entries << dialog.List()->item(i)->text();
    return entries;
}

// Writes a filled picture of the given size into dir and returns its path. The format follows the
// file name's extension.
QString SavePicture(const QTemporaryDir& dir, const QString& name, int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

}  // namespace

class PictureListEditorTest : public QObject {
    Q_OBJECT
private slots:
    void listIsReadFromTheContent_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("entries");
        // Entries are the pieces ended by ';'. A last piece without a semicolon is dropped, and an
        // empty piece between two semicolons is kept as an empty entry.
        QTest::newRow("two files") << "/p/a.bmp;/p/b.png;" << QStringList{"/p/a.bmp", "/p/b.png"};
        QTest::newRow("no semicolon") << "/p/a.bmp" << QStringList{};
        QTest::newRow("tail ignored") << "/p/a.bmp;/p/b" << QStringList{"/p/a.bmp"};
        QTest::newRow("empty piece") << "/p/a.bmp;;" << QStringList{"/p/a.bmp", ""};
        // Rich text and glyph-prefixed content give no entries, even when they contain semicolons.
        QTest::newRow("rich text") << "{\\rtf1 a;b;}" << QStringList{};
        QTest::newRow("glyph text") << "[ASCII]a;b;" << QStringList{};
    }
    void listIsReadFromTheContent()
    {
        QFETCH(QString, content);
        EditorFixture fixture("Q30");
        fixture.SetContent(0, content.toStdString());
        CDialogImg dialog(fixture.Access(), 0);
        QTEST(Entries(dialog), "entries");
    }

    void unchangedOkStoresTheSameString()
    {
        EditorFixture fixture("Q30");
        fixture.SetContent(0, "/p/a.bmp;/p/b.png;");
        CDialogImg dialog(fixture.Access(), 0);
        // OK without changes writes back the same string, including the trailing semicolon.
        ClickControl(&dialog, 1);
        QCOMPARE(fixture.Stored(0), std::string("/p/a.bmp;/p/b.png;"));
    }

    void addDeleteAndReorder()
    {
        QTemporaryDir dir;
        const QString red = SavePicture(dir, "red.png", 8, 16, 0xFFFF0000u);
        const QString green = SavePicture(dir, "green.bmp", 4, 16, 0xFF00FF00u);
        EditorFixture fixture("Q30");
        CDialogImg dialog(fixture.Access(), 0);
        // The chooser returns these in order: red, green, red again, an empty string as for a
        // cancelled choice, then a path containing ';'. The last two add nothing; a semicolon is
        // the entry separator in the stored string.
        QStringList chosen{red, green, red, QString(), dir.filePath("semi;colon.png")};
        dialog.SetFileChooser([&](QWidget*) { return chosen.takeFirst(); });
        // 1054 is Add; each click takes the next chooser result.
        for (int i = 0; i < 5; ++i) ClickControl(&dialog, 1054);
        QCOMPARE(Entries(dialog), (QStringList{red, green, red}));
        // The same file twice is drawn twice side by side.
        QCOMPARE(dialog.Preview()->Window().Parse().imagePaths.size(), std::size_t(3));

        // Right after the adds no row is selected, so Up (1067) and Down (1068) change nothing.
        ClickControl(&dialog, 1067);  // no selection: nothing
        ClickControl(&dialog, 1068);
        QCOMPARE(Entries(dialog), (QStringList{red, green, red}));
        dialog.List()->setCurrentRow(1);
        // Selecting row 1 shows the green picture, 4 by 16, in the picture box.
        QCOMPARE(dialog.Picture()->Picture().size(), QSize(4, 16));
        // Up moves green from row 1 to row 0; a second Up at row 0 does nothing.
        ClickControl(&dialog, 1067);
        QCOMPARE(Entries(dialog), (QStringList{green, red, red}));
        ClickControl(&dialog, 1067);  // first entry: nothing
        QCOMPARE(Entries(dialog), (QStringList{green, red, red}));
        // Two Downs carry green from row 0 to the last row; a third does nothing.
        ClickControl(&dialog, 1068);
        ClickControl(&dialog, 1068);
        QCOMPARE(Entries(dialog), (QStringList{red, red, green}));
        ClickControl(&dialog, 1068);  // last entry: nothing
        QCOMPARE(Entries(dialog), (QStringList{red, red, green}));

        dialog.List()->setCurrentRow(0);
        // Del (1066) removes the selected row 0. The remaining list is red, green, and the last
        // row becomes current.
        ClickControl(&dialog, 1066);
        QCOMPARE(Entries(dialog), (QStringList{red, green}));
        QCOMPARE(dialog.List()->currentRow(), 1);  // the last entry is selected
        ClickControl(&dialog, 1);
        // The stored string puts a semicolon after every entry, the last one too.
        QCOMPARE(QString::fromStdString(fixture.Stored(0)), red + ";" + green + ";");
        QVERIFY(!dialog.ContentEmpty());

        // What the preview shows is what the core renders for sending.
        CImageWnd sent;
        // Rendered with 16 rows, the stored list places its pictures side by side. That gives a
        // frame 8 + 4 = 12 wide, red at the top left and green at the bottom right.
        sent.SetRows(16);
        sent.SetContent(fixture.Stored(0));
        const QImage frame = sent.RenderFrame(0);
        QCOMPARE(frame.size(), QSize(12, 16));
        QCOMPARE(frame.pixel(0, 0), 0xFFFF0000u);
        QCOMPARE(frame.pixel(11, 15), 0xFF00FF00u);
    }

    void deletingTheLastEntryIsEmptyContent()
    {
        EditorFixture fixture("Q30");
        fixture.SetContent(3, "/p/a.bmp;");
        // Deleting the only entry and pressing OK is accepted and flagged empty, and the slot is
        // stored as an empty string.
        EditOutcome outcome = EditSlotContent(fixture.Access(), 3, kKindImage, nullptr, [](QDialog& dialog) {
            static_cast<CDialogImg&>(dialog).List()->setCurrentRow(0);
            ClickControl(&dialog, 1066);
            ClickControl(&dialog, 1);
            return dialog.result();
        });
        QVERIFY(outcome.accepted);
        QVERIFY(outcome.empty);
        QCOMPARE(fixture.Stored(3), std::string());
    }

    void hostileEntriesShowNothingAndCancelKeepsTheFile()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("fifo.bmp");
        // A FIFO, a folder and a missing file, each named like a picture, and none of them
        // readable as one.
        QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        const QString folder = dir.filePath("folder.png");
        QVERIFY(QDir().mkpath(folder));
        const QString missing = dir.filePath("missing.gif");
        QString content = fifo + ";" + folder + ";" + missing + ";";
        // 2000 more copies of the missing path bring the list to 2003 entries.
        for (int i = 0; i < 2000; ++i) content += missing + ";";

        EditorFixture fixture("Q30");
        fixture.SetContent(0, content.toStdString());
        const auto before = fixture.FileBytes();
        CDialogImg dialog(fixture.Access(), 0);
        dialog.show();
        QCOMPARE(dialog.List()->count(), 2003);
        for (int row = 0; row < 3; ++row) {
            dialog.List()->setCurrentRow(row);
            QVERIFY(dialog.Picture()->Picture().isNull());
            // repaint paints each unreadable entry at once, inside the test, rather than later
            // from the event loop.
            dialog.Picture()->repaint();
        }
        dialog.Preview()->repaint();
        // Del then Cancel: the deletion must not reach the file.
        ClickControl(&dialog, 1066);
        ClickControl(&dialog, 2);
        QCOMPARE(fixture.FileBytes(), before);
    }
    // Qt keeps a current row for the keyboard even when no entry is
    // selected; Del, Up and Down act only on a selected entry.
    void withNothingSelectedTheButtonsMoveNothing()
    {
        EditorFixture fixture("Q30");
        fixture.SetContent(0, "/p/a.bmp;/p/b.bmp;/p/c.bmp;");
        CDialogImg dialog(fixture.Access(), 0);
        dialog.show();
        QListWidget* list = dialog.List();
        // Row 1 becomes both current and selected before the Ctrl+click clears the selection.
        list->setCurrentRow(1);
        // A Ctrl+click on the selected entry unselects it; it stays current.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(1)).center());
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(list->currentRow(), 1);
        const QStringList all{"/p/a.bmp", "/p/b.bmp", "/p/c.bmp"};
        // Down and Up with nothing selected leave the order alone.
        for (const int button : {1068, 1067}) {
            ClickControl(&dialog, button);
            QCOMPARE(Entries(dialog), all);
        }
        // Del with nothing selected removes nothing, yet the current row moves to the last entry.
        ClickControl(&dialog, 1066);
        QCOMPARE(Entries(dialog), all);
        QCOMPARE(dialog.List()->currentRow(), 2);  // the last entry is selected
        // OK then stores all three entries unchanged.
        ClickControl(&dialog, 1);
        QCOMPARE(fixture.Stored(0), std::string("/p/a.bmp;/p/b.bmp;/p/c.bmp;"));
    }

    // The picture box shows the whole picture in its own proportions.
    void pictureBoxKeepsTheAspectRatio_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        // The wide and tall rows use a square box, so the picture's longer side must fill the box.
        // The wide-box row has a square picture limited by the box height.
        QTest::newRow("wide") << QSize(40, 10) << QSize(102, 102);
        QTest::newRow("tall") << QSize(10, 40) << QSize(102, 102);
        QTest::newRow("wide box") << QSize(16, 16) << QSize(202, 52);
    }
    void pictureBoxKeepsTheAspectRatio()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QTemporaryDir dir;
        const QString path = SavePicture(dir, "red.png", picture.width(), picture.height(), 0xFFFF0000u);
        CPicWnd view;
        view.resize(box);
        view.SetPath(path);
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Finds the bounding box of the red pixels. Left and top start past the far edges and
        // right and bottom at -1, so the first red pixel replaces them.
        int left = shown.width(), right = -1, top = shown.height(), bottom = -1;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == 0xFFFF0000u) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Fails when no red pixel was drawn at all.
        QVERIFY(right >= left && bottom >= top);
        // The drawn width over height must be within 5% of the picture's. For example, 40x10 in
        // 102x102 should draw about 99 by 25, a ratio near 4.
        const double drawnRatio = double(right - left + 1) / double(bottom - top + 1);
        const double ratio = double(picture.width()) / double(picture.height());
        QVERIFY2(std::abs(drawnRatio - ratio) / ratio < 0.05,
                 qPrintable(QStringLiteral("drawn %1, picture %2").arg(drawnRatio).arg(ratio)));
        // As large as the frame allows: it touches two opposite sides.
        const bool fillsWidth = right - left + 1 >= box.width() - 3;
        // A 3-pixel allowance leaves room for the frame, so a 16x16 picture in 202x52 counts as
        // filling once it is at least 49 high.
        const bool fillsHeight = bottom - top + 1 >= box.height() - 3;
        QVERIFY(fillsWidth || fillsHeight);
    }

    // The sign draws a picture from its top row down; the editor says so
    // when a picture taller than its rows is added.
    void addingAPictureTallerThanTheSignSaysItIsCut_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("told");
        // The row names give the sign heights: Q30 has 16 rows, Q06 12 and Q01 7.
        QTest::newRow("16 rows, 24 high") << "Q30" << 24 << true;
        QTest::newRow("16 rows, 16 high") << "Q30" << 16 << false;
        QTest::newRow("12 rows, 13 high") << "Q06" << 13 << true;
        QTest::newRow("7 rows, 7 high") << "Q01" << 7 << false;
    }
    void addingAPictureTallerThanTheSignSaysItIsCut()
    {
        QFETCH(QString, model);
        QFETCH(int, height);
        QFETCH(bool, told);
        QTemporaryDir dir;
        const QString path = SavePicture(dir, "p.png", 10, height, 0xFF00FF00u);
        EditorFixture fixture(model.toStdString());
        CDialogImg dialog(fixture.Access(), 0);
        dialog.SetFileChooser([&](QWidget*) { return path; });
        // The picture is added whatever its height; only the warning depends on it.
        ClickControl(&dialog, 1054);
        QCOMPARE(Entries(dialog), QStringList{path});
        const auto entries = fixture.Reporter().entries();
        // A warning is reported only when the picture is taller than the sign's rows.
        QCOMPARE(entries.size(), std::size_t(told ? 1 : 0));
        if (!told) return;
        // The expected text is built from the picture height and the model's rows, and must
        // contain both numbers.
        const int rows = service::RulesFor(model.toStdString()).rows;
        QCOMPARE(entries.front().kind, MessageKind::Warning);
        QCOMPARE(entries.front().text, service::PictureCroppedText(height, rows));
        QVERIFY(entries.front().text.find(std::to_string(height)) != std::string::npos);
        QVERIFY(entries.front().text.find(std::to_string(rows)) != std::string::npos);
    }
};

QTEST_MAIN(PictureListEditorTest)
#include "PictureListEditorTest.moc"
