/*
 * Main window of the picture editor. A PictureDocument holds the picture, its sign format, its
 * file path and its undo history, and a LedCanvas inside a scroll area draws it and edits it. The
 * constructor creates every action first, then the tool bars and menus that reuse those same
 * action objects, so each command exists once and its checked state shows in both places. Document
 * signals drive the title and the status line. New, open and import all end in
 * PictureDocument::Reset, followed by refreshing the offered colours, the stamp height and the
 * title. Dialogs run through the runDialog_ and askSave_ callables, and every command that would
 * drop edits first passes MayDiscard.
 */
#include "imagedit/ImageEditorWindow.h"

#include "imagedit/ImportDialog.h"
#include "model/Reporter.h"
#include "render/PictureLoader.h"
#include "render/SignPictureEdit.h"
#include "ui/AccessibleNames.h"
#include "ui/Art.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>

namespace lumitag::imagedit {
namespace {

// Marked with QT_TRANSLATE_NOOP so the text is collected for translation in the ImageEditorWindow
// context but stays untranslated here; tr() translates it where the file dialog opens.
const char* const kOpenFilter = QT_TRANSLATE_NOOP(
    "ImageEditorWindow", "Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.webp *.ppm *.pgm *.pbm *.xpm *.ico);;All files (*)");
const char* const kSaveFilter = QT_TRANSLATE_NOOP("ImageEditorWindow", "BMP for image slots (*.bmp);;PNG (*.png)");

// One drawing tool as the editor offers it: the art name for its icon, an untranslated label and a
// one-key shortcut.
struct ToolInfo {
    Tool tool;
    const char* art;
    const char* label;
    const char* shortcut;
};

// This order is the order of the tool bar and of the Tools menu, and each Tool listed gets exactly
// one entry in toolActions_.
constexpr ToolInfo kTools[] = {
    {Tool::Pencil, "imagedit-pencil", QT_TRANSLATE_NOOP("ImageEditorWindow", "Pencil"), "P"},
    {Tool::Eraser, "imagedit-eraser", QT_TRANSLATE_NOOP("ImageEditorWindow", "Eraser"), "E"},
    {Tool::Line, "imagedit-line", QT_TRANSLATE_NOOP("ImageEditorWindow", "Line"), "L"},
    {Tool::Rectangle, "imagedit-rectangle", QT_TRANSLATE_NOOP("ImageEditorWindow", "Rectangle"), "R"},
    {Tool::Fill, "imagedit-fill", QT_TRANSLATE_NOOP("ImageEditorWindow", "Fill"), "F"},
    {Tool::Select, "imagedit-select", QT_TRANSLATE_NOOP("ImageEditorWindow", "Select and move"), "S"},
    {Tool::Text, "imagedit-text", QT_TRANSLATE_NOOP("ImageEditorWindow", "Text"), "T"},
};

// Any colour other than the three named ones, kSignBlack included, is named as unlit black.
QString ColourName(QRgb colour)
{
    switch (colour) {
    case kSignRed: return ImageEditorWindow::tr("Red");
    case kSignGreen: return ImageEditorWindow::tr("Green");
    case kSignYellow: return ImageEditorWindow::tr("Yellow");
    default: return ImageEditorWindow::tr("Black (unlit)");
    }
}

// A round LED of the colour, as the grid shows it.
QIcon Swatch(QRgb colour)
{
    // The icon is 32 by 32 pixels on a transparent background, with a 26-pixel circle inset 3
    // pixels and outlined in 2-pixel grey.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    // kSignBlack is filled with a fixed opaque colour instead of its own value; every other colour
    // is used as given.
    painter.setBrush(QColor::fromRgba(colour == kSignBlack ? 0xFF2A2A2Au : colour));
    painter.drawEllipse(QRectF(3, 3, 26, 26));
    return QIcon(pixmap);
}

// Default for runDialog_: runs the dialog modally and returns its result code, which callers
// compare with QDialog::Accepted.
int ExecDialog(QDialog& dialog) { return dialog.exec(); }

// Default for askSave_: asks Save, Discard or Cancel under the application's display name, with
// Save as the default button.
QMessageBox::StandardButton AskSaveBox(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save);
}

// Opened as it is when it is already a sign picture.
bool IsSignPicture(const QImage& picture)
{
    // Both sides must be within the sign limits and the picture must pass HasOnlySignColours for
    // the four-colour kind; anything else, such as a photo, goes through the import dialog.
    return picture.height() <= kMaxSignPictureRows && picture.width() <= kMaxSignPictureWidth &&
           HasOnlySignColours(picture, SignColourKind::FourColour);
}

}  // namespace

