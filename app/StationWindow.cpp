/*
 * Runs the programming-station dialog. station_ holds the badge list and its run, and the window
 * turns that state into a table, a guidance line, a preview, a progress bar, counts and button
 * states. Each user action and device event goes to station_, and its status comes back through
 * ShowResult, which redraws every row and then calls Refresh. Job ends reach the window from the
 * session through WorkerEvents as a queued signal, so OnJobEnded runs on the GUI thread.
 * lastError_ is the one error text shared by OpenList, ShowPreview, ShowResult and Refresh.
 */
#include "app/StationWindow.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/WorkerEvents.h"
#include "l10n/Language.h"
#include "service/Session.h"

namespace lumitag::app {
namespace {

// A row preview of the main window (180 x 15 dialog units at 9 points).
const QSize kRowPreview(315, 28);

// GetLangString looks up the key in the current language.
QString Text(std::string_view key) { return QString::fromStdString(GetLangString(key)); }


// Each "%d" or "%s" of a pack text in turn.
QString WithArguments(QString text, const std::vector<std::string>& args)
{
    qsizetype from = 0;
    for (const std::string& arg : args) {
        const qsizetype d = text.indexOf(QStringLiteral("%d"), from);
        const qsizetype s = text.indexOf(QStringLiteral("%s"), from);
        // The earlier of the next "%d" and "%s" takes the next argument. from then moves past the
        // inserted value, so a "%d" inside an argument is never replaced. Example: "Row %d: %s"
        // with {"3", "too long"} gives "Row 3: too long". Arguments beyond the last placeholder
        // are dropped, and placeholders beyond the last argument stay as they are.
        const qsizetype at = d < 0 ? s : s < 0 ? d : std::min(d, s);
        if (at < 0) break;
        const QString value = QString::fromStdString(arg);
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

std::string_view ProblemKey(service::ProblemKind kind)
{
    using service::ProblemKind;
    switch (kind) {
    case ProblemKind::ColumnCount: return "STATION_LINE_COLUMNS";
    case ProblemKind::TooLong: return "STATION_LINE_TOO_LONG";
    case ProblemKind::CannotShow: return "STATION_LINE_CANNOT_SHOW";
    case ProblemKind::ControlChar: return "STATION_LINE_CONTROL";
    case ProblemKind::NotUtf8: return "STATION_LINE_NOT_UTF8";
    case ProblemKind::OpenQuote: return "STATION_LINE_QUOTE";
    case ProblemKind::RowTwice: return "STATION_LINE_ROW_TWICE";
    case ProblemKind::NoSuchRow: return "STATION_LINE_NO_ROW";
    case ProblemKind::TooManyLines: return "STATION_LINE_TOO_MANY";
    case ProblemKind::Empty: break;
    }
    // Empty, and any value outside the listed cases, gives the empty-list text.
    return "STATION_LIST_EMPTY";
}

// The list's bad lines in the user's language, one per line.
QString ProblemsText(const std::vector<service::StationProblem>& problems)
{
    QStringList lines;
    for (const auto& problem : problems) lines << WithArguments(Text(ProblemKey(problem.kind)), problem.args);
    return lines.join(QLatin1Char('\n'));
}

std::string_view StateKey(service::EntryState state)
{
    switch (state) {
    case service::EntryState::Pending: return "STATION_STATE_PENDING";
    case service::EntryState::Done: return "STATION_STATE_DONE";
    case service::EntryState::Failed: return "STATION_STATE_FAILED";
    case service::EntryState::Skipped: return "STATION_STATE_SKIPPED";
    }
    // A value outside the four states reads as pending.
    return "STATION_STATE_PENDING";
}

QString BadgeText(const service::StationEntry& entry)
{
    QStringList texts;
    for (const auto& text : entry.texts) texts << QString::fromStdString(text);
    // Example: texts {"Ana", "Team B"} give "Ana · Team B".
    return texts.join(QStringLiteral(" \u00B7 "));
}

}  // namespace

StationWindow::StationWindow(service::Session& session, QWidget* parent)
    : QDialog(parent), session_(session), station_(session)
{
    setObjectName(QStringLiteral("stationWindow"));
    // events_ is a child of the window, so Qt deletes it. The destructor unregisters it from the
    // session first.
    events_ = new WorkerEvents(this);
    // Queued because the worker emits from its job thread, so OnJobEnded always runs on the GUI
    // thread.
    connect(events_, &WorkerEvents::jobEnded, this, &StationWindow::OnJobEnded, Qt::QueuedConnection);
    session_.AddEventListener(events_);
    // Default choosers. A cancelled dialog returns an empty path, which becomes nullopt so callers
    // do nothing.
    chooseList = [this]() -> std::optional<QString> {
        const QString path = QFileDialog::getOpenFileName(this, Text("STATION_OPEN_LIST"), {}, Text("STATION_LIST_FILTER"));
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    };
    chooseLog = [this]() -> std::optional<QString> {
        const QString path = QFileDialog::getSaveFileName(this, Text("STATION_EXPORT_LOG"), QStringLiteral("badges-log.csv"),
                                                          QStringLiteral("CSV (*.csv)"));
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    };
    // BuildLayout creates every widget that Relabel and Refresh dereference, so it must run first.
    BuildLayout();
    Relabel();
    Refresh();
}

QSize StationWindow::sizeHint() const
{
    // Room for the list beside the preview, in the window's own font.
    const QFontMetrics metrics(font());
    // Example: an average character width of 7 and a line height of 16 ask for at least 840 x 480.
    return QDialog::sizeHint().expandedTo(QSize(metrics.averageCharWidth() * 120, metrics.height() * 30));
}

StationWindow::~StationWindow()
{
    // After this no job event reaches the window; a send still running ends
    // on its own and its badge stays pending in the saved run.
    session_.RemoveEventListener(events_);
}

void StationWindow::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    openButton_ = new QPushButton(this);
    openButton_->setObjectName(QStringLiteral("stationOpen"));
    listLabel_ = new QLabel(this);
    listLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(openButton_);
    top->addWidget(listLabel_, 1);
    layout->addLayout(top);

    guidance_ = new QLabel(this);
    guidance_->setObjectName(QStringLiteral("stationGuidance"));
    guidance_->setWordWrap(true);
    guidance_->setAlignment(Qt::AlignCenter);
    QFont big = guidance_->font();
    // Double size and bold, so the next step reads from a distance.
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    guidance_->setFont(big);
    layout->addWidget(guidance_);

    auto* middle = new QHBoxLayout;
    // Three columns: badge, state and time. The badge column takes the spare width, and the other
    // two fit their text.
    table_ = new QTableWidget(0, 3, this);
    table_->setObjectName(QStringLiteral("stationTable"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    middle->addWidget(table_, 4);
    auto* previewColumn = new QVBoxLayout;
    previewTitle_ = new QLabel(this);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("stationPreview"));
    preview_->setMinimumSize(kRowPreview);
    // The sign's pixels keep their orientation in right-to-left languages.
    preview_->setLayoutDirection(Qt::LeftToRight);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    previewColumn->addWidget(previewTitle_);
    previewColumn->addWidget(preview_, 1);
    // Stretch 4 against 2 gives the table about two thirds of the row and the preview one third.
    middle->addLayout(previewColumn, 2);
    layout->addLayout(middle, 1);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("stationProgress"));
    layout->addWidget(progress_);
    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("stationCounts"));
    layout->addWidget(counts_);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("stationError"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #b00020"));
    layout->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    sendButton_ = new QPushButton(this);
    sendButton_->setObjectName(QStringLiteral("stationSend"));
    skipButton_ = new QPushButton(this);
    skipButton_->setObjectName(QStringLiteral("stationSkip"));
    retryButton_ = new QPushButton(this);
    retryButton_->setObjectName(QStringLiteral("stationRetry"));
    exportButton_ = new QPushButton(this);
    exportButton_->setObjectName(QStringLiteral("stationExport"));
    for (QPushButton* button : {sendButton_, skipButton_, retryButton_, exportButton_}) buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(openButton_, &QPushButton::clicked, this, &StationWindow::ChooseList);
    connect(sendButton_, &QPushButton::clicked, this, &StationWindow::SendNow);
    connect(skipButton_, &QPushButton::clicked, this, &StationWindow::SkipSelected);
    connect(retryButton_, &QPushButton::clicked, this, &StationWindow::RetrySelected);
    connect(exportButton_, &QPushButton::clicked, this, &StationWindow::ExportLog);
    // Refresh follows ShowPreview so an error it sets is shown and the skip and retry buttons
    // follow the new row.
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        ShowPreview();
        Refresh();
    });
}

