/*
 * Helpers for the link tests: byte joining, hex text in the same form as the log lines, image and
 * ramp builders, slot parameters and event sinks that turn each job event into a string.
 * RecordingEvents stores events under a mutex, so a test on the main thread can read what a job
 * thread delivered. GateEvents stops the job thread inside its first event until the test releases
 * it, so the test can act while a job is running. WorkerRig joins a fake backend, a link and a
 * SendWorker whose log goes to a fresh temporary folder. It applies a model, attaches its events
 * and, unless told otherwise, opens the sign at kSignPath; its destructor waits for the job before
 * deleting the folder.
 */
#pragma once
// Helpers shared by the link tests: hex vectors, a recording event sink, a
// worker wired to a fake link on a virtual clock in a temporary folder.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "link/FakeHidBackend.h"
#include "link/Frames.h"
#include "link/HidLink.h"
#include "link/SendWorker.h"
#include "link/Sleeper.h"
#include "model/Reporter.h"
#include "tests/support/FakeSignRig.h"
#include "tests/support/Hex.h"
#include "tests/support/Reports.h"

namespace lumitag::test {

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::string ToHex(std::span<const std::uint8_t> bytes)
{
    // Each byte becomes two uppercase digits and a space, so {0x48, 0x0A} gives "48 0A " with a
    // trailing space, matching the hex lines in the log.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s;
    for (auto b : bytes) {
        s.push_back(kDigits[b >> 4]);
        s.push_back(kDigits[b & 15]);
        s.push_back(' ');
    }
    return s;
}

inline PackedImage Image(Bytes data)
{
    PackedImage image;
    // The size is read before data is moved away; after the move, data.size() could no longer be
    // relied on.
    image.size = static_cast<int>(data.size());
    image.data = std::move(data);
    return image;
}

// `count` bytes starting at `first`, counting up (mod 256).
inline Bytes Ramp(int count, int first = 0)
{
    Bytes out(count);
    // The cast wraps past 255, so Ramp(3, 255) gives FF 00 01.
    for (int i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(first + i);
    return out;
}

inline void SetSlot(SlotParamTable& params, int slot, int effect, int speed, int time, int marquee, int send, int blink)
{
    // The table holds 10 entries per field, at index field * 10 + slot, so slot should be 0 to 9
    // to stay inside its field's block; kind is set to 1 for every slot passed in.
    params.values[static_cast<int>(SlotField::kind) * 10 + slot] = 1;
    params.values[static_cast<int>(SlotField::effect) * 10 + slot] = effect;
    params.values[static_cast<int>(SlotField::speed) * 10 + slot] = speed;
    params.values[static_cast<int>(SlotField::time) * 10 + slot] = time;
    params.values[static_cast<int>(SlotField::marquee) * 10 + slot] = marquee;
    params.values[static_cast<int>(SlotField::send) * 10 + slot] = send;
    params.values[static_cast<int>(SlotField::blink) * 10 + slot] = blink;
}

inline ModelSettings Model(std::string_view name)
{
    ModelSettings settings;
    // An unknown name fails the test and prints the name, but default settings are still returned.
    EXPECT_TRUE(ApplyModel(settings, name)) << name;
    return settings;
}

// The frames of a plan (pause-only steps left out).
inline std::vector<Bytes> FramesOf(const SendPlan& plan)
{
    std::vector<Bytes> frames;
    for (const auto& step : plan.steps)
        if (!step.bytes.empty()) frames.push_back(step.bytes);
    return frames;
}

// One recorded event, printed for readable comparisons.
class RecordingEvents : public SendEvents {
public:
    void Progress(int percent, JobResult code, bool done) override
    {
        Add("progress " + std::to_string(percent) + " " + std::to_string(static_cast<int>(code)) + (done ? " done" : ""));
    }
    void GroupResult(int succeeded, int count) override
    {
        Add("group " + std::to_string(succeeded) + "/" + std::to_string(count));
    }
    void ScanFinished() override { Add("scan finished"); }
    void SendFinished() override { Add("send finished"); }
    void ScanProgress(int percent, bool end) override
    {
        Add("scan " + std::to_string(percent) + (end ? " end" : ""));
    }
    // Kept apart, so the lists above read as the window messages did. Each
    // reads "<result>" or "<result>: <why a write failed>".
    void JobEnded(JobResult result, const std::string& writeError) override
    {
        std::lock_guard lock(mutex_);
        // The result is stored as its integer, with ": reason" added only when writeError is not
        // empty, for example "3: fake write failure".
        ends_.push_back(std::to_string(static_cast<int>(result)) + (writeError.empty() ? "" : ": " + writeError));
        // The event count is taken under the same mutex as events_, so it shows exactly which
        // events came before this job ended.
        eventsAtEnd_.push_back(events_.size());
    }
    std::vector<std::string> Ends() const
    {
        std::lock_guard lock(mutex_);
        return ends_;
    }
    // How many events had come when each job ended.
    std::vector<std::size_t> EventsAtEnd() const
    {
        std::lock_guard lock(mutex_);
        return eventsAtEnd_;
    }

    std::vector<std::string> All() const
    {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // The events other than the per-report progress of unfinished jobs.
    std::vector<std::string> Milestones() const
    {
        std::vector<std::string> out;
        for (const auto& e : All())
            if (e.rfind("progress ", 0) != 0 || e.ends_with("done")) out.push_back(e);
        return out;
    }

protected:
    // Every override above goes through Add, so a subclass can intercept all events in this one
    // place.
    virtual void Add(std::string event)
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::string> ends_;
    std::vector<std::size_t> eventsAtEnd_;
};

// Holds the job thread inside its first event until released.
class GateEvents : public RecordingEvents {
public:
    void WaitUntilHeld()
    {
        std::unique_lock lock(gate_);
        // Returns once the job thread has entered Add at least once.
        cv_.wait(lock, [&] { return held_; });
    }
    void Release()
    {
        std::lock_guard lock(gate_);
        released_ = true;
        cv_.notify_all();
    }

protected:
    void Add(std::string event) override
    {
        // The event is recorded before blocking, so the test can see it while the job is held.
        // gate_ is separate from mutex_, so calling All() during the hold cannot deadlock.
        RecordingEvents::Add(std::move(event));
        std::unique_lock lock(gate_);
        held_ = true;
        cv_.notify_all();
        // released_ is never reset, so only the events that come before Release() block; later
        // ones pass straight through.
        cv_.wait(lock, [&] { return released_; });
    }

private:
    std::mutex gate_;
    std::condition_variable cv_;
    bool held_ = false;
    bool released_ = false;
};

inline std::filesystem::path UniqueTempFolder()
{
    // The process-wide counter and the random number together keep folders apart within one run
    // and between concurrent runs.
    static std::atomic<int> counter{0};
    std::random_device random;
    auto folder = std::filesystem::temp_directory_path() /
                  ("lumitag-link-" + std::to_string(random()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline const LocalTime kSaturday{2015, 8, 15, 14, 5, 9, 6};
inline const std::string kSignPath = "/dev/hidraw3";

// A worker on a fake link with one sign open, on a virtual clock.
struct WorkerRig : FakeSignRig {
    // Members are built in declaration order (folder, events, link, worker), so the log path, the
    // event sink and the link all exist before the worker; the clock lambda fixes the time to
    // kSaturday.
    explicit WorkerRig(std::string_view model = "Q06", bool plugged = true)
        : folder(UniqueTempFolder()), link(backend, &clock), worker(link, clock, folder / "Debug.Log", [] { return kSaturday; })
    {
        worker.ApplyModel(model);
        worker.SetEvents(&events);
        if (plugged) {
            EXPECT_TRUE(Connect(link, kSignPath));
        }
    }
    ~WorkerRig()
    {
        // The job is waited for before remove_all, so it is not writing Debug.Log while the folder
        // is deleted; removal errors are ignored.
        worker.Wait();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The payloads of the reports (report ID checked and stripped).
    std::vector<Bytes> Payloads() const
    {
        for (const auto& report : backend.Reports()) {
            // Each report must be 65 bytes, with report ID 0 as its first byte.
            EXPECT_EQ(report.bytes.size(), 65u);
            EXPECT_EQ(report.bytes[0], 0x00);
        }
        return FakeSignRig::Payloads();
    }
    std::string Log() const { return ReadFile(folder / "Debug.Log"); }

    std::filesystem::path folder;
    RecordingEvents events;
    HidLink link;
    SendWorker worker;
};

}  // namespace lumitag::test
