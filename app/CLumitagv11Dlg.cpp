// The main window: construction, the start-up order, the language, shutdown.

#include "app/CLumitagv11Dlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/AboutDialog.h"
#include "app/CWaitDlg.h"
#include "ui/SignPreview.h"
#include "app/StationWindow.h"
#include "app/WorkerEvents.h"
#include "l10n/InlineTexts.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "l10n/LanguageSettings.h"
#include "l10n/MenuKeys.h"
#include "model/DeviceCatalogue.h"
#include "model/ProgramFolder.h"
#include "service/FirstStart.h"
#include "service/WindowPlacement.h"
#include "ui/Art.h"
#include "ui/ControlNumbers.h"
#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"
#include "ui/FocusWheelComboBox.h"
#include "ui/Layout.h"
#include "ui/MenuButton.h"
#include "ui/QtTranslations.h"
#include "ui/SystemLanguages.h"
#include "ui/PackTexts.h"
#include "ui/MessageBoxReporter.h"

namespace lumitag::app {

using enum ui::control::MainWindow;

namespace {

// Converts UTF-8 by explicit length, so a string_view that is not null-terminated still converts
// correctly.
QString Qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Column headings: control id and English text (the pack relabels them).
struct Heading {
    int id;
    const char* text;
};
// The order is the grid's column order, 0 to 7, and also the order of each row's widgets list, so
// Relabel can use column N's heading as the tooltip of every row's Nth widget.
constexpr Heading kHeadings[] = {
    {kMainHeadPreview, "Preview"}, {kMainHeadEdit, "Edit"},   {kMainHeadEffect, "Effect"},
    {kMainHeadSpeed, "Speed"},     {kMainHeadTime, "Time"},   {kMainHeadBlink, "Blink"},
    {kMainHeadMarquee, "Marquee"}, {kMainHeadSend, "Send"},
};

// The tooltip repeats the button's text. Auto-default is off, so the button never becomes a
// default button.
QPushButton* FaceButton(int id, const char* text, const char* art, QWidget* parent)
{
    auto* button = new QPushButton(QIcon(ui::ArtIcon(art)), QString::fromLatin1(text), parent);
    ui::SetControlId(button, id);
    button->setToolTip(button->text());
    button->setAutoDefault(false);
    return button;
}

// The flat image check boxes of the rows.
constexpr const char* kRowFlagStyle =
    "QCheckBox#rowFlag::indicator { width: 16px; height: 16px; }"
    "QCheckBox#rowFlag::indicator:unchecked { image: url(:/art/check-off.svg); }"
    "QCheckBox#rowFlag::indicator:checked { image: url(:/art/check-on.svg); }"
    "QCheckBox#rowFlag::indicator:disabled:unchecked { image: url(:/art/check-off-disabled.svg); }"
    "QCheckBox#rowFlag::indicator:disabled:checked { image: url(:/art/check-on-disabled.svg); }";

// The README's sections for users: from the desktop program to the sections
// on building and installing.
QString UserGuideText()
{
    // An unreadable resource gives an empty guide.
    QFile readme(QStringLiteral(":/help/README.md"));
    if (!readme.open(QIODevice::ReadOnly)) return QString();
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("\n## Desktop program"));
    const qsizetype end = text.indexOf(QStringLiteral("\n## Installing"));
    // Without the start heading, the whole README is shown. Otherwise the slice starts after that
    // heading's newline. When Installing follows it, the slice stops before Installing's newline.
    // For example, start 100 and end 250 give mid(101, 149), which is characters 101 to 249. If
    // Installing is missing or comes earlier, the length -1 runs to the end.
    if (start < 0) return text;
    return text.mid(start + 1, end > start ? end - start - 1 : -1);
}

}  // namespace

