// The File menu's project commands, the recent projects, the window title
// and files dropped on the window.

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include "app/CLumitagv11Dlg.h"
#include "ui/SignPreview.h"
#include "l10n/InlineTexts.h"
#include "render/PictureLoader.h"
#include "service/RecentProjects.h"

namespace lumitag::app {

namespace {

// The base of the window title; UpdateTitle adds " — " and the project's file name.
constexpr const char* kProductTitle = "Lumitag Rirazed V9.92";

QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The local files of a drop, in the order dragged.
QStringList DroppedFiles(const QMimeData* data)
{
    // A null mime data or one without URLs gives an empty list, which AcceptsDrop refuses.
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

// The compare ignores case, so "Shop.LED" counts, but only the last suffix counts: "a.led.bak"
// does not.
bool IsProject(const QString& file) { return QFileInfo(file).suffix().compare(u"led", Qt::CaseInsensitive) == 0; }

bool IsPicture(const QString& file) { return IsSignPictureFormat(QFileInfo(file).suffix().toLatin1()); }

}  // namespace

void CLumitagv11Dlg::FileNew()
{
    const auto created = commands_.New();
    // A failed status is reported. An ok result of false returns quietly, and the project name and
    // previews stay as they were.
    if (!created.ok() || !*created) {
        if (!created.ok()) Check(created.status(), fixed_texts::kError.data());
        return;
    }
    project_.clear();  // the program is no file's any more
    RefreshPreviews();
    RefreshRows();
}

void CLumitagv11Dlg::FileOpen()
{
    if (!hooks_.chooseProjectToOpen) return;
    if (const auto chosen = hooks_.chooseProjectToOpen()) OpenProject(chosen->toStdString());
}

bool CLumitagv11Dlg::OpenProject(const std::filesystem::path& project)
{
    // On failure, Check reports the error and nothing is remembered, so the title and recent list
    // keep the previous project.
    if (!Check(commands_.Open(project), fixed_texts::kError.data())) return false;
    // Remembering comes first so the title already names the new project when RefreshRows calls
    // UpdateTitle.
    RememberProject(project);
    RefreshPreviews();
    RefreshRows();
    return true;
}

void CLumitagv11Dlg::FileSave()
{
    // The project last opened or saved is written again without asking;
    // before there is one, Save asks where as Save As does.
    const std::filesystem::path project = CurrentProject();
    if (project.empty()) {
        FileSaveAs();
        return;
    }
    SaveProjectTo(project);
}

void CLumitagv11Dlg::FileSaveAs()
{
    if (!hooks_.chooseProjectToSave) return;
    if (const auto chosen = hooks_.chooseProjectToSave()) SaveProjectTo(chosen->toStdString());
}

void CLumitagv11Dlg::SaveProjectTo(const std::filesystem::path& path)
{
    // Only a successful write remembers the path, so a failed Save As leaves the title and recent
    // list unchanged.
    if (Check(commands_.SaveAs(path), fixed_texts::kCannotWrite.data())) RememberProject(path);
}

std::filesystem::path CLumitagv11Dlg::CurrentProject()
{
    // A project belongs to the ID that was current when it was remembered. Open shop.led on ID 3
    // and select ID 5, and this is empty: Save then asks for a path and the title drops the name.
    return projectId_ == session_.CurrentId() ? project_ : std::filesystem::path();
}

void CLumitagv11Dlg::RememberProject(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // If absolute() fails, the path is kept as given.
    project_ = ec ? path : absolute;
    projectId_ = session_.CurrentId();
    // A failure to write the recent list is reported, but the project is still remembered and the
    // title updated.
    Check(service::RecentProjects(session_).Add(project_), fixed_texts::kCannotWrite.data());
    UpdateTitle();
}

void CLumitagv11Dlg::UpdateTitle()
{
    QString title = QString::fromLatin1(kProductTitle);
    const std::filesystem::path project = CurrentProject();
    if (!project.empty()) title += QStringLiteral(" \u2014 ") + PathText(project.filename());
    setWindowTitle(title);
}

void CLumitagv11Dlg::FillRecentMenu()
{
    recentMenu_->clear();
    const std::vector<std::filesystem::path> projects = service::RecentProjects(session_).List();
    // Only the first nine entries get an "&N" mnemonic; the tenth and later show the bare name.
    int number = 0;
    for (const std::filesystem::path& project : projects) {
        ++number;
        // "&1 shop.led", the folder as its tooltip; '&' in a name is not a mnemonic.
        const QString name = PathText(project.filename()).replace(u'&', QStringLiteral("&&"));
        QAction* action = recentMenu_->addAction(
            number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(name) : name);
        action->setToolTip(PathText(project));
        action->setStatusTip(PathText(project));
        // The project is captured by value, so the action opens that path even if the list changes
        // later.
        connect(action, &QAction::triggered, this, [this, project] {
            // A project that cannot be opened any more leaves the list.
            if (!OpenProject(project)) (void)service::RecentProjects(session_).Remove(project);
        });
    }
    // An empty list disables the submenu instead of showing it empty.
    recentMenu_->menuAction()->setEnabled(!projects.empty());
}

int CLumitagv11Dlg::RowAt(const QPoint& at) const
{
    // Hidden rows are skipped; a point between rows or below the last row gives -1.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Row& row = rows_[slot];
        if (!row.preview->isVisible()) continue;
        // A default QRect is null, and |= with a null rect yields the other rect, so the first
        // widget starts the band.
        QRect band;
        for (const QWidget* widget : row.widgets)
            band |= QRect(widget->mapTo(this, QPoint(0, 0)), widget->size());
        // The whole width of the window at the row's height.
        if (at.y() >= band.top() && at.y() <= band.bottom()) return slot;
    }
    return -1;
}

bool CLumitagv11Dlg::AcceptsDrop(const QMimeData* data, const QPoint& at) const
{
    const QStringList files = DroppedFiles(data);
    if (files.isEmpty()) return false;
    // A single project file is taken anywhere on the window and even while busy; two or more files
    // are only ever treated as pictures.
    if (files.size() == 1 && IsProject(files.front())) return true;
    // Pictures need an idle window and a point over a visible row.
    if (!idle_ || RowAt(at) < 0) return false;
    // One file that is not a picture refuses the whole drop.
    return std::all_of(files.begin(), files.end(), IsPicture);
}

void CLumitagv11Dlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (AcceptsDrop(event->mimeData(), event->position().toPoint())) event->acceptProposedAction();
}

void CLumitagv11Dlg::dragMoveEvent(QDragMoveEvent* event)
{
    // Pictures are taken only over a row.
    if (AcceptsDrop(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CLumitagv11Dlg::dropEvent(QDropEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Checked again because the idle state or the row under the point may differ from the last
    // move event.
    if (!AcceptsDrop(event->mimeData(), at)) return;
    event->acceptProposedAction();
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.size() == 1 && IsProject(files.front())) {
        OpenProject(files.front().toStdString());
        return;
    }
    // The pictures become the row's picture list, as the picture-list editor stores it.
    std::vector<std::string> paths;
    for (const QString& file : files) paths.push_back(file.toStdString());
    // RowAt is at least 0 here, since AcceptsDrop just required a row under this point.
    const auto stored = service::SlotEditor(session_).SetPictures(RowAt(at), paths);
    if (!stored.ok()) Check(stored.status(), fixed_texts::kError.data());
    // The previews are refreshed even after a failed store, so they show what the store left.
    RefreshPreviews();
    RefreshRows();
}

}  // namespace lumitag::app
