// `models`: the catalogue, in selector order, as a table or JSON.

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

#include "cli/Command.h"
#include "cli/CommandList.h"
#include "cli/JsonOutput.h"

namespace lumitag::cli {
namespace {

// Gives each link protocol a fixed name for the table and the JSON, which also show the enum's
// number next to it.
const char* ProtocolName(LinkProtocol protocol)
{
    switch (protocol) {
    case LinkProtocol::HelloFixed12: return "HelloFixed12";
    case LinkProtocol::Hello: return "Hello";
    case LinkProtocol::Paged273: return "Paged273";
    case LinkProtocol::GlyphSlots: return "GlyphSlots";
    case LinkProtocol::HelloTwoPlane: return "HelloTwoPlane";
    case LinkProtocol::Bus276: return "Bus276";
    }
    // Reached only for a value outside the named cases.
    return "?";
}

// The only option is --json.
constexpr OptionSpec kOptions[] = {kJsonOption};

// How a model shows colour: one colour, a red and a green plane (yellow where
// both light), or two bits per LED.
const char* ColourPacking(const PackingParams& packing)
{
    // Plane mode 1 takes precedence, so a model with planes and 2 bits per pixel counts as
    // red-green planes.
    if (packing.planeMode == 1) return "red-green-planes";
    return packing.bitsPerPixel == 2 ? "2-bit-codes" : "single";
}

// Red, green and yellow, or the one colour of the sign's LEDs.
int ColourCount(const PackingParams& packing) { return packing.planeMode == 1 || packing.bitsPerPixel == 2 ? 3 : 1; }

// The name is converted with its length, so it need not end in a null character; colours is 3 when
// the model has planes or 2-bit codes, else 1.
QJsonObject ModelJson(const DeviceModel& model)
{
    return QJsonObject{
        {"name", QString::fromUtf8(model.name.data(), static_cast<qsizetype>(model.name.size()))},
        {"rows", model.rows},
        {"messages", model.slotCount},
        {"protocol", ProtocolName(model.protocol)},
        {"protocolNumber", static_cast<int>(model.protocol)},
        {"clock", model.hasClock},
        {"bus", model.busModel},
        {"colours", ColourCount(model.packing)},
        {"colourPacking", ColourPacking(model.packing)},
    };
}

class ModelsCommand : public Command {
public:
    std::string_view Name() const override { return "models"; }
    std::string_view Summary() const override
    {
        return "list the 36 models with rows, messages, protocol and clock";
    }
    std::span<const OptionSpec> Options() const override { return kOptions; }
    bool NeedsApplication() const override { return false; }
    ExitCode Run(Context&, const Arguments& args) override
    {
        // models takes no positional arguments.
        ExpectPositional(args, 0, 0);
        if (args.Has("json")) {
            QJsonArray models;
            // One object per catalogue entry, appended in the order Catalogue gives.
            for (const DeviceModel& model : Catalogue()) models.append(ModelJson(model));
            PrintJson(QJsonDocument(models));
            return ExitCode::Success;
        }
        // The PROTOCOL column is 17 wide because each row prints the protocol's number, a space
        // and the name padded to 15.
        std::printf("%-5s %4s %8s  %-17s %s\n", "MODEL", "ROWS", "MESSAGES", "PROTOCOL", "CLOCK");
        for (const DeviceModel& model : Catalogue()) {
            // %-5.*s prints exactly name.size() characters, padded to 5, so the name needs no
            // terminating null.
            std::printf("%-5.*s %4d %8d  %d %-15s %s\n", static_cast<int>(model.name.size()), model.name.data(),
                        model.rows, model.slotCount, static_cast<int>(model.protocol), ProtocolName(model.protocol),
                        model.hasClock ? "yes" : "no");
        }
        return ExitCode::Success;
    }
};

}  // namespace

std::unique_ptr<Command> MakeModelsCommand() { return std::make_unique<ModelsCommand>(); }

}  // namespace lumitag::cli