// Turns a load failure into a sentence that names only the file, not its folder;
// PictureLoadError::None gives an empty string.
QString LoadErrorText(const QString& path, PictureLoadError error)
{
    const QString name = QFileInfo(path).fileName();
    switch (error) {
    case PictureLoadError::NotFound:
        return ImageEditorWindow::tr("Cannot open \"%1\": there is no such file.").arg(name);
    case PictureLoadError::NotAFile:
        return ImageEditorWindow::tr("Cannot open \"%1\": it is not an ordinary file.").arg(name);
    case PictureLoadError::UnsupportedFormat:
        return ImageEditorWindow::tr("Cannot open \"%1\": it is not a picture in a format this program reads "
                                     "(BMP, PNG, JPEG or GIF).")
            .arg(name);
    case PictureLoadError::TooLarge:
        return ImageEditorWindow::tr("Cannot open \"%1\": the picture is too large (at most %2 pixels a side "
                                     "and %3 MB of pixels).")
            .arg(name)
            .arg(kMaxPictureSide)
            .arg(kPictureAllocationLimitMB);
    case PictureLoadError::Damaged:
        return ImageEditorWindow::tr("Cannot open \"%1\": the file is damaged or incomplete.").arg(name);
    case PictureLoadError::None: break;
    }
    return {};
}

