// `devices`: the attached signs, by index and HID path.

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

#include "cli/Command.h"
#include "cli/CommandList.h"
#include "cli/DeviceList.h"
#include "cli/JsonOutput.h"

namespace lumitag::cli {
namespace {

constexpr OptionSpec kOptions[] = {kJsonOption};

// "usable" is derived from the state text and is true only for exactly "ok". The index is the
// sign's position in the listing, the same number the text output prints.
QJsonDocument ListingJson(const DeviceListing& listing)
{
    QJsonArray devices;
    for (std::size_t i = 0; i < listing.devices.size(); ++i) {
        const ListedDevice& device = listing.devices[i];
        devices.append(QJsonObject{{"index", static_cast<int>(i)},
                                   {"path", QString::fromStdString(device.path)},
                                   {"usable", device.state == "ok"},
                                   {"state", QString::fromStdString(device.state)}});
    }
    return QJsonDocument(QJsonObject{{"devices", devices}});
}

class DevicesCommand : public Command {
public:
    std::string_view Name() const override { return "devices"; }
    std::string_view Summary() const override { return "list the attached signs (index and HID path)"; }
    std::string Details() const override
    {
        return "Each sign is tried once: one that cannot be opened for lack of permission\n"
               "points to the udev rule. Exit code 1 when no sign is found or none of\n"
               "them can be opened.\n";
    }
    std::span<const OptionSpec> Options() const override { return kOptions; }
    ExitCode Run(Context& context, const Arguments& args) override
    {
        // The command takes no positional arguments; any that are given are a usage error.
        ExpectPositional(args, 0, 0);
        service::Devices devices(context.Session());
        const DeviceListing listing = ListDevices(devices);
        // The JSON is printed with no sign too, so a script reads one shape.
        if (args.Has("json")) PrintJson(ListingJson(listing));
        else std::fputs(listing.out.c_str(), stdout);
        // The error line goes to stderr after the listing in both modes, so stdout holds only the
        // text or the JSON.
        if (!listing.err.empty()) PrintError(listing.err);
        // The exit code comes from the listing. A probe failure keeps its mapped code, and no
        // usable sign gives NoDevice even when lines were printed.
        return listing.code;
    }
};

}  // namespace

std::unique_ptr<Command> MakeDevicesCommand() { return std::make_unique<DevicesCommand>(); }

}  // namespace lumitag::cli
