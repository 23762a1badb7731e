// Commands of the main window and the jobs they start: send (to a sign, to
// a file, to a series of IDs), clock, scan, group send, model, device and
// RS-485 choice, device arrival and removal, and the job follow-up.

#include <QCheckBox>
#include <QGuiApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QAction>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "app/CWaitDlg.h"
#include "app/CLumitagv11Dlg.h"
#include "ui/SignPreview.h"
#include "l10n/InlineTexts.h"
#include "l10n/Language.h"
#include "model/DeviceCatalogue.h"
#include "model/ProgramFolder.h"
#include "model/WorkFiles.h"
#include "render/SlotImageBuilder.h"
#include "link/WordLimit.h"
#include "service/JobTexts.h"
#include "ui/Art.h"
#include "ui/PackTexts.h"
#include "ui/ControlNumbers.h"
#include "ui/MessageBoxReporter.h"

namespace lumitag::app {

using enum ui::control::MainWindow;

namespace {

std::string Pick(const InlineTable& table) { return std::string(PickText(table, CurrentLanguage())); }

std::string Format(std::string_view format, int number)
{
    std::string text(format);
    const auto at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

}  // namespace

// ---- Send ----

bool CLumitagv11Dlg::Check(const service::Status& status, const char* caption)
{
    if (status.ok()) return true;
    switch (status.code()) {
    case service::ErrorCode::WordLimitDeclined:
    case service::ErrorCode::PictureDeclined:
        break;  // the user said no: nothing to tell
    case service::ErrorCode::NothingSelected:
        ui::ShowBox(session_.reporter(), ui::BoxIcon::Warning, std::string(fixed_texts::kWarning), status.message());
        break;
    case service::ErrorCode::NoDevice:
        // Why no sign is there and how to fix it, as the command line says it.
        ui::ShowBox(session_.reporter(), ui::BoxIcon::Warning, "", status.message());
        break;
    default:
        ui::ShowBox(session_.reporter(), ui::BoxIcon::Warning, caption, status.message());
        break;
    }
    return false;
}

void CLumitagv11Dlg::Send()
{
    if (!idle_) return;
    // Told before anything is built or asked: without a sign nothing is sent.
    if (!Check(sending_.SignReady(), "")) return;
    fileSend_ = false;
    if (!mode485_->isChecked()) {
        auto data = sending_.Prepare(service::SendTarget::Device);
        if (!Check(data.status(), "") || !Check(sending_.StartSend(*data), "")) return;
        JobStarted();
        return;
    }
    // The series loads each ID's program in turn: the rows follow it.
    const service::Status started = series_.Start();
    if (!series_.Running()) {
        Check(started, "");
        ReloadCurrentProgram();
        return;
    }
    JobStarted();
    if (!waitDialog_) {
        waitDialog_ = new CWaitDlg(this);
        connect(waitDialog_, &CWaitDlg::stopRequested, this, [this] { StopSeries(); });
    }
    waitDialog_->show();
    waitDialog_->SetRange(series_.Count());
    waitDialog_->SetPosition(0);
    UpdateSeriesText();
    RefreshPreviews();
    RefreshRows();
}

void CLumitagv11Dlg::UpdateSeriesText()
{
    if (waitDialog_ && series_.Running()) waitDialog_->SetText(QString::fromStdString(series_.ProgressText()));
}

void CLumitagv11Dlg::ClearJobStatus()
{
    SetStatus(2, QString());
    SetStatus(3, QString());
    progress_->setValue(0);
}

void CLumitagv11Dlg::JobStarted()
{
    ClearJobStatus();  // the last job's result stays shown until now
    idle_ = false;
    ownJob_ = true;
    progressTarget_ = 0;
    UpdateCommandStates();
    TimerFor(kTimerProgress).start();
}

void CLumitagv11Dlg::WriteToFile()
{
    if (!idle_ || !hooks_.chooseOutputFile) return;
    const auto chosen = hooks_.chooseOutputFile();
    if (!chosen) return;
    const std::filesystem::path path = chosen->toStdString();
    {
        // The file must be writable before anything is built; the job's bytes
        // replace it whole once it has ended.
        std::ofstream probe(path, std::ios::binary | std::ios::app);
        if (!probe) {
            const int error = errno;
            std::string text = Format(fixed_texts::kWriteProtectedFormat, error);
            const auto at = text.find("%s");
            if (at != std::string::npos) text.replace(at, 2, path.string());
            ui::ShowBox(session_.reporter(), ui::BoxIcon::Warning, std::string(fixed_texts::kCannotWrite), text);
            return;
        }
    }
    auto data = sending_.Prepare(service::SendTarget::File);
    if (!Check(data.status(), "") ||
        !Check(sending_.StartSendToFile(*data, path), fixed_texts::kCannotWrite.data()))
        return;
    fileSend_ = true;
    fileSendPath_ = *chosen;
    JobStarted();
}

// ---- Clock, scan, group send, picture editor ----

void CLumitagv11Dlg::CheckTime()
{
    // The result follows what this write did, not the worker's frame flag,
    // which the last job (a file one clears it) may have left behind.
    clockWritten_ = Check(sending_.SendClock(), fixed_texts::kError.data());
    if (clockWritten_) TimerFor(kTimerClock).start();
}

void CLumitagv11Dlg::Scan()
{
    if (!idle_) return;
    if (!Check(sending_.StartScan(), "")) return;
    JobStarted();
}

void CLumitagv11Dlg::GroupSend()
{
    if (!idle_ || !busModel_) return;
    // The dialog prepares the program itself when one of its sends is pressed.
    (void)commands_.SaveParams();
    // A job the dialog starts is followed like any other while the dialog
    // stays open: progress in the panes, Send and Scan held until it ends.
    if (hooks_.openGroupSend) hooks_.openGroupSend([this] {
        fileSend_ = false;
        JobStarted();
    });
}

void CLumitagv11Dlg::StartGroupJob(std::vector<int> signIds, GroupMode mode)
{
    if (!idle_) return;
    fileSend_ = false;
    std::optional<service::PreparedSend> data;
    if (mode == GroupMode::Send) {
        auto prepared = sending_.PrepareForGroup();
        if (!Check(prepared.status(), "")) return;
        data = std::move(*prepared);
    }
    if (!Check(sending_.StartGroupJob(signIds, mode, data ? &*data : nullptr), "")) return;
    JobStarted();
}

void CLumitagv11Dlg::RunImageEditor()
{
    const QString folder = QString::fromStdString(session_.ProgramFolder().string());
    const QString program = QString::fromStdString((session_.ToolsFolder() / "imagedit").string());
    // The editor draws for this folder's model, not the one it would find itself.
    QStringList arguments{QStringLiteral("--home"), folder};
    if (const DeviceModel* model = session_.Model())
        arguments << QStringLiteral("--model") << QString::fromStdString(std::string(model->name));
    if (!hooks_.startDetached || !hooks_.startDetached(program, arguments, folder))
        ui::ShowBox(session_.reporter(), ui::BoxIcon::None, std::string(fixed_texts::kError),
                std::string(fixed_texts::kCannotRunImageEditor));
}

// ---- Model, device, RS-485 ----

void CLumitagv11Dlg::ChooseModel(const QString& model)
{
    const auto change = commands_.SetModel(model.toStdString());
    if (!change.ok() && change.code() == service::ErrorCode::ModelChangeDeclined) {
        FillModelSelector();  // back to the stored model; the program is as it was
        return;
    }
    if (!change.ok()) {
        Check(change.status(), fixed_texts::kError.data());
        if (change.code() != service::ErrorCode::FileWrite) return;
    } else if (*change == ProgramFiles::ModelChange::Unchanged) {
        return;
    }
    ApplyModelToRows();
    RefreshPreviews();
    RefreshRows();
}

void CLumitagv11Dlg::FillDeviceSelector()
{
    const QSignalBlocker block(deviceSelector_);
    deviceSelector_->clear();
    const auto devices = session_.Link().Devices();
    for (std::size_t i = 0; i < devices.size(); ++i)
        deviceSelector_->addItem(QString::fromUtf8(service::kDeviceEntryText.data(),
                                                   static_cast<qsizetype>(service::kDeviceEntryText.size())));
    deviceSelector_->setCurrentIndex(devices.empty() ? -1 : std::max(0, devices_.CurrentIndex()));
}

void CLumitagv11Dlg::ChooseDevice(int position)
{
    ShowConnection(devices_.OpenIndex(position).ok());
}

void CLumitagv11Dlg::RetryDevice(int position)
{
    // Choosing the entry that failed to open tries it again (after the user
    // has fixed the permission or plugged the sign in again).
    if (devices_.CurrentIndex() != position) ChooseDevice(position);
}

void CLumitagv11Dlg::ShowConnection(bool connected)
{
    const int side = fontMetrics().height() + 4;
    connection_->setPixmap(ui::ArtPixmap(connected ? QStringLiteral("connected") : QStringLiteral("disconnected"),
                                     QSize(side * 2, side)));
    connection_->setToolTip(QString::fromStdString(service::ConnectionStateText(session_.Link())));
}

void CLumitagv11Dlg::SetMode485(bool on) { Check(session_.SetMode485(on), fixed_texts::kError.data()); }

void CLumitagv11Dlg::OnDeviceEvent(const HidEvent& event) { ShowDeviceChange(devices_.Apply(event).change); }

void CLumitagv11Dlg::ShowDeviceChange(DeviceChange change)
{
    switch (change) {
    case DeviceChange::Ignored: return;
    case DeviceChange::OpenedNewest: {
        // The new sign is current; the selector keeps its selection.
        const QSignalBlocker block(deviceSelector_);
        deviceSelector_->addItem(QStringLiteral("Lumitag"));
        break;
    }
    default: FillDeviceSelector(); break;
    }
    ShowConnection(session_.Link().IsConnected());
}

// ---- Job follow-up ----

void CLumitagv11Dlg::UpdateCommandStates()
{
    // No job may start while one runs: Send, Scan and Group Send wait for it.
    sendButton_->setEnabled(idle_ && !TimerFor(kTimerEnableSend).isActive());
    scanButton_->setEnabled(idle_ && !TimerFor(kTimerEnableSend).isActive());
    Action(kMainToolSend)->setEnabled(idle_);
    Action(kMainToolGroupSend)->setEnabled(idle_ && busModel_);
}

void CLumitagv11Dlg::OnProgress(int percent, int code, bool done)
{
    progressTarget_ = percent;
    if (!done) return;
    lastJobCode_ = code;
    // A job that failed never reads "OK!" nor "100%": the pane shows what went wrong.
    const std::string error = service::JobResultText(static_cast<JobResult>(code));
    FinishJob(percent, error.empty());
    SetStatus(2, error.empty() ? QString::fromStdString(std::string(fixed_texts::kOk)) : QString::fromStdString(error));
    pendingResultText_ = error;
}

void CLumitagv11Dlg::OnScanProgress(int percent, bool end)
{
    progressTarget_ = percent;
    progress_->setValue(std::clamp(percent, 0, 100));
    if (!end) return;
    FinishJob(percent, true);
    SetStatus(2, QString::fromStdString(std::string(fixed_texts::kOk)));
}

void CLumitagv11Dlg::FinishJob(int percent, bool succeeded)
{
    TimerFor(kTimerProgress).stop();
    progress_->setValue(std::clamp(percent, 0, 100));
    SetStatus(3, succeeded ? QString::fromStdString(std::string(fixed_texts::kHundredPercent)) : QString());
    idle_ = true;
    TimerFor(kTimerEnableSend).start();
    progressTarget_ = 0;
    UpdateCommandStates();
}

void CLumitagv11Dlg::OnGroupResult(int succeeded, int count)
{
    pendingGroupText_ = Format(fixed_texts::kSendFailedFormat, count - succeeded);
}

void CLumitagv11Dlg::OnJobEnded(int /*result*/, const QString& writeError)
{
    const std::string resultText = std::exchange(pendingResultText_, {});
    const std::string groupText = std::exchange(pendingGroupText_, {});
    if (closing_) {
        // The user has closed the window: no box holds the program open.
        // Hidden while the job ended, it no longer counts as the last window
        // Qt would quit on, so closing it ends the program here, as closing
        // the main window always does.
        if (!session_.JobRunning() && !series_.Running() && close() && QGuiApplication::quitOnLastWindowClosed())
            QCoreApplication::quit();
        return;
    }
    // A job another window started (the programming station) is told of
    // there; a second box here would report the same failure twice.
    if (!std::exchange(ownJob_, false)) return;
    // The user hears of a failed write once per job, now that it is over
    // (the worker never waits for a box), then of the job's result.
    if (!writeError.isEmpty())
        ui::ShowBox(session_.reporter(), ui::BoxIcon::Error, "", service::WriteErrorText(writeError.toStdString()));
    if (!resultText.empty()) ui::ShowBox(session_.reporter(), ui::BoxIcon::None, std::string(fixed_texts::kError), resultText);
    if (!groupText.empty()) ui::ShowBox(session_.reporter(), ui::BoxIcon::Error, ui::kProductCaption, groupText);
}

void CLumitagv11Dlg::OnScanFinished()
{
    FillIdList();
}

void CLumitagv11Dlg::OnSendFinished()
{
    if (fileSend_) {
        fileSend_ = false;
        const auto written = sending_.FinishFileSend(static_cast<JobResult>(lastJobCode_));
        if (written.ok()) {
            SetStatus(2, ui::PackText("MSG_BYTES_WRITTEN").arg(*written).arg(fileSendPath_));
        } else if (!closing_) {
            SetStatus(2, QString::fromStdString(written.message()));
            SetStatus(3, QString());
            ui::ShowBox(session_.reporter(), ui::BoxIcon::Warning, std::string(fixed_texts::kCannotWrite), written.message());
        }
    }
    if (series_.Running()) {
        const auto next = series_.OnSendFinished();
        if (waitDialog_) waitDialog_->SetPosition(series_.Position());
        if (next.ok() && *next) {
            JobStarted();
            UpdateSeriesText();
            RefreshPreviews();
            RefreshRows();
            return;
        }
        if (!next.ok()) Check(next.status(), "");
        if (waitDialog_) waitDialog_->close();
    } else {
        session_.Worker().SetSignId(session_.CurrentId());
        (void)commands_.ReloadCurrent();
    }
    ReloadCurrentProgram();
}

void CLumitagv11Dlg::ReloadCurrentProgram()
{
    // After every send the rows show the current ID's program from its file.
    RefreshPreviews();
    RefreshRows();
}

void CLumitagv11Dlg::OnTimer(int id)
{
    TimerFor(id).stop();
    switch (id) {
    case kTimerEnableSend:
        // Send and Scan are back; the result stays until the next job.
        UpdateCommandStates();
        break;
    case kTimerProgress: {
        TimerFor(id).start();
        const int position = progress_->value();
        if (position < progressTarget_) {
            progress_->setValue(position + (progressTarget_ - position) / 4);
            SetStatus(3, QStringLiteral("%1%").arg(progress_->value()));
        }
        break;
    }
    case kTimerClock:
        if (clockWritten_)
            ui::ShowBox(session_.reporter(), ui::BoxIcon::None, "", Pick(kClockSetOk));
        else
            ui::ShowBox(session_.reporter(), ui::BoxIcon::Error, std::string(fixed_texts::kError),
                    std::string(fixed_texts::kCheckTimeError));
        break;
    case kTimerFillIds: FillIdList(); break;
    case kTimerSaveIds: SaveIdTicks(); break;
    case kTimerFirstDevice: ChooseDevice(0); break;
    default: break;
    }
}

}  // namespace lumitag::app
