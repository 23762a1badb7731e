/*
 * Implements HidLink over a HidBackend. Enumerate, Add and DeviceArrived fill a list of device
 * paths. OpenLocked turns one path into the open handle plus current path. WriteReport frames
 * payloads into fixed-size reports for that handle. Each accessor and mutator takes the one mutex;
 * the Locked helpers expect it held, which lets OpenWithRetry and RemoveAt combine steps under one
 * lock. DeviceArrived and DeviceRemoved are built from separately locked calls, so the list may
 * change between their steps. Paths compare without regard to ASCII letter case.
 */
#include "link/HidLink.h"

#include <algorithm>
#include <array>

#include "model/AsciiText.h"
#include "model/Log.h"

namespace lumitag {
namespace {

// With the 100 ms pause this gives five opens and four pauses, so an arrived device is tried for
// about 400 ms before giving up.
constexpr int kArrivalOpenAttempts = 5;
constexpr std::chrono::milliseconds kArrivalRetryPause{100};

bool SamePath(const std::string& a, const std::string& b) { return EqualIgnoringAsciiCase(a, b); }

// Rejects empty paths and paths of kMaxDevicePath characters or more. Enumerate, Add and
// OpenLocked all apply it before a path is stored or opened.
bool SupportedPath(const std::string& path) { return !path.empty() && path.size() < kMaxDevicePath; }

}  // namespace

HidLink::HidLink(HidBackend& backend, Sleeper* sleeper) : backend_(backend), sleeper_(sleeper)
{
}

HidLink::~HidLink() = default;

bool HidLink::Enumerate()
{
    std::lock_guard lock(mutex_);
    auto found = backend_.Enumerate(kSignVendorId, kSignProductId);
    if (!found) return false;
    for (const auto& path : *found) {
        if (!SupportedPath(path)) {
            Log(LogLevel::Warning, "device path too long, skipped: " + path.substr(0, 64) + "...");
            continue;
        }
        // Duplicates are skipped case-insensitively, so calling Enumerate again only appends newly
        // attached signs.
        const bool listed = std::ranges::any_of(devices_, [&](const auto& p) { return SamePath(p, path); });
        if (!listed) devices_.push_back(path);
    }
    return true;
}

bool HidLink::Open(const std::string& path)
{
    std::lock_guard lock(mutex_);
    return OpenLocked(path);
}

bool HidLink::OpenLocked(const std::string& path)
{
    // The open device is closed first, so a failed open leaves no device current rather than the
    // previous one.
    CloseLocked();
    if (!SupportedPath(path)) {
        lastOpenError_ = OpenError::NotFound;
        lastOpenMessage_ = path.empty() ? "empty device path" : "device path too long";
        return false;
    }
    auto result = backend_.Open(path);
    lastOpenError_ = result.error;
    lastOpenMessage_ = result.message;
    if (!result.handle) return false;
    device_ = std::move(result.handle);
    currentPath_ = path;
    // Overwrites the backend's error on success, so LastOpenError reads None while a device is
    // current.
    lastOpenError_ = OpenError::None;
    return true;
}

bool HidLink::OpenWithRetry(const std::string& path)
{
    for (int attempt = 1;; ++attempt) {
        {
            std::lock_guard lock(mutex_);
            if (OpenLocked(path)) return true;
            // Only these two errors are retried, as a freshly arrived node may be absent or locked
            // briefly. Any other error ends the loop at once.
            const bool transient =
                lastOpenError_ == OpenError::PermissionDenied || lastOpenError_ == OpenError::NotFound;
            if (!transient || attempt >= kArrivalOpenAttempts || !sleeper_) return false;
        }
        // The pause runs outside the lock, so other callers are not blocked for the 100 ms.
        sleeper_->Pause(kArrivalRetryPause);
    }
}

void HidLink::Close()
{
    std::lock_guard lock(mutex_);
    CloseLocked();
}

void HidLink::CloseLocked()
{
    device_.reset();
    currentPath_.clear();
}

OpenError HidLink::LastOpenError() const
{
    std::lock_guard lock(mutex_);
    return lastOpenError_;
}

std::string HidLink::LastOpenMessage() const
{
    std::lock_guard lock(mutex_);
    return lastOpenMessage_;
}

int HidLink::WriteReport(std::span<const std::uint8_t> payload, std::string* error)
{
    const auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return 0;
    };
    if (payload.empty() || payload.size() > kReportPayload) {
        Log(LogLevel::Error, "report payload must be 1..64 bytes");
        return fail("a report carries 1 to 64 bytes");
    }
    std::array<std::uint8_t, kReportBytes> report{};
    // Byte 0 stays zero and the payload fills from byte 1. A 10-byte payload leaves bytes 11
    // onward zero.
    std::ranges::copy(payload, report.begin() + 1);
    std::lock_guard lock(mutex_);
    // Checked under the lock; device_ is set and cleared together with currentPath_, so a
    // non-empty path means a handle is present.
    if (currentPath_.empty()) return fail("no sign is open");
    // A negative backend result is clamped to 0, so the fallback reason reads, for example, "only
    // 0 of 65 bytes written".
    const int written = std::max(0, device_->Write(report));
    if (written == kReportBytes) return written;
    std::string why = device_->LastError();
    if (why.empty()) why = "only " + std::to_string(written) + " of 65 bytes written";
    Log(LogLevel::Warning, "report write failed: " + why);
    return fail(std::move(why));
}

int HidLink::FindIndex(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < devices_.size(); ++i)
        if (SamePath(devices_[i], path)) return static_cast<int>(i);
    return -1;
}

bool HidLink::RemoveAt(int index)
{
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(devices_.size())) return false;
    // Compared before the erase, while the index still names the entry.
    const bool current = !currentPath_.empty() && SamePath(devices_[index], currentPath_);
    if (current) CloseLocked();
    devices_.erase(devices_.begin() + index);
    return current;
}

int HidLink::Add(const std::string& path)
{
    if (!SupportedPath(path)) return -1;
    std::lock_guard lock(mutex_);
    devices_.push_back(path);
    return static_cast<int>(devices_.size()) - 1;
}

bool HidLink::IsConnected() const
{
    std::lock_guard lock(mutex_);
    return !currentPath_.empty();
}

std::string HidLink::CurrentPath() const
{
    std::lock_guard lock(mutex_);
    return currentPath_;
}

std::vector<std::string> HidLink::Devices() const
{
    std::lock_guard lock(mutex_);
    return devices_;
}

DeviceChange HidLink::DeviceArrived(const std::string& path)
{
    // A known path is ignored, so a repeated arrival notice neither duplicates nor reopens it.
    if (!SupportedPath(path) || FindIndex(path) >= 0) return DeviceChange::Ignored;
    const int index = Add(path);
    const bool opened = OpenWithRetry(path);
    if (!opened) return DeviceChange::Listed;
    // Index 0 means the list was empty before Add, so this device is the only one.
    return index == 0 ? DeviceChange::OpenedOnly : DeviceChange::OpenedNewest;
}

DeviceChange HidLink::DeviceRemoved(const std::string& path)
{
    const int index = FindIndex(path);
    if (index < 0) return DeviceChange::Ignored;
    if (!RemoveAt(index)) return DeviceChange::OtherRemoved;
    const auto remaining = Devices();
    // Falls back to the first remaining entry. Its open may fail; the result is still
    // CurrentRemoved, with LastOpenError holding the reason.
    if (!remaining.empty()) Open(remaining.front());
    return DeviceChange::CurrentRemoved;
}

}  // namespace lumitag
