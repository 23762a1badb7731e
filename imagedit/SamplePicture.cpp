/*
 * Fills an editor window with a demonstration picture made through the document's undo steps. A
 * generated gradient is imported with ordered dithering, then the word "LED" is stamped beside it
 * in the last colour of the format's palette.
 */
#include "imagedit/SamplePicture.h"

#include <QCoreApplication>

#include "imagedit/ImageEditorWindow.h"
#include "render/SignPictureEdit.h"

#include <QAction>
#include <QLineEdit>

namespace lumitag::imagedit {

QImage SamplePhoto(QSize size)
{
    QImage photo(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            photo.setPixel(x, y, qRgb(255 - x * 255 / size.width(), y * 255 / size.height(), (x * y) % 256));
    return photo;
}

void ShowSamplePicture(ImageEditorWindow& window)
{
    const SignPictureFormat format = window.document().format();
    const int rows = format.rows;
    window.NewPicture(rows * 4 + 8, rows);
    const QImage imported = ImportForSign(SamplePhoto({90, 60}), format, ColourReduction::Ordered, 128);
    window.document().Apply(QCoreApplication::translate("SamplePicture", "Import"), ResizeCanvas(imported, window.document().picture().size()));
    QImage withText = ResizeCanvas(window.document().picture(), {imported.width() + 2 + rows * 4, rows});
    const int advance = StampText(withText, {imported.width() + 2, 0},
                                  {QStringLiteral("LED"), QStringLiteral("Liberation Sans"), rows, true},
                                  SignPalette(format.colours).back());
    // The canvas is cut back to one column past the end of the stamped text.
    window.document().Apply(QCoreApplication::translate("SamplePicture", "Text"), ResizeCanvas(withText, {imported.width() + 3 + advance, rows}));
}

}  // namespace lumitag::imagedit