void StationWindow::Relabel()
{
    setWindowTitle(Text("STATION_TITLE"));
    openButton_->setText(Text("STATION_OPEN_LIST"));
    table_->setHorizontalHeaderLabels({Text("STATION_COLUMN_BADGE"), Text("STATION_COLUMN_STATE"), Text("STATION_COLUMN_TIME")});
    table_->setAccessibleName(Text("STATION_TITLE"));
    // The file label is filled only once a list has been opened.
    if (!listPath_.isEmpty())
        listLabel_->setText(WithArguments(Text("STATION_LIST_FILE"), {QFileInfo(listPath_).fileName().toStdString()}));
    previewTitle_->setText(Text("IDD102_1050"));
    sendButton_->setText(Text("STATION_SEND_ATTACHED"));
    skipButton_->setText(Text("STATION_SKIP"));
    retryButton_->setText(Text("STATION_RETRY"));
    exportButton_->setText(Text("STATION_EXPORT_LOG"));
    // Rows are redrawn because their state texts come from the language.
    if (station_.EntryCount() > 0)
        for (int entry = 0; entry < station_.EntryCount(); ++entry) RefreshRow(entry);
    Refresh();
}

void StationWindow::changeEvent(QEvent* event)
{
    // Runs when the language changes, so every text follows it without reopening the window.
    if (event->type() == QEvent::LanguageChange) Relabel();
    QDialog::changeEvent(event);
}