// series_ receives sending_, so sending_ must be declared before series_ in the class: members
// initialise in declaration order, not in the order of this list.
CLumitagv11Dlg::CLumitagv11Dlg(service::Session& session, DialogHooks hooks, WindowOptions options, QWidget* parent)
    : QMainWindow(parent), session_(session), sending_(session), series_(session, sending_), devices_(session),
      commands_(session), idRegistry_(session), hooks_(std::move(hooks)), options_(options),
      events_(new WorkerEvents(this))
{
    setWindowTitle(QStringLiteral("Lumitag Rirazed V9.92"));
    setWindowIcon(ui::ArtIcon(QStringLiteral("lumitag")));
    // Only the progress timer repeats; every other timer fires once per start(). Each timeout
    // reaches OnTimer with the timer's own id.
    for (int id : {kTimerEnableSend, kTimerProgress, kTimerClock, kTimerFillIds, kTimerSaveIds, kTimerFirstDevice}) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(id != kTimerProgress);
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
        timers_[id] = timer;
    }
    // Intervals are in milliseconds. Progress polls ten times a second; the first-device and
    // ID-list timers delay work until the event loop is running.
    timers_[kTimerEnableSend]->setInterval(1000);
    timers_[kTimerProgress]->setInterval(100);
    timers_[kTimerClock]->setInterval(800);
    timers_[kTimerFillIds]->setInterval(300);
    timers_[kTimerSaveIds]->setInterval(1000);
    timers_[kTimerFirstDevice]->setInterval(200);

    // Menus are built first so that actions_ holds every command before AddShortcuts and the
    // layout code look them up.
    BuildMenus();
    auto* central = new QWidget(this);
    ui::ApplyDialogBackground(central);
    central->setStyleSheet(QString::fromLatin1(kRowFlagStyle));
    auto* outer = new QVBoxLayout(central);
    outer->addWidget(BuildTopBar());
    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildIdPanel());
    middle->addWidget(BuildRows(), 1);
    outer->addLayout(middle, 1);
    outer->addWidget(BuildBottomBar());
    setCentralWidget(central);
    BuildStatusBar();
    // The worker's connections must exist before Initialise hands events_ to the session.
    // Otherwise a report emitted during start-up would have no receiver.
    ConnectWorker();
    Initialise();
    BuildPlayback();
    setAcceptDrops(true);
    // Placement is restored last, once every widget exists, because a first run sizes the window
    // from the finished layout's sizeHint.
    if (options_.rememberPlacement) RestorePlacement();
}

CLumitagv11Dlg::~CLumitagv11Dlg()
{
    // The worker outlives the window: once SetEvents has returned it reports
    // here no more. Nothing waits for the job on this thread; a job still
    // running stops after its current report, and the session waits for
    // that when it ends.
    session_.SetEvents(nullptr);
    series_.Stop();
    session_.Worker().Cancel();
}

QTimer& CLumitagv11Dlg::TimerFor(int id) { return *timers_.at(id); }

