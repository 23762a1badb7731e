#pragma once
// A main window over a throw-away program folder, a fake HID backend, a
// virtual clock and recorded boxes, with editors and file dialogs replaced.

#include <QString>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CLumitagv11Dlg.h"
#include "ui/DialogTexts.h"
#include "link/FakeHidBackend.h"
#include "link/Sleeper.h"
#include "model/Reporter.h"
#include "service/Session.h"
#include "tests/model/TempProgramFolder.h"
#include "tests/support/FakeSignRig.h"

namespace lumitag::app::testing {

class WindowFixture {
public:
    // `withData`: borrow the built Data/ folder (glyph models need it).
    explicit WindowFixture(bool withData = true, bool withWorkData = true);
    ~WindowFixture();

    const std::filesystem::path& Folder() const { return folder_.Folder(); }
    FakeHidBackend& Backend() { return sign_.backend; }
    VirtualClock& Clock() { return sign_.clock; }
    lumitag::test::FakeSignRig& Sign() { return sign_; }
    RecordingReporter& Reporter() { return reporter_; }
    DialogHooks& Hooks() { return hooks_; }
    service::Session& Session() { return *session_; }
    CLumitagv11Dlg& Window() { return *window_; }

    // Before Open: the settings and ID list the program starts with.
    void StoreSettings(const std::string& model, int language, int nowId, int mode485 = 0);
    void RegisterIds(const std::vector<int>& ids, const std::vector<int>& checked = {});
    // Writes the sample program into `id`'s work file for `model`.
    void WriteProgram(int id, const std::string& model, int filledRows);
    void PutContent(int id, int slot, const std::string& content, int kind = 1);
    // Before Open: `model` in English with ID `id` current, its work file
    // holding the sample program on `filledRows` rows.
    void StoreProgram(const std::string& model, int filledRows, int id = 1);

    // Before Open: every pause of the link goes to `sleeper` instead of the
    // virtual clock (a test that holds a job mid-way).
    void UseSleeper(Sleeper* sleeper) { sleeper_ = sleeper; }
    // Before Open: the session reports to `reporter` (one that records
    // captions) instead of the fixture's recorder.
    void UseReporter(lumitag::Reporter* reporter) { ownReporter_ = reporter; }
    // Before Open: the window's options (no device watching, asks on exit).
    WindowOptions& Options() { return options_; }
    // Builds the session and the window (running its start-up); again: the
    // next run of the program on the same folder.
    void Open();
    // Hands the window to the caller, who then decides when it goes.
    CLumitagv11Dlg* TakeWindow() { return window_.release(); }
    // Options for a second session on the same folder, as the command line
    // opens one while the window runs.
    service::SessionOptions CliOptions();
    // Runs queued events until no job runs and none is waiting to start.
    void Settle();
    // Opens the first sign as the start-up's delayed device choice does.
    void ConnectSign(const std::string& path = "/dev/hidraw7");
    // Settings of `model` in English with ID 1 current, then Open: the
    // window on whatever program that ID has or gets.
    CLumitagv11Dlg& OpenModel(const std::string& model);
    // StoreProgram, then Open: the window as a test of one program starts.
    CLumitagv11Dlg& OpenProgram(const std::string& model, int filledRows);
    // OpenProgram with the sign connected: ready to send.
    CLumitagv11Dlg& OpenConnected(const std::string& model, int filledRows);

    std::filesystem::path WorkFile(int id) const;
    // The program of `id` as the file holds it now.
    SlotParamTable ParamsOnDisk(int id) const;
    std::vector<std::string> MessageTexts() const { return reporter_.texts(); }

private:
    lumitag::testing::TempProgramFolder folder_;
    lumitag::test::FakeSignRig sign_;
    RecordingReporter reporter_{true};
    DialogHooks hooks_;
    Sleeper* sleeper_ = nullptr;
    lumitag::Reporter* ownReporter_ = nullptr;
    WindowOptions options_{false, true};
    std::unique_ptr<service::Session> session_;
    std::unique_ptr<CLumitagv11Dlg> window_;
};

// The window's control `id`; a missing one ends the test program, since every
// check after it would be meaningless.
template <class T>
T* Control(CLumitagv11Dlg& window, int id)
{
    T* control = ui::FindControlAs<T>(&window, id);
    if (!control) qFatal("no control %d", id);
    return control;
}

inline bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The ID list's row of sign ID `id`, or null.
inline QTreeWidgetItem* IdItem(QTreeWidget* tree, int id)
{
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->child(i)->data(0, Qt::UserRole).toInt() == id) return root->child(i);
    return nullptr;
}

}  // namespace lumitag::app::testing
