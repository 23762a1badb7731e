/*
 * Builds the ID tool, which sends either an ID read request or an ID change through the services,
 * and only while a device is open. Each action disables all four controls, and a single-shot timer
 * later shows the action's closing message and enables them again. Because the controls stay
 * disabled, a running timer cannot be restarted by a second press. A Set that the rules or the
 * services refuse never starts its timer.
 */
#include "ids/CDialogIDSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ids/IdList.h"
#include "ids/IdServices.h"
#include "service/IdEditing.h"
#include "ui/ControlNumbers.h"
#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"

namespace lumitag::ids {

using enum ui::control::IdToolDialog;

CDialogIDSet::CDialogIDSet(IdServices& services, QWidget* parent) : QDialog(parent), services_(services)
{
    setWindowTitle(QStringLiteral("ID modify "));
    auto* oldLabel = new QLabel(QStringLiteral("Old ID"), this);
    ui::SetControlId(oldLabel, kIdToolOldIdLabel);
    auto* newLabel = new QLabel(QStringLiteral("New ID"), this);
    ui::SetControlId(newLabel, kIdToolNewIdLabel);
    oldId_ = MakeIdList(kIdToolOldId, this);
    newId_ = MakeIdList(kIdToolNewId, this);
    read_ = new QPushButton(QStringLiteral("Read"), this);
    ui::SetControlId(read_, kIdToolRead);
    set_ = new QPushButton(QStringLiteral("Set"), this);
    ui::SetControlId(set_, kIdToolSet);

    auto* grid = new QGridLayout(this);
    grid->addWidget(oldLabel, 0, 0);
    grid->addWidget(oldId_, 0, 1);
    grid->addWidget(read_, 0, 2);
    grid->addWidget(newLabel, 1, 0);
    grid->addWidget(newId_, 1, 1);
    grid->addWidget(set_, 1, 2);
    grid->setColumnStretch(1, 1);
    oldId_->setMinimumWidth(fontMetrics().averageCharWidth() * 10);

    // With names and the dialog as parent, the timers can be found by findChild.
    readTimer_.setObjectName(QStringLiteral("readTimer"));
    // Single-shot timers show one message for each press.
    readTimer_.setSingleShot(true);
    readTimer_.setInterval(kReadWaitMs);
    setTimer_.setObjectName(QStringLiteral("setTimer"));
    setTimer_.setSingleShot(true);
    setTimer_.setInterval(kSetWaitMs);
    readTimer_.setParent(this);
    setTimer_.setParent(this);

    ui::ApplyDialogBackground(this);
    ui::ApplyDialogTexts(this, kIdToolDialog, ui::Tooltips::FromTexts);

    connect(read_, &QPushButton::clicked, this, &CDialogIDSet::OnRead);
    connect(set_, &QPushButton::clicked, this, &CDialogIDSet::OnSet);
    connect(&readTimer_, &QTimer::timeout, this, &CDialogIDSet::OnReadTimer);
    connect(&setTimer_, &QTimer::timeout, this, &CDialogIDSet::OnSetTimer);
}

void CDialogIDSet::SetControlsEnabled(bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(oldId_), static_cast<QWidget*>(newId_),
                             static_cast<QWidget*>(read_), static_cast<QWidget*>(set_)})
        control->setEnabled(enabled);
}

void CDialogIDSet::OnRead()
{
    // With no device open, Read does nothing and shows no message.
    if (!services_.DeviceOpen()) return;
    SetControlsEnabled(false);
    services_.RequestIdRead();
    readTimer_.start();
}

void CDialogIDSet::OnReadTimer()
{
    // No answer from a sign is ever received, so every read ends here.
    services_.Messages().Message(MessageKind::Info, std::string(service::kReadFailedText));
    SetControlsEnabled(true);
}

void CDialogIDSet::OnSet()
{
    if (!services_.DeviceOpen()) return;
    // ReadIdChange parses both typed texts; an invalid pair shows the range message and leaves the
    // controls enabled.
    const auto request = service::ReadIdChange(oldId_->currentText().toStdString(), newId_->currentText().toStdString());
    if (!request.valid) {
        services_.Messages().Message(MessageKind::Info, std::string(service::kToolIdRangeText));
        return;
    }
    SetControlsEnabled(false);
    // The controls are disabled before ChangeId so that nothing can be pressed while the frame is
    // written.
    if (!services_.ChangeId(request.oldId, request.newId)) {
        // The services have shown why; "Success!" would tell the opposite.
        SetControlsEnabled(true);
        return;
    }
    // The success message comes only after kSetWaitMs (350 ms), never straight after the write.
    setTimer_.start();
}

void CDialogIDSet::OnSetTimer()
{
    services_.Messages().Message(MessageKind::Info, std::string(service::kSuccessText));
    SetControlsEnabled(true);
}

}  // namespace lumitag::ids