// Returns null for a command that was never registered, such as the Station action, which lives
// outside actions_.
QAction* CLumitagv11Dlg::Action(int command) const
{
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

// editMenu picks the row's Edit menu; false picks its Effect menu. at() checks the slot range.
QMenu* CLumitagv11Dlg::RowMenu(int slot, bool editMenu) const
{
    return editMenu ? rows_.at(slot).editMenu : rows_.at(slot).effectMenu;
}

ui::SignPreview* CLumitagv11Dlg::Preview(int slot) const { return rows_.at(slot).preview; }

QString CLumitagv11Dlg::StatusText(int pane) const { return panes_.at(pane)->text(); }

void CLumitagv11Dlg::SetStatus(int pane, const QString& text) { panes_.at(pane)->setText(text); }

void CLumitagv11Dlg::BuildMenus()
{
    // Each command is stored both in the action's data and in actions_, so Action() and
    // RelabelMenus find it by its number. The slot type is generic, so each caller passes its own
    // lambda.
    auto add = [this](QMenu* menu, int command, const char* text, auto slot) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        action->setData(command);
        connect(action, &QAction::triggered, this, slot);
        actions_[command] = action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("File(&F)"));
    add(file, kMainFileNew, "New(&N)", [this] { FileNew(); });
    add(file, kMainFileOpen, "Open(&O)", [this] { FileOpen(); });
    add(file, kMainFileSave, "Save(&S)", [this] { FileSave(); });
    add(file, kMainFileSaveAs, "Save As(&A)", [this] { FileSaveAs(); });
    recentMenu_ = file->addMenu(QStringLiteral("Recent Projects(&R)"));
    // The submenu's own action is registered so that Action(kMainFileRecent) finds it like any
    // other command.
    actions_[kMainFileRecent] = recentMenu_->menuAction();
    // The list follows the settings each time the menu opens (another window
    // may have added to it).
    connect(recentMenu_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    file->addSeparator();
    add(file, kMainFileExit, "Exit(&E)", [this] { FileExit(); });
    QMenu* setting = menuBar()->addMenu(QStringLiteral("Setting(&S)"));
    // With no openIdTool hook, the menu item does nothing.
    add(setting, kMainModifyId, "ID Modify(&I)", [this] {
        if (hooks_.openIdTool) hooks_.openIdTool();
    });
    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools(&T)"));
    add(tools, kMainToolCheckTime, "Synchronize Time(&V)", [this] { CheckTime(); });
    add(tools, kMainToolSend, "Send(&T)", [this] { Send(); });
    add(tools, kMainToolGroupSend, "Group Send(&G)", [this] { GroupSend(); });
    // Its label follows the language in RelabelMenus.
    QAction* station = tools->addAction(Qs(GetLangString("IDS_TOOL_STATION")));
    station->setObjectName(QStringLiteral("toolStation"));
    connect(station, &QAction::triggered, this, [this] {
        // A station window that is already open is raised rather than a second one being made.
        if (auto* open = findChild<StationWindow*>()) return open->raise();
        auto* window = new StationWindow(session_, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // While it is open the station applies the hotplug events itself, so
        // no sign is opened in place of the one being programmed.
        if (window->StartWatchingDevices() && deviceNotifier_) {
            deviceNotifier_->setEnabled(false);
            // The notifier is captured by value and is also the connection's context, so the
            // connection drops if the notifier is destroyed first.
            connect(window, &QObject::destroyed, deviceNotifier_, [notifier = deviceNotifier_] { notifier->setEnabled(true); });
        }
        connect(window, &StationWindow::deviceChanged, this,
                [this](int change) { ShowDeviceChange(static_cast<DeviceChange>(change)); });
        window->show();
    });
    languageMenu_ = menuBar()->addMenu(QStringLiteral("Language(&L)"));
    // Each language item is checkable and stored under its menu command. This lets the aboutToShow
    // handler check them in the same order as kLanguages.
    for (const LanguageInfo& language : kLanguages) {
        QAction* action = languageMenu_->addAction(Qs(language.menuLabel));
        action->setCheckable(true);
        action->setData(language.menuCommand);
        const int index = language.index;
        connect(action, &QAction::triggered, this, [this, index] { ChooseLanguage(index); });
        actions_[language.menuCommand] = action;
    }
    // The check mark follows the stored setting each time the menu opens.
    connect(languageMenu_, &QMenu::aboutToShow, this, [this] {
        // checks[i] belongs to kLanguages[i], so the two sequences must have the same order and
        // length.
        const auto checks = LanguageMenuChecks(session_.Settings(), CurrentLanguage());
        for (std::size_t i = 0; i < kLanguages.size(); ++i)
            actions_[kLanguages[i].menuCommand]->setChecked(checks[i]);
    });
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help(&H)"));
    add(help, kMainHelpGuide, "User Guide(&U)", [this] { ShowHelp(); });
    add(help, kMainHelpAbout, "About(&A)", [this] { About(); });
    // RelabelMenus indexes this list by label id, so this order must match the ids of the top-menu
    // keys.
    topMenus_ = {file, setting, tools, languageMenu_, help};
    // Must come after every add() call, since AddShortcuts uses actions_.at, which fails for a
    // command not yet added.
    AddShortcuts();
}

void CLumitagv11Dlg::AddShortcuts()
{
    // The keys every desktop program has, on the commands that already exist.
    const std::pair<int, QList<QKeySequence>> keys[] = {
        {kMainFileNew, {QKeySequence::New}},
        {kMainFileOpen, {QKeySequence::Open}},
        {kMainFileSave, {QKeySequence::Save}},
        {kMainFileSaveAs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {kMainFileExit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {kMainToolSend, {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}},
        {kMainHelpGuide, {QKeySequence(Qt::Key_F1)}},
    };
    // Ctrl+Return and Ctrl+Enter both send, covering the main and keypad Enter keys.
    for (const auto& [command, sequences] : keys) actions_.at(command)->setShortcuts(sequences);
}

QWidget* CLumitagv11Dlg::BuildTopBar()
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* modelLabel = new QLabel(QStringLiteral("Model"), bar);
    ui::SetControlId(modelLabel, kMainModelLabel);
    modelSelector_ = new ui::FocusWheelComboBox(bar);
    ui::SetControlId(modelSelector_, kMainModelSelector);
    auto* comLabel = new QLabel(QStringLiteral("COM"), bar);
    deviceSelector_ = new QComboBox(bar);
    ui::SetControlId(deviceSelector_, kMainDeviceSelector);
    // Keeps room for about eight characters even when the list is empty or short.
    deviceSelector_->setMinimumContentsLength(8);
    connection_ = new QLabel(bar);
    ui::SetControlId(connection_, kMainConnection);
    mode485_ = new QCheckBox(QStringLiteral("485"), bar);
    ui::SetControlId(mode485_, kMainMode485);
    auto* bmpEditor = FaceButton(kMainBmpEditor, "Bmp editor", "bmp-editor", bar);
    checkTime_ = FaceButton(kMainCheckTime, "Check time", "check-time", bar);
    auto* toFile = new QToolButton(bar);
    ui::SetControlId(toFile, kMainToFile);
    toFile->setIcon(ui::ArtIcon(QStringLiteral("to-file")));
    toFile->setIconSize(QSize(20, 20));
    // The tooltip is bound to a pack text, so it follows the language rather than staying English.
    ui::BindPackText(toFile, "MSG_WRITE_TO_FILE", ui::TextRole::ToolTip);

    for (QWidget* widget : std::initializer_list<QWidget*>{modelLabel, modelSelector_, comLabel, deviceSelector_,
                                                          connection_, mode485_, bmpEditor, checkTime_})
        layout->addWidget(widget);
    layout->addStretch(1);
    layout->addWidget(toFile);

    // Fires on programmatic changes too, which is why FillModelSelector blocks signals while it
    // refills the box.
    connect(modelSelector_, &QComboBox::currentIndexChanged, this,
            [this](int index) { ChooseModel(modelSelector_->itemText(index)); });
    connect(deviceSelector_, &QComboBox::currentIndexChanged, this, [this](int index) { ChooseDevice(index); });
    // currentIndexChanged selects a different device. activated also fires when the user picks the
    // current entry again, so RetryDevice gets the chance to reopen it.
    connect(deviceSelector_, &QComboBox::activated, this, [this](int index) { RetryDevice(index); });
    // clicked, not toggled, so Initialise's setChecked does not call SetMode485; only the user's
    // click changes the mode.
    connect(mode485_, &QCheckBox::clicked, this, [this](bool on) { SetMode485(on); });
    connect(bmpEditor, &QPushButton::clicked, this, [this] { RunImageEditor(); });
    // After the time check, the fourth status pane (index 3) is cleared.
    connect(checkTime_, &QPushButton::clicked, this, [this] {
        CheckTime();
        SetStatus(3, QString());
    });
    connect(toFile, &QToolButton::clicked, this, [this] { WriteToFile(); });
    return bar;
}

QWidget* CLumitagv11Dlg::BuildIdPanel()
{
    auto* frame = new QGroupBox(QStringLiteral("LEDS"), this);
    auto* layout = new QGridLayout(frame);
    idTree_ = new QTreeWidget(frame);
    ui::SetControlId(idTree_, kMainIdTree);
    idTree_->setHeaderHidden(true);
    idTree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter is on the viewport, because the viewport, not the tree, receives the mouse
    // presses that eventFilter swallows.
    idTree_->viewport()->installEventFilter(this);
    // About 22 average characters wide, so it scales with the font.
    idTree_->setMinimumWidth(fontMetrics().averageCharWidth() * 22);
    layout->addWidget(idTree_, 0, 0, 1, 2);
    auto* add = FaceButton(kMainAdd, "Add", "id-add", frame);
    auto* del = FaceButton(kMainDel, "Del", "id-del", frame);
    auto* modify = FaceButton(kMainModify, "Modify", "id-modify", frame);
    scanButton_ = FaceButton(kMainScan, "Scan", "scan", frame);
    layout->addWidget(add, 1, 0);
    layout->addWidget(del, 1, 1);
    layout->addWidget(modify, 2, 0);
    layout->addWidget(scanButton_, 2, 1);
    connect(add, &QPushButton::clicked, this, [this] { AddIds(); });
    connect(modify, &QPushButton::clicked, this, [this] { ModifyId(); });
    connect(del, &QPushButton::clicked, this, [this] { DeleteId(); });
    connect(scanButton_, &QPushButton::clicked, this, [this] { Scan(); });
    connect(idTree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { SelectIdItem(item); });
    connect(idTree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { ToggleIdCheck(item); });
    connect(idTree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* item = idTree_->itemAt(at);
        if (!item || !item->parent()) return;  // the root and empty space have no menu
        // The item's UserRole data is saved as the target before the menu opens. The chosen action
        // then copies or pastes for that entry, and closing the menu without a choice does
        // nothing.
        contextTarget_ = item->data(0, Qt::UserRole).toInt();
        QMenu menu(this);
        QAction* copy = menu.addAction(Qs(fixed_texts::kCopyContent));
        QAction* paste = menu.addAction(Qs(fixed_texts::kPasteContent));
        QAction* chosen = menu.exec(idTree_->viewport()->mapToGlobal(at));
        if (chosen == copy) CopyProgram(contextTarget_);
        if (chosen == paste) PasteProgram(contextTarget_);
    });
    return frame;
}

QWidget* CLumitagv11Dlg::BuildRows()
{
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    for (int column = 0; column < static_cast<int>(std::size(kHeadings)); ++column) {
        auto* heading = new QLabel(QString::fromLatin1(kHeadings[column].text), area);
        ui::SetControlId(heading, kHeadings[column].id);
        // Column 0 holds the previews and is left-aligned; the other headings are centred over
        // their controls.
        grid->addWidget(heading, 0, column, column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    auto* vertical = new QLabel(QStringLiteral("Vertical"), area);  // the hidden column's heading
    ui::SetControlId(vertical, kMainHeadVertical);
    vertical->hide();
    // Column 8 exists only for the right-to-left boxes, which are hidden too.
    grid->addWidget(vertical, 0, 8);

    QStringList speeds, times;
    // The combos show "1" to "8" and "0s" to "5s", but a row change stores the combo index.
    // Choosing "3" stores speed 2, and "0s" stores time 0.
    for (int i = 1; i <= 8; ++i) speeds << QString::number(i);
    for (int i = 0; i <= 5; ++i) times << QStringLiteral("%1s").arg(i);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Row& row = rows_[slot];
        // Grid row 0 holds the headings, so slot 0 goes in grid row 1.
        const int line = slot + 1;
        // Per-slot ids are a base id plus the slot, so each column's ids are consecutive from its
        // base.
        row.preview = new ui::SignPreview(kMainPreview + slot, ui::SignPreview::Sizing::Row, area);
        row.edit = new ui::MenuButton(area);
        row.effect = new ui::MenuButton(area);
        // Each menu is a child of its button and is deleted with it.
        row.editMenu = new QMenu(row.edit);
        row.effectMenu = new QMenu(row.effect);
        for (auto [button, menu, id] : {std::tuple{row.edit, row.editMenu, kMainEditButton},
                                        std::tuple{row.effect, row.effectMenu, kMainEffectButton}}) {
            ui::SetControlId(button, id + slot);
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setMinimumWidth(fontMetrics().averageCharWidth() * 11);
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        }
        // The item's data is the command that ChooseRowMenuItem receives, and the flag tells it
        // which of the row's two menus was used.
        const bool editMenu = true;
        connect(row.editMenu, &QMenu::triggered, this,
                [this, slot, editMenu](QAction* a) { ChooseRowMenuItem(slot, editMenu, a->data().toInt()); });
        connect(row.effectMenu, &QMenu::triggered, this,
                [this, slot](QAction* a) { ChooseRowMenuItem(slot, false, a->data().toInt()); });
        row.speed = new QComboBox(area);
        row.speed->addItems(speeds);
        ui::SetControlId(row.speed, kMainSpeed + slot);
        row.time = new QComboBox(area);
        row.time->addItems(times);
        ui::SetControlId(row.time, kMainTime + slot);
        // The object name must be rowFlag for kRowFlagStyle's selectors to draw these boxes with
        // the flat images.
        auto flag = [area](int id) {
            auto* box = new QCheckBox(area);
            box->setObjectName(QStringLiteral("rowFlag"));
            ui::SetControlId(box, id);
            return box;
        };
        row.blink = flag(kMainBlink + slot);
        row.marquee = flag(kMainMarquee + slot);
        row.send = flag(kMainSend + slot);
        row.arabic = flag(kMainArabic + slot);
        row.arabic->hide();  // the right-to-left box is never shown

        int column = 0;
        for (QWidget* widget : std::initializer_list<QWidget*>{row.preview, row.edit, row.effect, row.speed,
                                                              row.time, row.blink, row.marquee, row.send}) {
            // Columns 5 to 7 hold the check boxes, which are centred; the rest fill their cells.
            // Pushing widgets in column order keeps row.widgets aligned with kHeadings.
            grid->addWidget(widget, line, column, column >= 5 ? Qt::AlignHCenter : Qt::Alignment());
            row.widgets.push_back(widget);
            ++column;
        }
        // The right-to-left box is not in row.widgets, so Relabel gives it no tooltip.
        grid->addWidget(row.arabic, line, 8);

        connect(row.preview, &ui::SignPreview::doubleClicked, this, [this, slot] { EditFromPreview(slot); });
        using service::SlotParams;
        // activated and clicked fire only on user action. RefreshRows can therefore set these
        // controls without writing its own values back through ChangeRow.
        connect(row.speed, &QComboBox::activated, this,
                [this, slot](int index) { ChangeRow(slot, RowChange(&SlotParams::speed, index)); });
        connect(row.time, &QComboBox::activated, this,
                [this, slot](int index) { ChangeRow(slot, RowChange(&SlotParams::time, index)); });
        connect(row.blink, &QCheckBox::clicked, this,
                [this, slot](bool on) { ChangeRow(slot, RowChange(&SlotParams::blink, on)); });
        connect(row.marquee, &QCheckBox::clicked, this,
                [this, slot](bool on) { ChangeRow(slot, RowChange(&SlotParams::marquee, on)); });
        connect(row.send, &QCheckBox::clicked, this,
                [this, slot](bool on) { ChangeRow(slot, RowChange(&SlotParams::send, on)); });
        connect(row.arabic, &QCheckBox::clicked, this,
                [this, slot](bool on) { ChangeRow(slot, RowChange(&SlotParams::arabic, on)); });
    }
    // Extra width widens the previews; extra height goes below the last row,
    // so the headings and the rows stay together at the top whatever the
    // window's size and however many rows the model shows.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(kSlotCount + 1, 1);
    return area;
}

QWidget* CLumitagv11Dlg::BuildBottomBar()
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    progress_ = new QProgressBar(bar);
    ui::SetControlId(progress_, kMainProgress);
    // Progress is a percentage from 0 to 100.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    sendButton_ = FaceButton(kMainSendButton, "Send", "send", bar);
    sendButton_->setIconSize(QSize(24, 24));
    layout->addWidget(progress_, 1);
    layout->addWidget(sendButton_);
    connect(sendButton_, &QPushButton::clicked, this, [this] { Send(); });
    return bar;
}

void CLumitagv11Dlg::BuildStatusBar()
{
    // Widths are scaled to the font. An average character of 7 px keeps 160 px for pane 0, and one
    // of 14 px doubles it. Pane 2 takes the spare width.
    constexpr int kWidths[] = {160, 120, 560, 100};
    for (int pane = 0; pane < 4; ++pane) {
        panes_[pane] = new QLabel(statusBar());
        panes_[pane]->setMinimumWidth(kWidths[pane] * fontMetrics().averageCharWidth() / 7);
        statusBar()->addWidget(panes_[pane], pane == 2 ? 1 : 0);
    }
    statusBar()->setSizeGripEnabled(true);
    panes_[1]->setText(QStringLiteral("COM:AUTO"));
}

void CLumitagv11Dlg::ConnectWorker()
{
    // Queued connections make these slots run on the GUI thread, whichever thread the worker emits
    // from.
    connect(events_, &WorkerEvents::progress, this, &CLumitagv11Dlg::OnProgress, Qt::QueuedConnection);
    connect(events_, &WorkerEvents::scanProgress, this, &CLumitagv11Dlg::OnScanProgress, Qt::QueuedConnection);
    connect(events_, &WorkerEvents::groupResult, this, &CLumitagv11Dlg::OnGroupResult, Qt::QueuedConnection);
    connect(events_, &WorkerEvents::scanFinished, this, &CLumitagv11Dlg::OnScanFinished, Qt::QueuedConnection);
    connect(events_, &WorkerEvents::sendFinished, this, &CLumitagv11Dlg::OnSendFinished, Qt::QueuedConnection);
    connect(events_, &WorkerEvents::jobEnded, this, &CLumitagv11Dlg::OnJobEnded, Qt::QueuedConnection);
}

void CLumitagv11Dlg::Initialise()
{
    // The order is the program's own: devices, worker and ID list, glyphs,
    // settings and program, selectors, status bar, rows, model, ID list,
    // previews, language, then the delayed device choice and ID list.
    const bool listed = devices_.List().ok();
    // A box is shown when listing failed, or when watching was asked for and no notifier could be
    // made.
    if (options_.watchDevices) StartWatchingDevices();
    if (!listed || (options_.watchDevices && !deviceNotifier_))
        ui::ShowBox(session_.reporter(), ui::BoxIcon::None, ui::kProductCaption, std::string(fixed_texts::kHidRegisterFailed));

    session_.SetEvents(events_);
    session_.Ids();  // the ID list is read here

    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Each preview's window keeps a pointer to the session's glyph cache. The session is held
        // by reference and must outlive the window.
        CImageWnd& window = rows_[slot].preview->Window();
        window.SetGlyphCache(&session_.Glyphs());
        window.SetProgramFolder(session_.ProgramFolder());
        window.SetDataFolder(session_.DataFolder());
    }

    // The language is worked out here but applied only near the end, after the rows and menus it
    // relabels are filled.
    const int language = StartupLanguage(session_.Settings(), ProcessEnvironment, ui::SystemUiLanguages());
    // The first start stores the model the model box shows.
    Check(service::StoreDefaultModel(session_), fixed_texts::kError.data());
    (void)session_.LoadCurrentProgram();  // an unreadable program shows empty rows
    mode485_->setChecked(session_.Mode485());
    session_.Worker();  // takes the model, the "485" mode and the current ID

    // Selectors are filled before ApplyModelToRows, and rows before ApplyLanguage, since
    // relabelling rewrites the row menus and the rows that exist by then.
    FillDeviceSelector();
    FillModelSelector();
    ApplyModelToRows();
    FillIdList();
    RefreshPreviews();
    RefreshRows();
    ApplyLanguage(language);
    UpdateCommandStates();

    // The first device choice and the ID list fill run from single-shot timers (200 and 300 ms),
    // after the constructor returns and the window is showing.
    TimerFor(kTimerFirstDevice).start();
    TimerFor(kTimerFillIds).start();
    StartFollowingFiles();
}

void CLumitagv11Dlg::StartWatchingDevices()
{
    // If no monitor starts, no notifier is made and deviceNotifier_ stays null, which Initialise
    // reports when watching was asked for.
    if (!devices_.StartMonitor()) return;
    deviceNotifier_ = new QSocketNotifier(devices_.MonitorFd(), QSocketNotifier::Read, this);
    connect(deviceNotifier_, &QSocketNotifier::activated, this, [this] {
        // Each readable notification drains all pending monitor events and shows each change in
        // turn.
        for (const service::DeviceEvent& event : devices_.HandleMonitorEvents()) ShowDeviceChange(event.change);
    });
}

void CLumitagv11Dlg::FillModelSelector()
{
    // The blocker keeps clear, addItem and setCurrentIndex from calling ChooseModel while the list
    // is rebuilt.
    const QSignalBlocker block(modelSelector_);
    modelSelector_->clear();
    for (const DeviceModel& model : Catalogue()) modelSelector_->addItem(Qs(model.name));
    // The stored name picks its entry by a prefix match ignoring case; none
    // stored picks the first entry without applying it.
    const QString stored = QString::fromStdString(session_.ModelName());
    int index = 0;
    if (!stored.isEmpty()) {
        for (int i = 0; i < modelSelector_->count(); ++i) {
            // A stored "x" picks the first entry whose name begins with "x" or "X". A stored name
            // that matches nothing falls back to entry 0.
            if (modelSelector_->itemText(i).startsWith(stored, Qt::CaseInsensitive)) {
                index = i;
                break;
            }
        }
    }
    modelSelector_->setCurrentIndex(index);
}

void CLumitagv11Dlg::ApplyLanguage(int index)
{
    // Relabels only when the language could be applied; otherwise the window keeps its current
    // texts.
    if (lumitag::ApplyLanguage(index, session_.reporter())) Relabel(index);
}

void CLumitagv11Dlg::Relabel(int index)
{
    // The application's language goes first, so the menu, row and dialog texts that follow are
    // read in the new language.
    ui::ApplyApplicationLanguage(index);
    RelabelMenus();
    FillRowMenus();
    RefreshRows();
    ui::ApplyDialogTexts(this, kMainWindow, ui::Tooltips::FromTexts);
    // Row controls have no texts of their own in the packs: they take their
    // column's heading as tooltip.
    for (int column = 0; column < static_cast<int>(std::size(kHeadings)); ++column) {
        const QWidget* heading = ui::FindControl(this, kHeadings[column].id);
        // A missing heading gives an empty tooltip. Every heading is a QLabel made in BuildRows,
        // which the qobject_cast depends on.
        const QString tip = heading ? qobject_cast<const QLabel*>(heading)->text() : QString();
        for (Row& row : rows_) row.widgets.at(static_cast<std::size_t>(column))->setToolTip(tip);
    }
    // Pane 0 shows the model's name text in the current language.
    SetStatus(0, QString::fromStdString(ModelStatusText(session_.ModelName(), CurrentLanguage())));
}

void CLumitagv11Dlg::ChooseLanguage(int index)
{
    // Unlike ApplyLanguage at start-up, this takes the settings, so the user's choice is passed to
    // them as well as applied.
    const bool usable = lumitag::ChooseLanguage(index, session_.Settings(), session_.reporter());
    if (usable) Relabel(index);
}

void CLumitagv11Dlg::RelabelMenus()
{
    // label.id indexes topMenus_, so each top-menu key's id is its menu's position in that list.
    for (const MenuLabel& label : MenuLabels(kTopMenuKeys))
        topMenus_.at(static_cast<std::size_t>(label.id))->setTitle(QString::fromStdString(label.text));
    for (const MenuLabel& label : MenuLabels(kMenuItemKeys))
        if (QAction* action = Action(label.id)) action->setText(QString::fromStdString(label.text));
    // The Station action is found by its object name because it is not in actions_.
    if (auto* station = findChild<QAction*>(QStringLiteral("toolStation")))
        station->setText(Qs(GetLangString("IDS_TOOL_STATION")));
}

void CLumitagv11Dlg::RestorePlacement()
{
    QList<QRect> screens;
    // Available geometry leaves out areas such as taskbars.
    for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    const auto stored = service::WindowPlacement(session_).Stored();
    if (!stored) {
        // The first run: the size the layout asks for, but never past the
        // screen's bottom, where the status bar would be cut off.
        if (!screens.isEmpty()) resize(sizeHint().boundedTo(screens.front().size()));
        return;
    }
    setGeometry(service::KeptOnScreen(stored->geometry, screens));
    // The window is maximised after the stored normal geometry is set, so un-maximising returns to
    // that rectangle.
    if (stored->maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void CLumitagv11Dlg::StorePlacement()
{
    // The normal geometry, so that a window closed maximised comes back
    // maximised and still knows its size for un-maximising. Closing is no
    // time for a box: a settings file that cannot be written has been
    // reported by the change that tried before.
    const bool maximized = isMaximized();
    // An invalid normal geometry while maximised falls back to the current geometry.
    const QRect normal = maximized && normalGeometry().isValid() ? normalGeometry() : geometry();
    (void)service::WindowPlacement(session_).Store({normal, maximized});
}

void CLumitagv11Dlg::ShowHelp()
{
    // The help window is made once and reused: later calls only show it, raise it and activate it.
    if (!helpWindow_) {
        auto* window = new QDialog(this);
        window->setWindowTitle(QStringLiteral("Lumitag"));
        auto* browser = new QTextBrowser(window);
        browser->setOpenExternalLinks(true);
        browser->setMarkdown(UserGuideText());
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(browser);
        window->resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 36);
        helpWindow_ = window;
    }
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void CLumitagv11Dlg::About()
{
    // exec() is modal and returns when the OK button accepts the box.
    CAboutDlg dialog(this);
    dialog.exec();
}

void CLumitagv11Dlg::FileExit()
{
    // The empty caption becomes a blank title through BoxTitle. Answering no keeps the window
    // open.
    if (options_.askOnExit &&
        !ui::AskBox(session_.reporter(), ui::BoxIcon::Question, "", std::string(fixed_texts::kExit)))
        return;
    close();
}

void CLumitagv11Dlg::closeEvent(QCloseEvent* event)
{
    if (session_.JobRunning() || series_.Running()) {
        // The job stops after its current report and the window closes when
        // its end arrives, with the event loop running all along: the job's
        // events still need it.
        closing_ = true;
        // The series is stopped before the worker is cancelled, in the same order as in the
        // destructor.
        series_.Stop();
        session_.Worker().Cancel();
        hide();
        event->ignore();
        return;
    }
    (void)commands_.SaveParams();
    if (options_.rememberPlacement) StorePlacement();
    // The wait dialog is closed with the window so it does not stay on screen alone.
    if (waitDialog_) waitDialog_->close();
    QMainWindow::closeEvent(event);
}

void CLumitagv11Dlg::keyPressEvent(QKeyEvent* event)
{
    // Escape closes at once (saving the parameters); Enter does nothing.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Return and Enter are swallowed here, so QMainWindow never sees them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QMainWindow::keyPressEvent(event);
}

bool CLumitagv11Dlg::eventFilter(QObject* watched, QEvent* event)
{
    // A right-click on the ID list only picks the target of Copy and Paste:
    // the tree would otherwise make the clicked ID (and its program) current.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Returning true hides the press from the tree. The separate context-menu event still reaches
    // customContextMenuRequested, so the menu opens without changing the current item.
    if (idTree_ && watched == idTree_->viewport() && press &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace lumitag::app
