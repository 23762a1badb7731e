#pragma once
// A session on a throw-away program folder, a scriptable HID backend and a
// virtual clock, for the service tests; and small helpers around it.

#include <gtest/gtest.h>

#include <QImage>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/FakeHidBackend.h"
#include "link/Sleeper.h"
#include "model/IniFile.h"
#include "model/Reporter.h"
#include "model/SettingsStore.h"
#include "model/SignProgram.h"
#include "model/WorkFiles.h"
#include "service/Session.h"
#include "tests/model/TempProgramFolder.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/FakeSignSession.h"
#include "tests/support/Hex.h"

namespace lumitag::service::test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Saturday 2015-08-15 14:05:09.
inline LocalTime FixedTime() { return LocalTime{2015, 8, 15, 14, 5, 9, 6}; }

// A sleeper that holds every pause until opened, so a job can be caught
// while it runs.
class GateSleeper : public Sleeper {
public:
    void Pause(std::chrono::milliseconds) override
    {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [&] { return open_; });
    }
    void Open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest()
    {
        lumitag::test::EnsureGuiApplication();  // text is drawn with Qt's fonts
        fs::create_directories(folder_.Folder() / "Image");
    }

    // A session on the temporary folder with `model` stored as "LedType".
    service::Session& Open(const std::string& model, Sleeper* sleeper = nullptr)
    {
        {
            SettingsStore settings(folder_.WorkData() / "System.set");
            settings.SetLedType(model);
        }
        SessionOptions options = lumitag::test::SessionOptionsOn(folder_.Folder(), sign_, sleeper);
        options.clock = FixedTime;
        session_ = std::make_unique<service::Session>(reporter_, options);
        EXPECT_TRUE(session_->LoadCurrentProgram().ok());
        return *session_;
    }

    // A second session on the same folder, as the command line opens one
    // while the desktop program runs.
    std::unique_ptr<service::Session> OpenAnother()
    {
        SessionOptions options = lumitag::test::SessionOptionsOn(folder_.Folder(), sign_);
        options.frameLog = false;
        auto other = std::make_unique<service::Session>(otherReporter_, options);
        EXPECT_TRUE(other->LoadCurrentProgram().ok());
        return other;
    }

    // The INFO value of a work file, read from disk.
    std::string FileValue(const std::string& key, int id = 0)
    {
        CIniFile file(folder_.WorkFile(id));
        file.Load();
        return file.GetString(kProgramSection, key);
    }

    // A picture of `width` x `height` red pixels as a BMP file in the folder.
    fs::path Picture(const std::string& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(0xFFFF0000u);
        const fs::path path = folder_.Folder() / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "BMP"));
        return path;
    }

    // Payloads of the reports written so far (without the report ID).
    std::vector<Bytes> Payloads() const { return sign_.Payloads(); }

    testing::TempProgramFolder folder_;
    lumitag::test::FakeSignRig sign_;
    FakeHidBackend& backend_ = sign_.backend;
    VirtualClock& clock_ = sign_.clock;
    RecordingReporter reporter_;
    RecordingReporter otherReporter_;
    std::unique_ptr<service::Session> session_;
};

using lumitag::test::Hex;

// The first `frame.size()` bytes of a report payload equal `frame`, and the
// rest is zero.
inline bool ReportHolds(const Bytes& payload, const Bytes& frame)
{
    if (payload.size() < frame.size()) return false;
    for (std::size_t i = 0; i < payload.size(); ++i)
        if (payload[i] != (i < frame.size() ? frame[i] : 0)) return false;
    return true;
}

}  // namespace lumitag::service::test
