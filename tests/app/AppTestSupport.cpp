/*
 * Prepares the settings, ID list and work files inside a throw-away program folder, then builds a
 * session and the main window over them, with a fake sign and a fixed clock. The setup helpers
 * write straight to files, so they must run before Open, which reads them at start-up. Open can be
 * called again to stand for the next run on the same folder. The window is always destroyed before
 * the session it was built on. Settle alternates waiting on the worker with Qt event passes until
 * nothing is left to do.
 */
#include "tests/app/AppTestSupport.h"

#include <QCoreApplication>

#include "app/screens/SampleProgram.h"
#include "l10n/LanguageCatalogue.h"
#include "model/DeviceCatalogue.h"
#include "model/GroupStore.h"
#include "model/SettingsStore.h"
#include "model/SignProgram.h"
#include "model/WorkFiles.h"
#include "tests/support/FakeSignSession.h"

namespace lumitag::app::testing {

WindowFixture::WindowFixture(bool withData, bool withWorkData) : folder_(withWorkData)
{
    // The error_code overload only reports a failed link, such as an existing link or a missing
    // Data folder, so the fixture goes on without Data instead of throwing.
    std::error_code ec;
    if (withData)
        std::filesystem::create_directory_symlink(std::filesystem::path(LUMITAG_PROGRAM_DIR) / "Data",
                                                  folder_.Folder() / "Data", ec);
}

WindowFixture::~WindowFixture()
{
    // The window is built on the session, so it goes first, as in Open.
    window_.reset();
    session_.reset();
}

void WindowFixture::StoreSettings(const std::string& model, int language, int nowId, int mode485)
{
    SettingsStore settings(folder_.SettingsFile());
    // An empty model leaves the stored LED type as it is.
    if (!model.empty()) settings.SetLedType(model);
    settings.SetLanguage(language);
    settings.SetNowSelID(nowId);
    settings.SetMode485(mode485);
}

void WindowFixture::RegisterIds(const std::vector<int>& ids, const std::vector<int>& checked)
{
    GroupStore groups(folder_.IdListFile());
    groups.LoadIdList();
    for (int id : ids) {
        // Records are indexed by the ID itself, so ID 4 is records[4]; OR-ing 1u sets bit 0 and
        // keeps any other group bits.
        groups.records[static_cast<std::size_t>(id)].groups |= 1u;
        groups.records[static_cast<std::size_t>(id)].name = "Sign " + std::to_string(id);
    }
    // An ID that is only in `checked` gets the check bit but no name.
    for (int id : checked) groups.records[static_cast<std::size_t>(id)].checks |= 1u;
    groups.SaveIdList();
}

void WindowFixture::WriteProgram(int id, const std::string& model, int filledRows)
{
    SignProgram program;
    program.LoadProgram(EnsureWorkFile(folder_.Folder(), id, true, model));
    WriteSampleProgram(program, FindModel(model)->rows, filledRows);
}

void WindowFixture::PutContent(int id, int slot, const std::string& content, int kind)
{
    SignProgram program;
    program.LoadProgram(WorkFile(id));
    program.PutContent(slot, content);
    // `kind` defaults to 1, and `send` is set so the slot counts as one to send.
    program.Params().at(SlotField::kind, slot) = kind;
    program.Params().at(SlotField::send, slot) = 1;
    program.SaveParams();
}

void WindowFixture::StoreProgram(const std::string& model, int filledRows, int id)
{
    StoreSettings(model, kEnglishLanguage, id);
    WriteProgram(id, model, filledRows);
}

void WindowFixture::Open()
{
    // Opened again (the next run): the old window goes before its session.
    window_.reset();
    session_.reset();
    service::SessionOptions options = lumitag::test::SessionOptionsOn(folder_.Folder(), sign_, sleeper_);
    // A fixed time, so time-dependent output is the same in every run.
    options.clock = [] { return LocalTime{2026, 3, 5, 14, 7, 9, 4}; };
    // A reporter given through UseReporter replaces the fixture's recorder.
    session_ = std::make_unique<service::Session>(ownReporter_ ? *ownReporter_ : reporter_, options);
    window_ = std::make_unique<CLumitagv11Dlg>(*session_, hooks_, options_);
}

service::SessionOptions WindowFixture::CliOptions()
{
    // Unlike Open, neither the sleeper nor the fixed clock is passed on.
    service::SessionOptions options = lumitag::test::SessionOptionsOn(folder_.Folder(), sign_);
    options.frameLog = false;
    return options;
}

void WindowFixture::Settle()
{
    // The loop is bounded at 1000 rounds and returns silently if the window never goes idle,
    // leaving any failure to the test's later checks.
    for (int round = 0; round < 1000; ++round) {
        session_->Worker().Wait();
        QCoreApplication::processEvents();
        // A second pass handles events that were posted while the first pass ran, before the idle
        // check.
        QCoreApplication::processEvents();
        if (!session_->Worker().IsBusy() && window_->Idle() && !window_->Series().Running()) {
            // One more pass delivers whatever the finished job posted.
            QCoreApplication::processEvents();
            return;
        }
    }
}

void WindowFixture::ConnectSign(const std::string& path)
{
    sign_.backend.Plug(path);
    // Plugging the device only changes the fake backend; the window is never told, since options_
    // turns device watching off, so the arrival is handed to it directly.
    window_->OnDeviceEvent({HidEvent::Kind::Arrival, path});
}

CLumitagv11Dlg& WindowFixture::OpenModel(const std::string& model)
{
    StoreSettings(model, kEnglishLanguage, 1);
    Open();
    return *window_;
}

CLumitagv11Dlg& WindowFixture::OpenProgram(const std::string& model, int filledRows)
{
    StoreProgram(model, filledRows);
    Open();
    return *window_;
}

CLumitagv11Dlg& WindowFixture::OpenConnected(const std::string& model, int filledRows)
{
    OpenProgram(model, filledRows);
    ConnectSign();
    return *window_;
}

std::filesystem::path WindowFixture::WorkFile(int id) const { return folder_.WorkFile(id); }

// Reads the file afresh, so the result shows what was saved, not what the window holds in memory.
SlotParamTable WindowFixture::ParamsOnDisk(int id) const
{
    SignProgram program;
    program.LoadProgram(WorkFile(id));
    return program.Params();
}

}  // namespace lumitag::app::testing
