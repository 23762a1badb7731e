#pragma once
// Tools > Programming station: a list of badges programmed one after another
// as each sign is plugged in. The window shows the list with each badge's
// state, what to do next in large letters, the selected badge exactly as
// the sign will show it, the progress and the counts; the station service
// does the work.
//
// Hotplug: while the window is open it follows the signs itself (its own
// udev monitor), because a sign must not be opened in place of the one
// being programmed; the events it applied are passed on by deviceChanged()
// so the main window's device selector stays true.

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

#include "link/HidMonitor.h"
#include "service/Station.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSocketNotifier;
class QTableWidget;

namespace lumitag::app {

class WorkerEvents;

class StationWindow : public QDialog {
    Q_OBJECT
public:
    explicit StationWindow(service::Session& session, QWidget* parent = nullptr);
    ~StationWindow() override;

    // The list chooser and the result log's file chooser (tests replace
    // them); nothing when cancelled.
    std::function<std::optional<QString>()> chooseList;
    std::function<std::optional<QString>()> chooseLog;

    // Opens a list of badges on the current program as the template.
    void OpenList(const QString& path);
    // A sign plugged in or pulled out.
    void FeedDeviceEvent(const HidEvent& event);
    // Follows the udev monitor; false when there is none.
    bool StartWatchingDevices();
    const service::Station& Station() const { return station_; }
    QSize sizeHint() const override;

signals:
    // A device change the window applied to the link (a DeviceChange).
    void deviceChanged(int change);

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    void Relabel();
    void Refresh();
    void RefreshRow(int entry);
    void ShowPreview();
    void ShowResult(const service::Status& status);
    void PassOnDeviceChanges();
    void OnJobEnded(int result, const QString& writeError);
    void SendNow();
    void SkipSelected();
    void RetrySelected();
    void ExportLog();
    void ChooseList();
    void SelectEntry(int entry);
    int SelectedEntry() const;
    QString StateText(int entry) const;

    service::Session& session_;
    service::Station station_;
    WorkerEvents* events_ = nullptr;
    std::unique_ptr<HidMonitor> monitor_;
    QSocketNotifier* notifier_ = nullptr;
    QString listPath_;
    QString lastError_;
    QPushButton* openButton_ = nullptr;
    QLabel* listLabel_ = nullptr;
    QLabel* guidance_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* previewTitle_ = nullptr;
    QLabel* preview_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* counts_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* sendButton_ = nullptr;
    QPushButton* skipButton_ = nullptr;
    QPushButton* retryButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
};

}  // namespace lumitag::app
