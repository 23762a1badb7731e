/*
 * Builds the modal About box: an icon beside a column of title, version and build date, with one
 * OK button that accepts the dialog. The version and date lines are pack texts whose placeholder
 * is filled by arg(). ApplyDialogTexts runs last, after every label, the button and its control id
 * exist.
 */
#include "app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Art.h"
#include "ui/ControlNumbers.h"
#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"
#include "ui/PackTexts.h"

#ifndef LUMITAG_VERSION
// Fallback for a build that defines no version macro, so this file still compiles and the version
// line still has a value to show.
#define LUMITAG_VERSION "0.0.0"
#endif

namespace lumitag::app {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Lumitag"));
    ui::ApplyDialogBackground(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(ui::ArtPixmap(QStringLiteral("lumitag"), QSize(48, 48)));
    auto* title = new QLabel(QStringLiteral("<b>Lumitag</b>"), this);
    auto* version = new QLabel(ui::PackText("MSG_ABOUT_VERSION").arg(QStringLiteral(LUMITAG_VERSION)), this);
    // __DATE__ is the date this file was compiled, so it changes only when this file is rebuilt.
    auto* date = new QLabel(ui::PackText("MSG_ABOUT_BUILT").arg(QStringLiteral(__DATE__)), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The id lets the OK button be found and relabelled like the program's other controls.
    ui::SetControlId(buttons->button(QDialogButtonBox::Ok), ui::control::kAboutOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addWidget(date);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    ui::ApplyDialogTexts(this, ui::control::kAboutDialog);
}

}  // namespace lumitag::app