// defaultFormat_ keeps the format the window was opened with; document_ starts in that format and
// later takes the format of each opened or imported picture.
ImageEditorWindow::ImageEditorWindow(SignPictureFormat format, Reporter& reporter, QWidget* parent)
    : QMainWindow(parent),
      defaultFormat_(format),
      reporter_(reporter),
      document_(format),
      runDialog_(ExecDialog),
      askSave_(AskSaveBox)
{
    setObjectName("ImageEditorWindow");
    // document_ is already built by the initializer list when the canvas takes it, and the canvas
    // edits it directly.
    canvas_ = new LedCanvas(document_, this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(canvas_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setLayoutDirection(Qt::LeftToRight);
    scroll_->setBackgroundRole(QPalette::Dark);
    setCentralWidget(scroll_);
    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);

    // The order matters: the tool bars and menus add the actions BuildActions creates, and the
    // stamp widgets named below exist only after BuildToolBars.
    BuildActions();
    BuildToolBars();
    BuildMenus();
    canvas_->setAccessibleName(tr("Picture"));
    scroll_->setAccessibleName(tr("Picture"));
    stampFont_->setAccessibleName(tr("Font"));
    stampHeight_->setAccessibleName(tr("Text size"));
    ui::NameControls(this);

    // The title follows the document's path and modified state; the status line follows picture
    // changes and the canvas zoom.
    connect(&document_, &PictureDocument::stateChanged, this, &ImageEditorWindow::UpdateTitle);
    connect(&document_, &PictureDocument::pictureChanged, this, &ImageEditorWindow::UpdateStatus);
    connect(canvas_, &LedCanvas::zoomChanged, this, &ImageEditorWindow::UpdateStatus);
    // Starts with a picture four times as wide as the model's rows, for example 64 x 16 for a
    // 16-row sign; this needs the canvas, the colour actions and the stamp widgets built above.
    NewPicture(format.rows * 4, format.rows);
    // Wide enough for the tool bars and a short sign picture at the default zoom.
    resize(sizeHint().expandedTo(QSize(980, 480)));
}

// Creates each QAction once, owned by the window, so the tool bars and menus share the same
// objects.
void ImageEditorWindow::BuildActions()
{
    newAction_ = new QAction(ui::ArtIcon("imagedit-new"), tr("&New..."), this);
    newAction_->setShortcut(QKeySequence::New);
    connect(newAction_, &QAction::triggered, this, &ImageEditorWindow::ChooseNew);
    openAction_ = new QAction(ui::ArtIcon("imagedit-open"), tr("&Open or import..."), this);
    openAction_->setShortcut(QKeySequence::Open);
    connect(openAction_, &QAction::triggered, this, &ImageEditorWindow::ChooseOpen);
    saveAction_ = new QAction(ui::ArtIcon("imagedit-save"), tr("&Save"), this);
    saveAction_->setShortcut(QKeySequence::Save);
    connect(saveAction_, &QAction::triggered, this, &ImageEditorWindow::ChooseSave);
    saveAsAction_ = new QAction(tr("Save &as..."), this);
    saveAsAction_->setShortcut(QKeySequence::SaveAs);
    connect(saveAsAction_, &QAction::triggered, this, &ImageEditorWindow::ChooseSaveAs);
    resizeAction_ = new QAction(tr("&Resize canvas..."), this);
    connect(resizeAction_, &QAction::triggered, this, &ImageEditorWindow::ChooseResize);

    // arg(QString()) fills the placeholder with nothing and simplified() drops the leftover space,
    // so with no step to undo the text reads just "&Undo".
    undo_ = document_.history().createUndoAction(this, tr("&Undo %1").arg(QString()).simplified());
    undo_->setIcon(ui::ArtIcon("imagedit-undo"));
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = document_.history().createRedoAction(this, tr("&Redo %1").arg(QString()).simplified());
    redo_->setIcon(ui::ArtIcon("imagedit-redo"));
    redo_->setShortcut(QKeySequence::Redo);
    // The step's name goes where the language puts it, before a "(&U)" mnemonic.
    connect(&document_.history(), &QUndoStack::undoTextChanged, undo_,
            [this](const QString& step) { undo_->setText(tr("&Undo %1").arg(step).simplified()); });
    // Same as for undo: a step named "Line" gives "&Redo Line".
    connect(&document_.history(), &QUndoStack::redoTextChanged, redo_,
            [this](const QString& step) { redo_->setText(tr("&Redo %1").arg(step).simplified()); });

    zoomIn_ = new QAction(ui::ArtIcon("imagedit-zoom-in"), tr("Zoom &in"), this);
    zoomIn_->setShortcut(QKeySequence::ZoomIn);
    // Each press changes the canvas zoom by 4, in one direction or the other.
    connect(zoomIn_, &QAction::triggered, this, [this] { canvas_->SetZoom(canvas_->zoom() + 4); });
    zoomOut_ = new QAction(ui::ArtIcon("imagedit-zoom-out"), tr("Zoom &out"), this);
    zoomOut_->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOut_, &QAction::triggered, this, [this] { canvas_->SetZoom(canvas_->zoom() - 4); });

    // A QActionGroup is exclusive by default, so checking one tool unchecks the others.
    auto* tools = new QActionGroup(this);
    for (const ToolInfo& info : kTools) {
        auto* action = new QAction(ui::ArtIcon(info.art), tr(info.label), tools);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(info.shortcut));
        // The tool tip shows the translated label with its key, for example "Line (L)".
        action->setToolTip(QStringLiteral("%1 (%2)").arg(tr(info.label), info.shortcut));
        const Tool tool = info.tool;
        connect(action, &QAction::triggered, this, [this, tool] { canvas_->SetTool(tool); });
        toolActions_[tool] = action;
    }
    // setChecked does not emit triggered, so this only marks Pencil in the tool bar and menu and
    // does not call SetTool.
    toolActions_[Tool::Pencil]->setChecked(true);

    // Makes one action per colour of the four-colour palette, in that palette's order.
    // UpdateColours relies on colourActions_[i] matching SignPalette(FourColour)[i].
    auto* colours = new QActionGroup(this);
    for (const QRgb colour : SignPalette(SignColourKind::FourColour)) {
        auto* action = new QAction(Swatch(colour), ColourName(colour), colours);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, colour] { canvas_->SetColour(colour); });
        colourActions_.push_back(action);
    }
}

