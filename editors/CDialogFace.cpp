/*
 * A picker dialog around a CFaceWnd grid of symbols loaded from a folder. Each Picked signal goes
 * to Pick, which records the number, inserts it into the target editor at that editor's current
 * font and colour, and hands the editor focus while the picker stays open. Cancel closes it. A
 * press records the offset from the window's corner and a left-button drag moves the window by it.
 */
#include "editors/CDialogFace.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/CEditWnd.h"
#include "editors/CFaceWnd.h"
#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"
#include "ui/EditorControlNumbers.h"

namespace lumitag::editors {

using namespace ui::control;

CDialogFace::CDialogFace(CEditWnd* target, const QString& symbolFolder, QWidget* parent)
    : QDialog(parent), target_(target)
{
    ui::ApplyDialogBackground(this);
    faces_ = new CFaceWnd(this);
    ui::SetControlId(faces_, kSymbolFaces);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ui::SetControlId(ok, kEditorOk);
    ok->hide();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ui::SetControlId(cancel, kEditorCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(faces_, 1);
    layout->addLayout(buttons);

    faces_->LoadSymbols(symbolFolder);
    connect(faces_, &CFaceWnd::Picked, this, &CDialogFace::Pick);
    faces_->setFocus();
    ui::ApplyDialogTexts(this, kSymbolPickerDialog);
}

void CDialogFace::Pick(int number)
{
    // Only the low 16 bits are kept. Example: 0x12345 becomes 0x2345. The number is recorded even
    // without a target.
    picked_ = number & 0xFFFF;
    if (!target_) return;
    target_->InsertChar(static_cast<std::uint32_t>(picked_));
    target_->setFocus();
}

void CDialogFace::mousePressEvent(QMouseEvent* event)
{
    // The offset from the frame's top-left corner keeps the window from jumping to the cursor when
    // a drag starts.
    dragFrom_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CDialogFace::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragFrom_);
}

}  // namespace lumitag::editors
