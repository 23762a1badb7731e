#pragma once
// The main window: ten slot rows with live previews, the model, device and
// RS-485 selectors, the commands, the sign ID list, the progress bar and the
// status bar. It shows the session's state and calls the core; jobs run on
// the send worker's thread and report back through queued signals.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CWaitDlg.h"
#include "app/DialogHooks.h"
#include "link/HidMonitor.h"
#include "service/Devices.h"
#include "service/ProgramCommands.h"
#include "service/Sending.h"
#include "service/Session.h"
#include "service/SignIds.h"
#include "service/SlotEditing.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QFileSystemWatcher;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSocketNotifier;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumitag::ui {
class SignPreview;
}

namespace lumitag::app {

class PreviewPlayback;
class WorkerEvents;

struct WindowOptions {
    // Watch udev for signs coming and going (tests drive OnDeviceEvent).
    bool watchDevices = true;
    // Ask before File -> Exit closes the window.
    bool askOnExit = true;
    // Come back where the window was last closed (the settings keep it).
    bool rememberPlacement = false;
};

class CLumitagv11Dlg : public QMainWindow {
    Q_OBJECT
public:
    CLumitagv11Dlg(service::Session& session, DialogHooks hooks, WindowOptions options = {}, QWidget* parent = nullptr);
    ~CLumitagv11Dlg() override;
    void SetDialogHooks(DialogHooks hooks) { hooks_ = std::move(hooks); }

    // Timers of the window, by the number the program has always used.
    enum Timer { kTimerEnableSend = 1, kTimerProgress = 2, kTimerClock = 3, kTimerFillIds = 10,
                 kTimerSaveIds = 11, kTimerFirstDevice = 999 };
    QTimer& TimerFor(int id);
    // What the timer does when it fires.
    void OnTimer(int id);

    // Commands (menus and buttons call these).
    void Send();
    void WriteToFile();
    void CheckTime();
    void Scan();
    void GroupSend();
    void RunImageEditor();
    // Starts a group job over `signIds`, the send data built by GroupSend.
    void StartGroupJob(std::vector<int> signIds, GroupMode mode);
    void ChooseModel(const QString& model);
    void ChooseDevice(int position);
    // The device box's entry chosen again: opens it when it is not current.
    void RetryDevice(int position);
    void SetMode485(bool on);
    void ChooseLanguage(int index);
    void ApplyLanguage(int index);
    void ChooseRowMenuItem(int slot, bool editMenu, int command);
    void EditFromPreview(int slot);
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    // Opens `project` as File > Open does with the file chosen (also a
    // recent project, a dropped file and the command line's FILE.led).
    // False, after the message, when it could not be opened.
    bool OpenProject(const std::filesystem::path& project);
    // The project last opened or saved for the current ID; empty when none.
    std::filesystem::path CurrentProject();
    // The user guide: the README's sections for users, in a window of its own.
    void ShowHelp();
    void FileExit();
    void About();

    // Device arrival and removal, as the udev monitor reports them.
    void OnDeviceEvent(const HidEvent& event);

    // The ID list.
    void FillIdList();
    void SelectIdItem(QTreeWidgetItem* item);
    void ToggleIdCheck(QTreeWidgetItem* item);
    void CopyProgram(int id);
    void PasteProgram(int id);
    void AddIds();
    void ModifyId();
    void DeleteId();

    // Rows.
    void ApplyModelToRows();
    void RefreshRows();
    void RefreshPreviews();

    // Following the files another process changes: the current work file,
    // "WorkData/IDLIST.id" and "WorkData/System.set". A burst of changes is
    // taken in once, this long after the last one.
    static constexpr int kFollowDelayMs = 150;
    // Takes in what changed on disk since the last look (the watcher calls it
    // after the delay; tests may call it directly).
    void FollowFiles();