bool StationWindow::StartWatchingDevices()
{
    // monitor_ replaces any earlier monitor. If it is not valid, no notifier is made and false is
    // returned.
    monitor_ = std::make_unique<HidMonitor>();
    if (!monitor_->IsValid()) return false;
    // The notifier fires when the monitor's descriptor is readable. Each firing reads the pending
    // events and feeds them one by one.
    notifier_ = new QSocketNotifier(monitor_->fd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        for (const HidEvent& event : monitor_->ReadEvents()) FeedDeviceEvent(event);
    });
    return true;
}

void StationWindow::ChooseList()
{
    if (const auto path = chooseList()) OpenList(*path);
}

void StationWindow::OpenList(const QString& path)
{
    // The old error is cleared. listPath_ is kept even if Open fails, so Refresh shows the
    // bad-lines state rather than the no-list one.
    lastError_.clear();
    listPath_ = path;
    const service::Status opened = station_.Open(path.toStdString());
    // A failed Open keeps its message in lastError_, and Refresh then does not replace it with the
    // problem list.
    if (!opened) lastError_ = QString::fromStdString(opened.message());
    listLabel_->setText(WithArguments(Text("STATION_LIST_FILE"), {QFileInfo(path).fileName().toStdString()}));
    // The table gets one row per entry, and RefreshRow fills that row's cells.
    table_->setRowCount(station_.EntryCount());
    for (int entry = 0; entry < station_.EntryCount(); ++entry) RefreshRow(entry);
    // Selecting the next entry fires the selection handler. The explicit calls below cover a list
    // with nothing to select.
    if (const auto next = station_.NextEntry()) SelectEntry(*next);
    ShowPreview();
    Refresh();
}

void StationWindow::FeedDeviceEvent(const HidEvent& event)
{
    const service::Status fed = station_.Feed(event);
    // Changes applied to the link are passed on whether or not Feed succeeded, before the table is
    // redrawn.
    PassOnDeviceChanges();
    ShowResult(fed);
}

void StationWindow::PassOnDeviceChanges()
{
    // The change is sent as an int because the signal carries an int.
    for (const service::DeviceEvent& applied : station_.TakeAppliedEvents())
        emit deviceChanged(static_cast<int>(applied.change));
}

void StationWindow::OnJobEnded(int result, const QString& writeError)
{
    // Without a station send in progress, there is no entry for Finish to record.
    if (!station_.IsSending()) return;  // a job of the main window
    const int entry = station_.SendingEntry();
    // The selection counts as following the run when it is on the entry being sent, or when
    // nothing is selected.
    const bool followed = SelectedEntry() == entry || SelectedEntry() < 0;
    const service::Status next = station_.Finish(static_cast<JobResult>(result), writeError.toStdString());
    RefreshRow(entry);
    // The selection follows the run while the user leaves it there.
    if (followed) {
        // After Finish, the selection moves to the entry now being sent if another send started.
        // Otherwise it moves to the next entry, or stays on the finished one if none is left.
        const int upcoming = station_.IsSending() ? station_.SendingEntry() : station_.NextEntry().value_or(entry);
        SelectEntry(upcoming);
    }
    PassOnDeviceChanges();
    ShowResult(next);
}

// The button is enabled only when the list is ready, nothing is sending, an entry is left and the
// link is connected (see Refresh).
void StationWindow::SendNow() { ShowResult(station_.SendNext()); }

void StationWindow::SkipSelected()
{
    // -1 when nothing is selected. The button is enabled only with a selection in a state that
    // allows a skip.
    const int entry = SelectedEntry();
    ShowResult(station_.Skip(entry));
}

void StationWindow::RetrySelected()
{
    const int entry = SelectedEntry();
    ShowResult(station_.Retry(entry));
}

void StationWindow::ExportLog()
{
    if (const auto path = chooseLog()) ShowResult(station_.ExportLog(path->toStdString()));
}

void StationWindow::ShowResult(const service::Status& status)
{
    // Success clears the error. Every row is redrawn because a status change can alter any row's
    // state.
    lastError_ = status ? QString() : QString::fromStdString(status.message());
    for (int entry = 0; entry < station_.EntryCount(); ++entry) RefreshRow(entry);
    Refresh();
}

