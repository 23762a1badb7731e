/*
 * A dialog that edits a slot as an ordered list of picture file paths. The QListWidget holds the
 * only copy of the list: Result reads the paths from it, and every Add, Delete or move rebuilds
 * the slot preview from Result. Moves and deletes act on the selected entry, not the keyboard's
 * current row. Add takes its path from a replaceable chooser, refuses paths containing ';', and
 * warns when the picture is taller than the sign's rows. accept stores the list through SlotAccess
 * and closes only when the store succeeds.
 */
#include "editors/CDialogImg.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/CPicWnd.h"
#include "editors/EditorFrame.h"
#include "editors/SlotAccess.h"
#include "render/PictureLoader.h"
#include "render/content/ContentString.h"
#include "render/content/ContentWriter.h"
#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"
#include "ui/SignPreview.h"
#include "ui/EditorControlNumbers.h"
#include "ui/PackTexts.h"

namespace lumitag::editors {

using namespace ui::control;

QString PictureFileFilter() { return ui::PackText("MSG_PICTURE_FILES"); }

CDialogImg::CDialogImg(SlotAccess& access, int slot, QWidget* parent)
    : QDialog(parent), access_(access), slot_(slot), rules_(access.Rules())
{
    setWindowTitle(QStringLiteral("Image Editor"));
    ui::ApplyDialogBackground(this);
    // By default the chooser opens a read-only file dialog that lists the picture kinds from
    // PictureFileFilter; a cancelled dialog returns an empty path.
    chooser_ = [](QWidget* owner) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), PictureFileFilter(), nullptr,
                                            QFileDialog::ReadOnly);
    };
    BuildLayout();
    PrepareSlotPreview(*preview_, rules_, access_);
    LoadSlot();
    ui::ApplyDialogTexts(this, kPictureListEditorDialog, ui::Tooltips::FromTexts);
}

void CDialogImg::BuildLayout()
{
    const EditorFrame frame = BuildEditorFrame(this, kEditorSlotPreview);
    preview_ = frame.preview;
    QGroupBox* editBox = frame.editBox;
    list_ = new QListWidget(editBox);
    ui::SetControlId(list_, kPictureList);
    // Paths read left to right whatever the language.
    list_->setLayoutDirection(Qt::LeftToRight);
    list_->setMinimumWidth(260);
    picture_ = new CPicWnd(editBox);
    ui::SetControlId(picture_, kPictureView);
    auto* pictureLabel = new QLabel(QStringLiteral("Preview"), editBox);
    ui::SetControlId(pictureLabel, kPictureLabel);

    auto* buttons = new QVBoxLayout;
    const std::pair<int, const char*> kButtons[] = {
        {kAddPictureButton, "Add"}, {kDeletePictureButton, "Del"}, {kPictureUpButton, "Up"}, {kPictureDownButton, "Down"}};
    for (const auto& [id, label] : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(label), editBox);
        ui::SetControlId(button, id);
        buttons->addWidget(button);
        // The captured id picks the action; every id other than the first three runs MoveDown.
        connect(button, &QPushButton::clicked, this, [this, id] {
            switch (id) {
            case kAddPictureButton: Add(); break;
            case kDeletePictureButton: Delete(); break;
            case kPictureUpButton: MoveUp(); break;
            default: MoveDown(); break;
            }
        });
    }
    buttons->addStretch();
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(pictureLabel);
    pictureColumn->addWidget(picture_, 1);

    auto* editLayout = new QHBoxLayout(editBox);
    editLayout->addWidget(list_, 2);
    editLayout->addLayout(buttons);
    editLayout->addLayout(pictureColumn, 1);

    FinishEditorFrame(this, frame);

    connect(list_, &QListWidget::currentRowChanged, this, &CDialogImg::ShowSelected);
}

void CDialogImg::LoadSlot()
{
    const std::string content = access_.Content(slot_);
    // Text content leaves the list empty and the preview as PrepareSlotPreview set it.
    if (content.starts_with(kRichTextPrefix) || content.starts_with(kGlyphTextPrefix)) return;
    // The preview first shows the stored content as it is; edits later rebuild it from the list.
    preview_->SetContent(content);
    for (const std::string& entry : ImageListEntries(content)) list_->addItem(QString::fromStdString(entry));
}

EditorResult CDialogImg::Result() const
{
    EditorResult result;
    result.form = EditorResult::Form::Pictures;
    for (int i = 0; i < list_->count(); ++i) result.paths.push_back(list_->item(i)->text().toStdString());
    return result;
}

void CDialogImg::RebuildPreview() { preview_->SetContent(ImageListContent(Result().paths)); }

void CDialogImg::ShowSelected()
{
    const QListWidgetItem* item = list_->currentItem();
    // With no current item or an empty path, the view keeps the picture it showed before.
    if (item && !item->text().isEmpty()) picture_->SetPath(item->text());
}

int CDialogImg::SelectedRow() const
{
    // The current row of a list may be one nobody selected (Qt keeps one for
    // the keyboard); only a selected entry is acted on.
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

void CDialogImg::Add()
{
    const QString path = chooser_ ? chooser_(this) : QString();
    // A ";" inside a path would split it into two broken entries when the
    // list is read back, so such a file cannot be listed.
    if (path.isEmpty() || path.contains(QLatin1Char(';'))) return;
    list_->addItem(path);
    RebuildPreview();
    // The sign draws each picture from its top row down: what lies below its
    // rows is cut off, which the preview alone does not make plain.
    const int height = LoadPicture(std::filesystem::path(path.toStdString())).height();
    // Example: a picture 16 pixels high on a 7-row sign is added, and the user is told it will be
    // cut.
    if (height > rules_.rows) access_.Tell(MessageKind::Warning, service::PictureCroppedText(height, rules_.rows));
}

void CDialogImg::Delete()
{
    // With nothing selected, nothing is removed, but the current row still moves and the preview
    // is rebuilt.
    if (const int row = SelectedRow(); row >= 0) delete list_->takeItem(row);
    // The last entry becomes current so the keyboard stays in the list.
    if (list_->count() > 0) list_->setCurrentRow(list_->count() - 1);
    RebuildPreview();
}

void CDialogImg::MoveUp()
{
    const int row = SelectedRow();
    if (row <= 0) return;
    // The entry above is moved below the selected one. Example: A,B,C with C selected: B is taken
    // out, leaving A,C, then inserted at row 2, giving A,C,B, and row 1 (C) becomes current.
    list_->insertItem(row, list_->takeItem(row - 1));
    list_->setCurrentRow(row - 1);
    RebuildPreview();
}

void CDialogImg::MoveDown()
{
    const int row = SelectedRow();
    if (row < 0 || row + 1 >= list_->count()) return;
    // The entry below is moved above the selected one. Example: A,B,C with A selected gives B,A,C,
    // and row 1 (A) is current again.
    list_->insertItem(row, list_->takeItem(row + 1));
    list_->setCurrentRow(row + 1);
    RebuildPreview();
}

void CDialogImg::accept()
{
    // An empty list is recorded before the store, so the caller can read it after a refusal too.
    contentEmpty_ = list_->count() == 0;
    stored_ = access_.Store(slot_, Result());
    if (stored_) QDialog::accept();
}

}  // namespace lumitag::editors