    // State, for the status display and tests.
    bool Idle() const { return idle_; }
    QString StatusText(int pane) const;
    ui::SignPreview* Preview(int slot) const;
    // The previews playing their effects: the View menu's and toolbar's toggle.
    PreviewPlayback* Playback() const { return playback_; }
    QAction* PlayAction() const { return playAction_; }
    QTreeWidget* IdTree() const { return idTree_; }
    CWaitDlg* WaitDialog() const { return waitDialog_; }
    QAction* Action(int command) const;
    QMenu* LanguageMenu() const { return languageMenu_; }
    QMenu* RowMenu(int slot, bool editMenu) const;
    const service::MultiIdSend& Series() const { return series_; }
    // Ends an RS-485 series after the ID being sent (the progress dialog's OK).
    void StopSeries() { series_.Stop(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        ui::SignPreview* preview = nullptr;
        QToolButton* edit = nullptr;
        QToolButton* effect = nullptr;
        QMenu* editMenu = nullptr;
        QMenu* effectMenu = nullptr;
        QComboBox* speed = nullptr;
        QComboBox* time = nullptr;
        QCheckBox* blink = nullptr;
        QCheckBox* marquee = nullptr;
        QCheckBox* send = nullptr;
        QCheckBox* arabic = nullptr;
        std::vector<QWidget*> widgets;  // every control of the row
    };

    // Construction.
    void BuildMenus();
    void AddShortcuts();
    void RestorePlacement();
    void StorePlacement();
    // The project files: the title, the recent list.
    void SaveProjectTo(const std::filesystem::path& path);
    void RememberProject(const std::filesystem::path& path);
    void UpdateTitle();
    void FillRecentMenu();
    // Dropped files: a project opens, pictures make the row under `at` an image row.
    bool AcceptsDrop(const QMimeData* data, const QPoint& at) const;
    int RowAt(const QPoint& at) const;
    QWidget* BuildTopBar();
    QWidget* BuildIdPanel();
    QWidget* BuildRows();
    QWidget* BuildBottomBar();
    void BuildStatusBar();
    void ConnectWorker();
    void Initialise();
    void StartWatchingDevices();
    void FillDeviceSelector();
    // Follows an arrival or removal the link has applied.
    void ShowDeviceChange(DeviceChange change);
    void FillModelSelector();
    void FillRowMenus();
    void RelabelMenus();
    // Relabels everything for language `index`, its pack already current.
    void Relabel(int index);
    void UpdateRowEnabling(int slot);
    void UpdateLayoutFlag(int slot);
    // One row control's change, stored through the slot editor (which keeps
    // the other slots as the file has them).
    void ChangeRow(int slot, const service::SlotParams& change);
    // A change of one field, the others left as they are.
    template <class T>
    static service::SlotParams RowChange(std::optional<T> service::SlotParams::*field, T value)
    {
        service::SlotParams change;
        change.*field = value;
        return change;
    }
    // Writes the ID list's pending ticks (one second after the last click).
    void SaveIdTicks();
    // File following.
    struct FileStamp {
        bool exists = false;
        unsigned long long inode = 0;
        long long size = 0;
        long long modified = 0;  // nanoseconds
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const std::filesystem::path& path);
    void StartFollowingFiles();
    // Watches the files again: an atomic rename replaces the file the
    // watcher was following, and a new work file comes with a new ID.
    void RearmWatcher();
    void FollowWorkFile();
    void FollowIdList();
    void FollowSettings();
    std::filesystem::path CurrentWorkFile();
    std::filesystem::path IdListPath() const;
    std::filesystem::path SettingsPath() const;
    void ShowConnection(bool connected);
    void UpdateCommandStates();
    void SetStatus(int pane, const QString& text);

    // Jobs.
    // Shows a failed service call as the program's box; true when it worked.
    bool Check(const service::Status& status, const char* caption);
    void JobStarted();
    void UpdateSeriesText();
    void OnProgress(int percent, int code, bool done);
    void OnScanProgress(int percent, bool end);
    void OnGroupResult(int succeeded, int count);
    void OnScanFinished();
    void OnSendFinished();
    // The last event of every job: the boxes it left to show, or the close
    // that waited for it.
    void OnJobEnded(int result, const QString& writeError);
    void FinishJob(int percent, bool succeeded);
    void ClearJobStatus();
    void ReloadCurrentProgram();

    service::Session& session_;
    service::Sending sending_;
    service::MultiIdSend series_;
    service::Devices devices_;
    service::ProgramCommands commands_;
    service::SignIdRegistry idRegistry_;
    DialogHooks hooks_;
    WindowOptions options_;
    WorkerEvents* events_;
    std::array<Row, kSlotCount> rows_;
    std::map<int, QTimer*> timers_;
    std::map<int, QAction*> actions_;
    QMenu* languageMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QPointer<QWidget> helpWindow_;
    std::filesystem::path project_;  // last opened or saved
    int projectId_ = -1;             // the ID whose program it is
    std::vector<QMenu*> topMenus_;
    // Playing previews: built last, started as the settings remember.
    void BuildPlayback();
    void SetPreviewsPlaying(bool on);
    PreviewPlayback* playback_ = nullptr;
    QAction* playAction_ = nullptr;
    QComboBox* modelSelector_ = nullptr;
    QComboBox* deviceSelector_ = nullptr;
    QLabel* connection_ = nullptr;
    QCheckBox* mode485_ = nullptr;
    QPushButton* checkTime_ = nullptr;
    QPushButton* sendButton_ = nullptr;
    QPushButton* scanButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTreeWidget* idTree_ = nullptr;
    std::array<QLabel*, 4> panes_{};
    QPointer<CWaitDlg> waitDialog_;
    QSocketNotifier* deviceNotifier_ = nullptr;
    QFileSystemWatcher* fileWatcher_ = nullptr;
    QTimer* followTimer_ = nullptr;
    FileStamp workFileStamp_, idListStamp_, settingsStamp_;
    std::filesystem::path watchedWorkFile_;
    std::string shownModel_;
    int shownId_ = -1;

    bool idle_ = true;
    int progressTarget_ = 0;
    bool idListReady_ = false;
    bool hasClock_ = false;
    bool busModel_ = false;
    bool fileSend_ = false;  // the running job writes a file
    QString fileSendPath_;   // where it writes
    bool clockWritten_ = false;  // the last Check time wrote its frames
    int lastJobCode_ = 0;
    // Shown when the job has ended, after the write error: the result box and
    // the group result box.
    std::string pendingResultText_;
    std::string pendingGroupText_;
    bool closing_ = false;  // closed while a job ran: closes at its end
    bool ownJob_ = false;   // the running job was started here (or by its Group Send dialog)
    int contextTarget_ = 0;
};

}  // namespace lumitag::app