// The same action objects go here and into the menus, so their checked and enabled states always
// agree.
void ImageEditorWindow::BuildToolBars()
{
    QToolBar* file = addToolBar(tr("File"));
    file->setObjectName("fileBar");
    file->addActions({newAction_, openAction_, saveAction_});
    file->addSeparator();
    file->addActions({undo_, redo_});
    file->addSeparator();
    file->addActions({zoomOut_, zoomIn_});
    file->addSeparator();
    for (QAction* action : colourActions_) file->addAction(action);

    // Down the side, as paint programs keep them.
    auto* tools = new QToolBar(tr("Tools"), this);
    tools->setObjectName("toolBar");
    for (const ToolInfo& info : kTools) tools->addAction(toolActions_[info.tool]);
    addToolBar(Qt::LeftToolBarArea, tools);

    // The break puts the text bar on a new row below the file bar.
    addToolBarBreak();
    QToolBar* text = addToolBar(tr("Text"));
    text->setObjectName("textBar");
    stampText_ = new QLineEdit(tr("Hello"), text);
    stampText_->setObjectName("stampText");
    stampText_->setPlaceholderText(tr("Text to stamp"));
    stampFont_ = new QFontComboBox(text);
    stampFont_->setObjectName("stampFont");
    stampFont_->setCurrentFont(QFont(QStringLiteral("Liberation Sans")));
    stampHeight_ = new QSpinBox(text);
    stampHeight_->setObjectName("stampHeight");
    // The text height runs from 1 to the largest sign row count; NewPicture and OpenFile set it to
    // the picture's rows.
    stampHeight_->setRange(1, kMaxSignPictureRows);
    stampHeight_->setSuffix(tr(" px"));
    stampBold_ = new QCheckBox(tr("Bold"), text);
    text->addWidget(new QLabel(tr("Text:"), text));
    text->addWidget(stampText_);
    text->addWidget(stampFont_);
    text->addWidget(stampHeight_);
    text->addWidget(stampBold_);
    // Any change to the text, the font, the size or boldness rebuilds the whole stamp on the
    // canvas.
    connect(stampText_, &QLineEdit::textChanged, this, &ImageEditorWindow::UpdateStamp);
    connect(stampFont_, &QFontComboBox::currentFontChanged, this, &ImageEditorWindow::UpdateStamp);
    connect(stampHeight_, &QSpinBox::valueChanged, this, &ImageEditorWindow::UpdateStamp);
    connect(stampBold_, &QCheckBox::toggled, this, &ImageEditorWindow::UpdateStamp);
}

void ImageEditorWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addActions({newAction_, openAction_, saveAction_, saveAsAction_});
    file->addSeparator();
    // Quit closes the window, so it goes through closeEvent and the save question like any other
    // close.
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addActions({undo_, redo_});
    edit->addSeparator();
    edit->addAction(resizeAction_);
    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    for (const ToolInfo& info : kTools) tools->addAction(toolActions_[info.tool]);
    tools->addSeparator();
    for (QAction* action : colourActions_) tools->addAction(action);
    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addActions({zoomIn_, zoomOut_});
}

void ImageEditorWindow::UpdateTitle()
{
    const QString path = document_.filePath();
    // "[*]" is the placeholder where Qt shows the modified mark set by setWindowModified; an
    // unsaved picture reads, for example, "Untitled[*] - imagedit".
    setWindowTitle(QStringLiteral("%1[*] - imagedit").arg(path.isEmpty() ? tr("Untitled") : QFileInfo(path).fileName()));
    setWindowModified(document_.modified());
}

