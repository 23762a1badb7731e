// Following the files another process changes while the window is open (the
// command line, a second window): the current work file, the ID list and the
// settings. The window shows what is on disk, so an edit made here is stored
// on top of the other change instead of putting back what the window showed.

#include <sys/stat.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <set>

#include "app/CLumitagv11Dlg.h"
#include "l10n/InlineTexts.h"

namespace lumitag::app {

namespace {

QStringList Strings(const std::set<std::filesystem::path>& paths)
{
    QStringList list;
    for (const auto& path : paths) list << QString::fromStdString(path.string());
    return list;
}

bool SameRegistry(const IdRegistry& a, const IdRegistry& b)
{
    return a.records == b.records && a.groupNames == b.groupNames && a.groupChecks == b.groupChecks;
}

}  // namespace

CLumitagv11Dlg::FileStamp CLumitagv11Dlg::StampOf(const std::filesystem::path& path)
{
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return {};
    // An atomic save is a new file under the old name: the inode tells it
    // even when size and time happen to match.
    return {true, static_cast<unsigned long long>(info.st_ino), static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

std::filesystem::path CLumitagv11Dlg::CurrentWorkFile() { return session_.Program().ProjectPath(); }

std::filesystem::path CLumitagv11Dlg::IdListPath() const { return session_.Ids().Path(); }

std::filesystem::path CLumitagv11Dlg::SettingsPath() const { return session_.Settings().Path(); }

void CLumitagv11Dlg::StartFollowingFiles()
{
    fileWatcher_ = new QFileSystemWatcher(this);
    followTimer_ = new QTimer(this);
    followTimer_->setSingleShot(true);
    followTimer_->setInterval(kFollowDelayMs);
    connect(followTimer_, &QTimer::timeout, this, [this] { FollowFiles(); });
    // Every event only restarts the delay: a save is several events (the
    // temporary file, the rename, the lock), taken in once.
    connect(fileWatcher_, &QFileSystemWatcher::fileChanged, followTimer_, qOverload<>(&QTimer::start));
    connect(fileWatcher_, &QFileSystemWatcher::directoryChanged, followTimer_, qOverload<>(&QTimer::start));
    workFileStamp_ = StampOf(CurrentWorkFile());
    idListStamp_ = StampOf(IdListPath());
    settingsStamp_ = StampOf(SettingsPath());
    shownId_ = session_.CurrentId();
    RearmWatcher();
}

void CLumitagv11Dlg::RearmWatcher()
{
    if (!fileWatcher_) return;
    std::set<std::filesystem::path> files, folders;
    for (const auto& path : {CurrentWorkFile(), IdListPath(), SettingsPath()}) {
        if (path.empty()) continue;
        folders.insert(path.parent_path());
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) files.insert(path);
    }
    // A file replaced by a rename is a new inode the watcher does not know:
    // watch each file anew.
    if (!fileWatcher_->files().isEmpty()) fileWatcher_->removePaths(fileWatcher_->files());
    if (!files.empty()) fileWatcher_->addPaths(Strings(files));
    const QStringList wanted = Strings(folders);
    for (const QString& folder : fileWatcher_->directories())
        if (!wanted.contains(folder)) fileWatcher_->removePath(folder);
    for (const QString& folder : wanted)
        if (!fileWatcher_->directories().contains(folder) && QFileInfo::exists(folder)) fileWatcher_->addPath(folder);
}

void CLumitagv11Dlg::FollowFiles()
{
    // A job reads the program (a series even binds other IDs' work files):
    // look again once it has ended.
    if (!idle_ || session_.JobRunning() || series_.Running()) {
        if (followTimer_) followTimer_->start();
        return;
    }
    FollowSettings();
    FollowWorkFile();
    FollowIdList();
    RearmWatcher();
}

void CLumitagv11Dlg::FollowSettings()
{
    const FileStamp stamp = StampOf(SettingsPath());
    if (stamp == settingsStamp_) return;
    settingsStamp_ = stamp;
    mode485_->setChecked(session_.Mode485());
    const int id = session_.CurrentId();
    const bool otherId = id != shownId_;
    const bool otherModel = session_.ModelName() != shownModel_;
    if (otherId) {
        // Another process selected another ID: show its program.
        shownId_ = id;
        session_.SetSignId(id);
        const service::Status loaded = commands_.ReloadCurrent();
        workFileStamp_ = StampOf(CurrentWorkFile());
        if (!loaded) Check(loaded, fixed_texts::kError.data());
    }
    if (otherModel) {
        FillModelSelector();
        ApplyModelToRows();
    }
    if (otherModel || otherId) {
        RefreshPreviews();
        RefreshRows();
    }
}

void CLumitagv11Dlg::FollowWorkFile()
{
    const FileStamp stamp = StampOf(CurrentWorkFile());
    if (stamp == workFileStamp_) return;
    workFileStamp_ = stamp;
    const auto changed = commands_.Reload();
    // A file the program wrote itself reads back as shown: nothing to redraw.
    if (changed.ok() && !*changed) return;
    RefreshPreviews();
    RefreshRows();
}

void CLumitagv11Dlg::FollowIdList()
{
    const FileStamp stamp = StampOf(IdListPath());
    if (stamp == idListStamp_) return;
    idListStamp_ = stamp;
    const IdRegistry before = session_.Ids();
    if (!idRegistry_.Reload()) return;  // unreadable for now: keep showing the list
    if (!SameRegistry(before, session_.Ids())) FillIdList();
}

}  // namespace lumitag::app
