/*
 * Builds the ID dialogs for screenshots over a private State. That State holds a temporary program
 * folder, a virtual clock, a recording reporter, a fake HID backend on that clock, a session and
 * the ID services. Its constructor sets the model to Q26, writes an older-format ID list into the
 * settings file and registers IDs 1 and 12, so the dialogs open with content. Make builds one
 * dialog per name listed by Names(), adjusting a control in two cases before returning it.
 */
#include "app/screens/IdScreens.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <fstream>

#include "ids/CDialogGroup.h"
#include "ids/CDialogID.h"
#include "ids/CDialogIDSet.h"
#include "ids/CTreeOptionsCtrl.h"
#include "ids/SessionIdServices.h"
#include "link/FakeHidBackend.h"
#include "link/Sleeper.h"
#include "model/SettingsStore.h"
#include "service/Session.h"
#include "service/SignIds.h"
#include "ui/ControlNumbers.h"
#include "ui/DialogTexts.h"

namespace lumitag::app {
namespace {

// The ID the modify dialog opens on; it is registered as Canteen and listed as LEDID12 in the
// older list.
constexpr int kShownId = 12;

// The settings' older ID list, as an older program version left it.
void WriteOlderIdList(const std::filesystem::path& path)
{
    // Five IDs sit in LEDID_Str, each right-aligned in four characters, each with its own LEDIDn
    // name line, using CRLF line ends.
    const std::string text =
        "[LEDData]\r\nLEDID_Num=5\r\nLEDID_Str=   1   2  12  40 200\r\n"
        "LEDID1=Entrance\r\nLEDID2=Hall\r\nLEDID12=Canteen\r\nLEDID40=Platform 3\r\nLEDID200=Car park\r\n";
    // Binary mode keeps the \r\n as written; a failed open or write is not reported.
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

struct IdScreens::State {
    // The initializers depend on declaration order: session reads folder, backend and clock, which
    // are declared before it, and services takes session.
    State() : session(reporter, Options(folder, backend, clock)), services(session)
    {
        (void)session.SetModelOverride("Q26");
        std::error_code ec;
        std::filesystem::create_directories(session.ProgramFolder() / "WorkData", ec);
        WriteOlderIdList(session.Settings().Path());
        service::SignIdRegistry registry(session);
        (void)registry.Add(1, "Entrance");
        (void)registry.Add(kShownId, "Canteen");
    }

    // Static, so it can run inside session's initializer while State is still being built.
    static service::SessionOptions Options(const QTemporaryDir& folder, FakeHidBackend& backend, VirtualClock& clock)
    {
        service::SessionOptions options;
        options.programFolder = folder.path().toStdString();
        options.backend = &backend;
        options.sleeper = &clock;
        options.frameLog = false;
        return options;
    }

    QTemporaryDir folder;
    VirtualClock clock;
    RecordingReporter reporter;
    // Declared after clock, so the clock it is given already exists.
    FakeHidBackend backend{&clock};
    service::Session session;
    ids::SessionIdServices services;
};

IdScreens::IdScreens() : state_(std::make_unique<State>()) {}

IdScreens::~IdScreens() = default;

QStringList IdScreens::Names()
{
    return {QStringLiteral("id-editor-add"), QStringLiteral("id-editor-auto-add"), QStringLiteral("id-editor-modify"),
            QStringLiteral("id-tool"), QStringLiteral("group-send")};
}

std::unique_ptr<QWidget> IdScreens::Make(const QString& name)
{
    auto& services = state_->services;
    if (name == QLatin1String("id-editor-add"))
        return std::make_unique<ids::CDialogID>(services, ids::CDialogID::Mode::Add, 0);
    if (name == QLatin1String("id-editor-auto-add")) {
        auto dialog = std::make_unique<ids::CDialogID>(services, ids::CDialogID::Mode::Add, 0);
        // Ticks the auto-add box before returning, so the shot shows it ticked.
        ui::FindControlAs<QCheckBox>(dialog.get(), ui::control::kIdEditorAutoAdd)->setChecked(true);
        return dialog;
    }
    if (name == QLatin1String("id-editor-modify"))
        return std::make_unique<ids::CDialogID>(services, ids::CDialogID::Mode::Modify, kShownId);
    if (name == QLatin1String("id-tool")) return std::make_unique<ids::CDialogIDSet>(services);
    if (name == QLatin1String("group-send")) {
        auto dialog = std::make_unique<ids::CDialogGroup>(services);
        // One sign unticked, so both images show.
        auto* tree = ui::FindControlAs<ids::CTreeOptionsCtrl>(dialog.get(), ui::control::kGroupTree);
        // The third child of the first top-level item is set Unchecked only when at least three
        // children exist; otherwise the dialog is returned as built.
        if (auto* root = tree->topLevelItem(0); root && root->childCount() > 2)
            ids::CTreeOptionsCtrl::SetItemImage(root->child(2), ids::ItemImage::Unchecked);
        return dialog;
    }
    // A name that matches none of the tests above ends here.
    return nullptr;
}

}  // namespace lumitag::app