// The colours offered are the ones the picture's sign shows.
void ImageEditorWindow::UpdateColours()
{
    // palette holds the colours of the picture's own format, which can be fewer than the
    // four-colour palette the actions were built from.
    const auto palette = SignPalette(document_.format().colours);
    QAction* current = nullptr;
    for (std::size_t i = 0; i < colourActions_.size(); ++i) {
        QAction* action = colourActions_[i];
        // Index i matches colourActions_[i] because both come from the same four-colour palette in
        // the same order.
        const QRgb colour = SignPalette(SignColourKind::FourColour)[i];
        const bool offered = std::find(palette.begin(), palette.end(), colour) != palette.end();
        action->setVisible(offered);
        if (offered && colour == canvas_->colour()) current = action;
    }
    // When the canvas colour is not among the colours offered, the second action is checked and
    // the canvas switches to kSignRed.
    if (!current) {
        current = colourActions_[1];
        canvas_->SetColour(kSignRed);
    }
    current->setChecked(true);
}

void ImageEditorWindow::UpdateStamp()
{
    // The stamp takes the text, only the font's family, the height in pixels and the bold flag.
    canvas_->SetTextStamp({stampText_->text(), stampFont_->currentFont().family(), stampHeight_->value(),
                           stampBold_->isChecked()});
}

void ImageEditorWindow::UpdateStatus()
{
    const QImage& picture = document_.picture();
    // For example "64 x 16 LEDs, one colour · zoom 8".
    status_->setText(tr("%1 x %2 LEDs, %3 · zoom %4")
                         .arg(picture.width())
                         .arg(picture.height())
                         .arg(document_.format().colours == SignColourKind::FourColour ? tr("red, green and yellow")
                                                                                       : tr("one colour"))
                         .arg(canvas_->zoom()));
}

void ImageEditorWindow::NewPicture(int width, int rows)
{
    // The picture from NewSignPicture takes the default colour kind and an empty path, so the
    // title shows Untitled and Save asks where to save.
    document_.Reset(NewSignPicture(width, rows), {rows, defaultFormat_.colours}, {});
    stampHeight_->setValue(rows);
    UpdateColours();
    UpdateStamp();
    UpdateTitle();
}

bool ImageEditorWindow::OpenFile(const QString& path)
{
    // A load failure is reported through reporter_ and returns false before the document is
    // touched.
    const LoadedPicture loaded = LoadPictureWithReason(path.toStdString());
    if (loaded.error != PictureLoadError::None) {
        reporter_.Message(MessageKind::Error, LoadErrorText(path, loaded.error).toStdString());
        return false;
    }
    if (IsSignPicture(loaded.image)) {
        // A picture that uses only single-colour values keeps the default format's colour kind;
        // any other sign colour makes it four-colour.
        const bool colour = !HasOnlySignColours(loaded.image, SignColourKind::SingleColour);
        const SignColourKind kind = colour ? SignColourKind::FourColour : defaultFormat_.colours;
        // The rows are the picture's own height, which need not be one of the import dialog's 7,
        // 12 or 16.
        document_.Reset(loaded.image, {loaded.image.height(), kind}, path);
    } else {
        ImportDialog dialog(loaded.image, defaultFormat_, this);
        // Cancelling the import returns false and leaves the current document as it was.
        if (runDialog_(dialog) != QDialog::Accepted) return false;
        // An imported picture has no file of its own yet: saving asks where.
        document_.Reset(dialog.result(), dialog.format(), {}, false);
    }
    // Opened and imported pictures alike set the stamp height to the new row count before the
    // colours and title are refreshed.
    stampHeight_->setValue(document_.picture().height());
    UpdateColours();
    UpdateTitle();
    UpdateStatus();
    return true;
}

