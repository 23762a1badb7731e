/*
 * Builds the group send dialog and runs group jobs from it. FillTree fills a tree with one root
 * and one check-box child per entry of the services' LegacyIds, and the All, No All and Reverse
 * buttons change only those children's images. A job button leads to OnJob, which reads the ticked
 * children back into IDs through SelectedIds and hands them to the services' StartGroupJob. When
 * that start succeeds, the four job buttons stay disabled until the services emit groupJobEnded.
 * FillTree sets root_, which ForEachChild and SelectedIds both read, so it must run before any
 * button can be pressed.
 */
#include "ids/CDialogGroup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ids/CTreeOptionsCtrl.h"
#include "ids/IdServices.h"
#include "service/IdEditing.h"
#include "ui/ControlNumbers.h"
#include "ui/DialogStyle.h"
#include "ui/DialogTexts.h"

namespace lumitag::ids {

using enum ui::control::GroupDialog;
namespace {

// Turning off autoDefault keeps Enter in the dialog from pressing whichever button has focus, so a
// key press alone cannot start a job.
QPushButton* Button(int id, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    // The control number is what ApplyDialogTexts, called later in the constructor, uses to match
    // this button to its text in the language pack.
    ui::SetControlId(button, id);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CDialogGroup::CDialogGroup(IdServices& services, QWidget* parent) : QDialog(parent), services_(services)
{
    setWindowTitle(QStringLiteral("Group Send"));
    tree_ = new CTreeOptionsCtrl(this);
    ui::SetControlId(tree_, kGroupTree);
    auto* all = Button(kGroupAll, "All", this);
    auto* noAll = Button(kGroupNoAll, "No All", this);
    auto* reverse = Button(kGroupReverse, "Reverse", this);

    auto* powerBox = new QGroupBox(QStringLiteral("Power"), this);
    ui::SetControlId(powerBox, kGroupPowerBox);
    auto* powerOn = Button(kGroupPowerOn, "Power ON", powerBox);
    auto* powerOff = Button(kGroupPowerOff, "Power OFF", powerBox);
    auto* powerLayout = new QVBoxLayout(powerBox);
    powerLayout->addWidget(powerOn);
    powerLayout->addWidget(powerOff);

    auto* sendBox = new QGroupBox(QStringLiteral("Send"), this);
    ui::SetControlId(sendBox, kGroupSendBox);
    auto* sendAll = Button(kGroupSendAll, "Send All", sendBox);
    auto* sendSelected = Button(kGroupSendSelected, "Send Selected", sendBox);
    auto* sendLayout = new QVBoxLayout(sendBox);
    sendLayout->addWidget(sendAll);
    sendLayout->addWidget(sendSelected);

    auto* tickRow = new QHBoxLayout;
    tickRow->addWidget(all);
    tickRow->addWidget(noAll);
    tickRow->addWidget(reverse);
    auto* left = new QVBoxLayout;
    left->addWidget(tree_, 1);
    left->addLayout(tickRow);
    auto* right = new QVBoxLayout;
    right->addWidget(powerBox);
    right->addWidget(sendBox);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    // The minimum size is measured in font units, 24 average characters wide and 14 lines tall, so
    // it grows with the dialog font.
    tree_->setMinimumSize(fontMetrics().averageCharWidth() * 24, fontMetrics().height() * 14);

    // This list must be filled before the SetJobButtonsEnabled call at the end of the constructor,
    // which walks it.
    jobButtons_ = {powerOn, powerOff, sendAll, sendSelected};
    FillTree();
    ui::ApplyDialogBackground(this);
    ui::ApplyDialogTexts(this, kGroupDialog, ui::Tooltips::FromTexts);

    // Each tick button only changes the item images; IsTicked reads those images back, so the
    // image is the only tick state the dialog keeps.
    connect(all, &QPushButton::clicked, this,
            [this] { ForEachChild([](QTreeWidgetItem* item) { CTreeOptionsCtrl::SetItemImage(item, ItemImage::Checked); }); });
    connect(noAll, &QPushButton::clicked, this, [this] {
        ForEachChild([](QTreeWidgetItem* item) { CTreeOptionsCtrl::SetItemImage(item, ItemImage::Unchecked); });
    });
    connect(reverse, &QPushButton::clicked, this, [this] {
        ForEachChild([](QTreeWidgetItem* item) {
            CTreeOptionsCtrl::SetItemImage(item, CTreeOptionsCtrl::IsTicked(item) ? ItemImage::Unchecked
                                                                                : ItemImage::Checked);
        });
    });
    connect(powerOn, &QPushButton::clicked, this, [this] { OnJob(GroupMode::PowerOn); });
    connect(powerOff, &QPushButton::clicked, this, [this] { OnJob(GroupMode::PowerOff); });
    // Both send buttons send to the ticked IDs only.
    connect(sendAll, &QPushButton::clicked, this, [this] { OnJob(GroupMode::Send); });
    connect(sendSelected, &QPushButton::clicked, this, [this] { OnJob(GroupMode::Send); });
    // Emitted on this thread once the job's last event has arrived.
    connect(&services_, &IdServices::groupJobEnded, this, [this] { SetJobButtonsEnabled(true); });
    // The services may already be watching a job when the dialog opens, and then the job buttons
    // start disabled so this dialog cannot start a second one.
    SetJobButtonsEnabled(!services_.GroupJobRunning());
}

// Clearing first means a second call rebuilds the tree instead of adding a second root.
void CDialogGroup::FillTree()
{
    tree_->clear();
    root_ = new QTreeWidgetItem(tree_, QStringList{QStringLiteral("LED")});
    CTreeOptionsCtrl::SetItemImage(root_, ItemImage::Group);
    for (const auto& entry : services_.LegacyIds()) {
        // SelectedIds later reads the ID back from this text, so a label without "." gives a child
        // that can be ticked but is never sent.
        auto* child = new QTreeWidgetItem(root_, QStringList{QString::fromStdString(entry.label)});
        CTreeOptionsCtrl::SetItemImage(child, ItemImage::Unchecked);
        // Every ID starts ticked.
        CTreeOptionsCtrl::SetItemImage(child, ItemImage::Checked);
    }
    // The root is expanded so its children are visible and can be ticked without opening it first.
    tree_->expandItem(root_);
}

// Only the direct children of root_ are visited, so the root keeps its Group image whatever the
// tick buttons do.
template <typename Change>
void CDialogGroup::ForEachChild(Change change)
{
    for (int i = 0; i < root_->childCount(); ++i) change(root_->child(i));
}

// Children are visited in tree order and duplicates are kept. For example, a ticked child
// "12.Canteen" has its dot at 2, so left(2) gives "12" and ReadIdText receives "12"; the same
// child unticked adds nothing.
std::vector<int> CDialogGroup::SelectedIds() const
{
    std::vector<int> ids;
    for (int i = 0; i < root_->childCount(); ++i) {
        const QTreeWidgetItem* child = root_->child(i);
        const QString text = child->text(0);
        // indexOf gives -1 when there is no dot, and the dot >= 0 test below then leaves the child
        // out.
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        if (CTreeOptionsCtrl::IsTicked(child) && dot >= 0)
            ids.push_back(service::ReadIdText(text.left(dot).toStdString()));
    }
    return ids;
}

// With nothing ticked, StartGroupJob is never called and the buttons stay enabled.
void CDialogGroup::OnJob(GroupMode mode)
{
    const std::vector<int> ids = SelectedIds();
    if (ids.empty()) return;
    // If StartGroupJob refuses, because a job is already watched or the start failed, the buttons
    // stay enabled so the user can try again.
    if (services_.StartGroupJob(ids, mode)) SetJobButtonsEnabled(false);
}

// Only the four job buttons are switched; the tree and the tick buttons stay usable while a job
// runs.
void CDialogGroup::SetJobButtonsEnabled(bool enabled)
{
    for (QPushButton* button : jobButtons_) button->setEnabled(enabled);
}

}  // namespace lumitag::ids
