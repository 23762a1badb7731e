// `image`: a slot's picture list, as the picture-list editor stores it.

#include <cstdio>

#include "cli/Command.h"
#include "cli/CommandList.h"
#include "cli/Composer.h"
#include "render/PictureLoader.h"
#include "render/content/ContentWriter.h"
#include "service/SlotEditing.h"

namespace lumitag::cli {
namespace {

constexpr OptionSpec kOptions[] = {
    kModelOption,
    kProjectOption,
    {"append", "", "add the pictures after the slot's current list"},
};

class ImageCommand : public Command {
public:
    std::string_view Name() const override { return "image"; }
    std::string_view Synopsis() const override { return "[options] SLOT PICTURE..."; }
    std::string_view Summary() const override { return "set a slot's picture list (drawn side by side)"; }
    std::span<const OptionSpec> Options() const override { return kOptions; }
    std::string Details() const override
    {
        return "Pictures (BMP, PNG, JPEG, GIF) are stored by their full path, drawn from\n"
               "left to right at their own size. Each must load, or nothing is changed.\n"
               "The slot is marked for sending.\n";
    }

    // Every picture is decoded before the program is loaded. A single bad path therefore throws
    // BadInput and leaves the slot as it was.
    ExitCode Run(Context& context, const Arguments& args) override
    {
        // The slot plus at least one picture are required; std::size_t(-1) removes the upper
        // limit.
        ExpectPositional(args, 2, std::size_t(-1));
        const int slot = ParseSlot(args.Positional()[0]);
        std::vector<std::string> added;
        for (std::size_t i = 1; i < args.Positional().size(); ++i) {
            // Made absolute against the current directory, because the list stores full paths.
            const std::filesystem::path path = std::filesystem::absolute(args.Positional()[i]);
            const PictureRefusal refusal = DecodePicture(path).refusal;
            // NotRaster gets its own message; any other refusal gets the generic one.
            if (refusal == PictureRefusal::NotRaster)
                throw BadInput("picture " + path.string() +
                               " is not a BMP, PNG, JPEG or GIF picture (image slots take no vector drawings)");
            if (refusal != PictureRefusal::None) throw BadInput("cannot load picture " + path.string());
            added.push_back(path.string());
        }
        context.ModelName(args);
        context.LoadProgram(args);
        std::vector<std::string> paths;
        // With --append, the slot's current entries come first: an existing [a] with new [b, c]
        // gives [a, b, c]. Without it, the new pictures replace the list.
        if (args.Has("append")) paths = ImageListEntries(context.Session().SlotContent(slot));
        paths.insert(paths.end(), added.begin(), added.end());
        service::SlotEditor editor(context.Session());
        const std::string list = Check(editor.SetPictures(slot, paths));
        // The slot is printed as slot + 1, so slot 0 shows as "slot 1", followed by the list
        // string SetPictures returned.
        std::printf("slot %d: %s\n", slot + 1, list.c_str());
        return ExitCode::Success;
    }
};

}  // namespace

std::unique_ptr<Command> MakeImageCommand() { return std::make_unique<ImageCommand>(); }

}  // namespace lumitag::cli
