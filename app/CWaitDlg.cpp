/*
 * Builds the modeless RS-485 series window: a text label, a bar counted in IDs and an OK button,
 * each tagged with its control number so the dialog texts can be applied to it. The setters only
 * forward to the label and the bar. OK emits stopRequested and then closes the window, and
 * WA_DeleteOnClose deletes it.
 */
#include "app/CWaitDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ControlNumbers.h"
#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"

namespace lumitag::app {

using enum ui::control::WaitDialog;

CWaitDlg::CWaitDlg(QWidget* parent) : QDialog(parent)
{
    // Closing deletes the dialog, so holders keep it in a QPointer, as the main window's
    // waitDialog_ does, which goes null after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("請稍等……"));
    ui::ApplyDialogBackground(this);
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(QStringLiteral("正在准备中……"), this);
    ui::SetControlId(text_, kWaitText);
    bar_ = new QProgressBar(this);
    ui::SetControlId(bar_, kWaitProgress);
    bar_->setTextVisible(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ui::SetControlId(ok, kWaitOk);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);  // kept for the packs, never shown
    ui::SetControlId(cancel, kWaitCancel);
    cancel->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    // About forty average characters wide, so the text has room.
    setMinimumWidth(text_->fontMetrics().averageCharWidth() * 40);
    connect(ok, &QPushButton::clicked, this, [this] {
        // stopRequested goes out before the window closes and is deleted.
        emit stopRequested();
        close();
    });
    // This runs last, once every control carries its control number.
    ui::ApplyDialogTexts(this, kWaitDialog);
    // The dialog is centred on the parent. Without a parent it stays where Qt places it.
    if (parent) move(parent->geometry().center() - rect().center());
}

// A count of 3 gives a bar from 0 to 3, one step for each ID.
void CWaitDlg::SetRange(int count) { bar_->setRange(0, count); }
void CWaitDlg::SetPosition(int position) { bar_->setValue(position); }
void CWaitDlg::SetText(const QString& text) { text_->setText(text); }
QString CWaitDlg::Text() const { return text_->text(); }
int CWaitDlg::Position() const { return bar_->value(); }

}  // namespace lumitag::app
