/*
 * Builds the ID dialogs in fixed states over a core that needs no device: a temporary folder holds
 * the registry and settings files, a fake HID backend runs on a virtual clock, a send worker
 * writes to it, and CoreIdServices joins them. All screens share one State, so a change made by
 * one screen is seen by the next. Names lists the screen names that Make accepts, and Make returns
 * null for any other name. The State members are constructed in declaration order, which the
 * constructor relies on.
 */
#include "ids/IdScreens.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <fstream>

#include "ids/CDialogGroup.h"
#include "ids/CDialogID.h"
#include "ids/CDialogIDSet.h"
#include "ids/CTreeOptionsCtrl.h"
#include "ids/CoreIdServices.h"
#include "ids/DialogSupport.h"
#include "link/FakeHidBackend.h"
#include "link/HidLink.h"
#include "link/SendWorker.h"
#include "link/Sleeper.h"
#include "model/GroupStore.h"
#include "model/SettingsStore.h"

namespace lumitag::ids {
namespace {

// The same ID is registered below and opened by the modify screen, so that screen shows a
// registered name.
constexpr int kShownId = 12;

// The settings' older ID list, as an older program version left it.
void WriteOlderIdList(const std::filesystem::path& path)
{
    const std::string text =
        "[LEDData]\r\nLEDID_Num=5\r\nLEDID_Str=   1   2  12  40 200\r\n"
        "LEDID1=Entrance\r\nLEDID2=Hall\r\nLEDID12=Canteen\r\nLEDID40=Platform 3\r\nLEDID200=Car park\r\n";
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

struct IdScreens::State {
    // Initialisers run in member order: folder exists before store and settings take their paths
    // from it, clock before backend, link and worker, and services last because it refers to all
    // of them.
    State()
        : store(std::filesystem::path(folder.path().toStdString()) / "IDLIST.id"),
          settings(std::filesystem::path(folder.path().toStdString()) / "System.set"),
          backend(&clock),
          link(backend, &clock),
          worker(link, clock, {}),
          services(store, settings, worker, link, reporter, "Q26")
    {
        // The file is written after settings is constructed, because the path comes from
        // settings.Path().
        WriteOlderIdList(settings.Path());
        store.records[1] = {"Entrance", 1, 1, 0};
        store.records[kShownId] = {"Canteen", 1, 1, 0};
        // The worker gets the same model string as the services.
        worker.ApplyModel("Q26");
    }

    QTemporaryDir folder;
    GroupStore store;
    SettingsStore settings;
    VirtualClock clock;
    RecordingReporter reporter;
    FakeHidBackend backend;
    HidLink link;
    SendWorker worker;
    CoreIdServices services;
};

// State is defined in this file, so the defaulted destructor must also be here, where unique_ptr
// can delete a complete type.
IdScreens::IdScreens() : state_(std::make_unique<State>()) {}

IdScreens::~IdScreens() = default;

QStringList IdScreens::Names()
{
    return {QStringLiteral("id-editor-add"), QStringLiteral("id-editor-auto-add"), QStringLiteral("id-editor-modify"),
            QStringLiteral("id-tool"), QStringLiteral("group-send")};
}

// Each call returns a new, unshown dialog, which the caller owns.
std::unique_ptr<QWidget> IdScreens::Make(const QString& name)
{
    auto& services = state_->services;
    if (name == QLatin1String("id-editor-add"))
        return std::make_unique<CDialogID>(services, CDialogID::Mode::Add, 0);
    if (name == QLatin1String("id-editor-auto-add")) {
        auto dialog = std::make_unique<CDialogID>(services, CDialogID::Mode::Add, 0);
        // Checking the box fires toggled, so OnAutoAdd runs and the range row is visible on this
        // screen.
        Control<QCheckBox>(dialog.get(), CDialogID::kAutoAdd)->setChecked(true);
        return dialog;
    }
    if (name == QLatin1String("id-editor-modify"))
        return std::make_unique<CDialogID>(services, CDialogID::Mode::Modify, kShownId);
    if (name == QLatin1String("id-tool")) return std::make_unique<CDialogIDSet>(services);
    if (name == QLatin1String("group-send")) {
        auto dialog = std::make_unique<CDialogGroup>(services);
        // One sign unticked, so both images show.
        auto* tree = Control<CTreeOptionsCtrl>(dialog.get(), CDialogGroup::kTree);
        // topLevelItem(0) is the root that FillTree made. Guarded by the child count, the third
        // child (index 2) is unticked while the rest stay ticked.
        if (auto* root = tree->topLevelItem(0); root && root->childCount() > 2)
            CTreeOptionsCtrl::SetItemImage(root->child(2), ItemImage::Unchecked);
        return dialog;
    }
    return nullptr;
}

}  // namespace lumitag::ids