void StationWindow::SelectEntry(int entry)
{
    // Not selectRow(): before the table is first laid out it selects nothing
    // in right-to-left languages (it looks for the column at the view's edge).
    const QModelIndex index = table_->model()->index(entry, 0);
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int StationWindow::SelectedEntry() const
{
    // selectionModel() is checked for null before use. The result is -1 when no row is selected.
    const auto rows = table_->selectionModel() ? table_->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.front().row();
}

QString StationWindow::StateText(int entry) const
{
    // The entry being sent shows the sending text over its recorded state.
    if (entry == station_.SendingEntry()) return Text("STATION_STATE_SENDING");
    return Text(StateKey(station_.Run().Record(entry).state));
}

void StationWindow::RefreshRow(int entry)
{
    // Out-of-range entries, including -1, are ignored.
    if (entry < 0 || entry >= table_->rowCount()) return;
    const auto& badge = station_.List().entries[static_cast<std::size_t>(entry)];
    const auto& record = station_.Run().Record(entry);
    // The texts are in column order: badge, state, time.
    const QString texts[] = {BadgeText(badge), StateText(entry), QString::fromStdString(record.time)};
    for (int column = 0; column < 3; ++column) {
        QTableWidgetItem* item = table_->item(entry, column);
        if (!item) {
            item = new QTableWidgetItem;
            table_->setItem(entry, column, item);
        }
        item->setText(texts[column]);
        // A screen reader reads an empty time cell as the badge's state.
        item->setData(Qt::AccessibleTextRole, texts[column].isEmpty() ? texts[1] : texts[column]);
        // Every cell carries the record's error as its tooltip.
        item->setToolTip(QString::fromStdString(record.error));
    }
    // The row header shows the badge's line number.
    table_->setVerticalHeaderItem(entry, new QTableWidgetItem(QString::number(badge.line)));
}

void StationWindow::Refresh()
{
    const service::StationCounts counts = station_.Counts();
    const int total = station_.EntryCount();
    // The first case that holds picks the guidance: no list, bad lines, sending, next entry, or
    // all done.
    if (listPath_.isEmpty()) {
        guidance_->setText(Text("STATION_NO_LIST"));
    } else if (!station_.Ready()) {
        guidance_->setText(Text("STATION_BAD_LINES"));
        // The problem list fills the error only if nothing else has set it.
        if (lastError_.isEmpty()) lastError_ = ProblemsText(station_.Problems());
    } else if (station_.IsSending()) {
        guidance_->setText(WithArguments(Text("STATION_SENDING"), {station_.List().entries[static_cast<std::size_t>(station_.SendingEntry())].Name()}));
    } else if (const auto next = station_.NextEntry()) {
        guidance_->setText(WithArguments(Text("STATION_PLUG_NEXT"), {station_.List().entries[static_cast<std::size_t>(*next)].Name()}));
    } else {
        guidance_->setText(Text("STATION_ALL_DONE"));
    }
    // The maximum is at least 1, so an empty list still has a valid range. Example: 10 entries
    // with 3 left show 7 of 10.
    progress_->setRange(0, std::max(total, 1));
    progress_->setValue(total - counts.left);
    counts_->setText(WithArguments(Text("STATION_COUNTS"), {std::to_string(counts.done), std::to_string(counts.failed),
                                                            std::to_string(counts.left)}));
    error_->setText(lastError_);
    error_->setVisible(!lastError_.isEmpty());
    const int selected = SelectedEntry();
    openButton_->setEnabled(!station_.IsSending());
    const bool idle = station_.Ready() && !station_.IsSending();
    const auto state = selected >= 0 ? std::optional(station_.Run().Record(selected).state) : std::nullopt;
    sendButton_->setEnabled(idle && station_.NextEntry() && session_.Link().IsConnected());
    // Only pending or failed badges can be skipped, and only failed or skipped ones retried. A
    // done badge allows neither.
    skipButton_->setEnabled(idle && state &&
                            (*state == service::EntryState::Pending || *state == service::EntryState::Failed));
    retryButton_->setEnabled(idle && state &&
                             (*state == service::EntryState::Failed || *state == service::EntryState::Skipped));
    // The log can be exported even while a send runs, as long as the list is ready.
    exportButton_->setEnabled(station_.Ready());
}

void StationWindow::ShowPreview()
{
    const int selected = SelectedEntry();
    // With no ready list or no selection, the preview is cleared.
    if (!station_.Ready() || selected < 0) {
        preview_->clear();
        return;
    }
    const auto composed = station_.Compose(selected);
    if (!composed) {
        preview_->clear();
        // Sets the error without calling Refresh. The callers run Refresh right after, which shows
        // it.
        lastError_ = QString::fromStdString(composed.message());
        return;
    }
    preview_->setPixmap(QPixmap::fromImage(station_.PreviewSheet(*composed, kRowPreview)));
}

}  // namespace lumitag::app
