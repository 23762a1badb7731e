/*
 * Implements the device service on top of the session's HidLink: listing signs, probing them,
 * opening one by path, by index or by default, wording why one cannot be opened, and applying
 * hotplug events. The link holds the device list and the current sign. The only state kept here is
 * the hotplug monitor, which is created on first use. User-facing texts come from the current
 * language pack, and English is used where the pack has no text for a key.
 */
#include "service/Devices.h"

#include <poll.h>

#include <limits>

#include "l10n/Language.h"
#include "l10n/PackKeys.h"
#include "model/AsciiText.h"

#include "service/Session.h"

namespace lumitag::service {
namespace {

// Always English; this text does not go through the language pack.
constexpr std::string_view kCannotList = "cannot list USB devices on this system";

// A pack without the key (a build without packs) still says it in English.
std::string PackText(std::string_view key, std::string_view english)
{
    // The text falls back to English when there is no pack, when the key is missing, or when the
    // pack's text is empty.
    const auto pack = CurrentPack();
    const auto text = pack ? pack->Find(kStringSection, key) : std::nullopt;
    return text && !text->empty() ? std::string(*text) : std::string(english);
}

std::string WithArgument(std::string text, const std::string& argument)
{
    // Only the first "%s" is replaced; a text without one is returned unchanged.
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

std::string NoneFoundText()
{
    return PackText("MSG_NO_SIGN_FOUND", "no sign found (USB 1668:5886); is it plugged in?");
}

std::string PermissionDeniedText()
{
    return PackText("MSG_SIGN_PERMISSION_DENIED", "the sign cannot be opened: permission denied");
}

std::string CannotOpenText(const std::string& reason)
{
    return WithArgument(PackText("MSG_SIGN_CANNOT_OPEN", "the sign cannot be opened: %s"), reason);
}

}  // namespace

Error NoSignError(const HidLink& link)
{
    // The last open tells why a listed sign is not current; with none listed
    // there is nothing to open.
    if (!link.Devices().empty()) {
        switch (link.LastOpenError()) {
        case OpenError::PermissionDenied:
            // Permission denied adds the udev rule advice on a second line.
            return MakeError(ErrorCode::NoDevice, PermissionDeniedText() + "\n" + UdevRuleHint());
        case OpenError::NotFound:
        case OpenError::Other: return MakeError(ErrorCode::NoDevice, CannotOpenText(link.LastOpenMessage()));
        // Devices are listed but the last open reported no error, so this falls through to "no
        // sign found".
        case OpenError::None: break;
        }
    }
    return MakeError(ErrorCode::NoDevice, NoneFoundText());
}

std::string ConnectionStateText(const HidLink& link)
{
    // For example "connected: Lumitag (<path>)".
    if (link.IsConnected())
        return WithArgument(PackText("MSG_SIGN_CONNECTED", "connected: %s"),
                            std::string(kDeviceEntryText) + " (" + link.CurrentPath() + ")");
    // Gives the short permission text, without the udev advice that NoSignError adds.
    if (!link.Devices().empty() && link.LastOpenError() == OpenError::PermissionDenied) return PermissionDeniedText();
    return NoSignError(link).message;
}

Devices::Devices(Session& session) : session_(session) {}

Devices::~Devices() = default;

Result<std::vector<std::string>> Devices::List()
{
    HidLink& link = session_.Link();
    // A failed enumeration is an error, unlike an empty list.
    if (!link.Enumerate()) return MakeError(ErrorCode::NoDevice, std::string(kCannotList));
    return link.Devices();
}

Result<std::vector<DeviceProbe>> Devices::Probe()
{
    auto paths = List();
    if (!paths) return paths.error();
    if (paths->empty()) return MakeError(ErrorCode::NoDevice, NoneFoundText());
    HidLink& link = session_.Link();
    std::vector<DeviceProbe> probes;
    for (const auto& path : *paths) {
        DeviceProbe probe;
        probe.path = path;
        // A sign that opens keeps error None and an empty message.
        if (!link.Open(path)) {
            probe.error = link.LastOpenError();
            probe.message = link.LastOpenMessage();
        }
        // Close is called after every attempt, whether the open succeeded or not.
        link.Close();
        probes.push_back(std::move(probe));
    }
    return probes;
}

Status Devices::Open(std::string_view choice)
{
    auto paths = List();
    if (!paths) return paths.status();
    std::string path;
    if (choice.empty()) {
        if (paths->empty()) return MakeError(ErrorCode::NoDevice, NoneFoundText());
        path = paths->front();
    } else if (const auto index = ParseWholeNumber(choice, 0, std::numeric_limits<int>::max())) {
        if (*index >= static_cast<int>(paths->size()))
            return MakeError(ErrorCode::NoDevice, "no sign with index " + std::string(choice) + " (" +
                                                      std::to_string(paths->size()) + " found; see `devices`)");
        path = (*paths)[static_cast<std::size_t>(*index)];
    } else {
        path = std::string(choice);
    }
    if (session_.Link().Open(path)) return {};
    return MakeError(ErrorCode::NoDevice, OpenFailureText(path));
}

Status Devices::OpenIndex(int index)
{
    HidLink& link = session_.Link();
    // Uses the link's current list without enumerating again, unlike Open.
    const auto paths = link.Devices();
    if (index < 0 || index >= static_cast<int>(paths.size())) {
        link.Close();
        return MakeError(ErrorCode::NoDevice, "no sign with index " + std::to_string(index));
    }
    const std::string& path = paths[static_cast<std::size_t>(index)];
    if (link.Open(path)) return {};
    return MakeError(ErrorCode::NoDevice, OpenFailureText(path));
}

bool Devices::IsOpen() { return session_.Link().IsConnected(); }

std::string Devices::CurrentPath() { return session_.Link().CurrentPath(); }

int Devices::CurrentIndex()
{
    HidLink& link = session_.Link();
    // -1 when no sign is connected; otherwise the link looks up the current path.
    return link.IsConnected() ? link.FindIndex(link.CurrentPath()) : -1;
}

std::string Devices::OpenFailureText(const std::string& path)
{
    const HidLink& link = session_.Link();
    // Permission denied gets the udev advice in place of the backend's message.
    if (link.LastOpenError() == OpenError::PermissionDenied)
        return "cannot open " + path + ". " + UdevRuleHint();
    return "cannot open " + path + ": " + link.LastOpenMessage();
}

bool Devices::StartMonitor()
{
    // Created once; a monitor that failed is kept and reports false again, and it is not retried.
    if (!monitor_) monitor_ = std::make_unique<HidMonitor>();
    return monitor_->IsValid();
}

int Devices::MonitorFd() const { return monitor_ && monitor_->IsValid() ? monitor_->fd() : -1; }

std::vector<DeviceEvent> Devices::HandleMonitorEvents()
{
    std::vector<DeviceEvent> applied;
    if (!monitor_ || !monitor_->IsValid()) return applied;
    for (const auto& event : monitor_->ReadEvents()) applied.push_back(Apply(event));
    return applied;
}

std::vector<DeviceEvent> Devices::Poll(std::chrono::milliseconds timeout)
{
    const int fd = MonitorFd();
    if (fd < 0) return {};
    pollfd waiting{fd, POLLIN, 0};
    // A timeout, an error or an empty wait all give no events.
    if (poll(&waiting, 1, static_cast<int>(timeout.count())) <= 0) return {};
    return HandleMonitorEvents();
}

DeviceEvent Devices::Apply(const HidEvent& event)
{
    HidLink& link = session_.Link();
    // Any kind other than Arrival is applied as a removal.
    const DeviceChange change =
        event.kind == HidEvent::Kind::Arrival ? link.DeviceArrived(event.path) : link.DeviceRemoved(event.path);
    return DeviceEvent{event.kind, event.path, change};
}

}  // namespace lumitag::service