void ImageEditorWindow::ResizeCanvas(QSize size)
{
    // The call is qualified because the member of the same name would hide the free function.
    // Going through Apply makes the resize one undo step named "Resize canvas".
    document_.Apply(tr("Resize canvas"), lumitag::ResizeCanvas(document_.picture(), size));
}

bool ImageEditorWindow::SaveAs(const QString& path)
{
    if (document_.SaveTo(path)) return true;
    // Only the file's name, not its folder, goes into the message.
    reporter_.Message(MessageKind::Error,
                      tr("Cannot save \"%1\": the file cannot be written.").arg(QFileInfo(path).fileName()).toStdString());
    return false;
}

bool ImageEditorWindow::MayDiscard()
{
    // An unmodified document can be dropped without asking.
    if (!document_.modified()) return true;
    const QString name =
        document_.filePath().isEmpty() ? tr("the new picture") : QFileInfo(document_.filePath()).fileName();
    // Save passes on the save's own result, so a cancelled Save as dialog or a failed write keeps
    // the picture. Cancel, or closing the box, lands in default and keeps it too.
    switch (askSave_(this, tr("Save the changes to %1?").arg(name))) {
    case QMessageBox::Save: return ChooseSave();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void ImageEditorWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open with its unsaved picture.
    if (MayDiscard())
        event->accept();
    else
        event->ignore();
}

void ImageEditorWindow::ChooseNew()
{
    if (!MayDiscard()) return;
    // The size dialog starts at the default new size: rows times four columns by rows.
    QSize size(defaultFormat_.rows * 4, defaultFormat_.rows);
    if (SizeDialog(tr("New picture"), size, kMaxSignPictureRows)) NewPicture(size.width(), size.height());
}

void ImageEditorWindow::ChooseOpen()
{
    if (!MayDiscard()) return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open or import a picture"), {}, tr(kOpenFilter));
    // A cancelled file dialog gives an empty path, and nothing happens.
    if (!path.isEmpty()) OpenFile(path);
}

bool ImageEditorWindow::ChooseSave()
{
    // An untitled or imported picture has no path, so Save becomes Save as.
    if (document_.filePath().isEmpty()) return ChooseSaveAs();
    return SaveAs(document_.filePath());
}

bool ImageEditorWindow::ChooseSaveAs()
{
    QString path = QFileDialog::getSaveFileName(this, tr("Save picture"), document_.filePath(), tr(kSaveFilter));
    if (path.isEmpty()) return false;
    // A name without a suffix is saved as BMP: "sign" becomes "sign.bmp". A name that already has
    // one, such as "sign.png", is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".bmp");
    return SaveAs(path);
}

void ImageEditorWindow::ChooseResize()
{
    // Resizing starts from the picture's current size.
    QSize size = document_.picture().size();
    if (SizeDialog(tr("Resize canvas"), size, kMaxSignPictureRows)) ResizeCanvas(size);
}

// size carries the starting values in and, only on OK, the chosen ones out. Width is limited to
// 1..kMaxSignPictureWidth and rows to 1..maxRows.
bool ImageEditorWindow::SizeDialog(const QString& title, QSize& size, int maxRows)
{
    QDialog dialog(this);
    dialog.setWindowTitle(title);
    auto* width = new QSpinBox(&dialog);
    width->setObjectName("width");
    width->setRange(1, kMaxSignPictureWidth);
    width->setValue(size.width());
    auto* rows = new QSpinBox(&dialog);
    rows->setObjectName("rows");
    rows->setRange(1, maxRows);
    rows->setValue(size.height());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(tr("Width (columns):"), width);
    form->addRow(tr("Rows:"), rows);
    form->addRow(buttons);
    // On Cancel, size is left as it came in.
    if (runDialog_(dialog) != QDialog::Accepted) return false;
    size = QSize(width->value(), rows->value());
    return true;
}

}  // namespace lumitag::imagedit
