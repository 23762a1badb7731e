#include "service/PictureChecks.h"

#include "model/SignProgram.h"
#include "render/PicturePass.h"
#include "render/SlotImageBuilder.h"
#include "service/Session.h"

namespace lumitag::service {
namespace {

// Enough of a list to recognise it; a list of 150 long paths is not read.
constexpr std::size_t kListShown = 240;

std::string SlotName(int slot) { return "slot " + std::to_string(slot + 1); }

std::string Abbreviated(const std::string& list)
{
    if (list.size() <= kListShown) return list;
    std::size_t cut = kListShown;
    // Never inside a UTF-8 character: the message must stay valid text.
    while (cut > 0 && (static_cast<unsigned char>(list[cut]) & 0xC0) == 0x80) --cut;
    return list.substr(0, cut) + "\xE2\x80\xA6";  // an ellipsis
}

Error OverBudget(SignProgram& program, const UnloadablePicture& picture)
{
    return MakeError(ErrorCode::BadInput,
                     SlotName(picture.slot) + ": the picture list \"" +
                         Abbreviated(program.GetContent(picture.slot)) + "\" needs more than " +
                         std::to_string(kPicturePassBudgetMB) + " MB of memory to draw (reached at " +
                         picture.path + "); use fewer or smaller pictures");
}

// Why the picture is not drawn, after "picture P".
std::string Reason(const UnloadablePicture& picture)
{
    if (picture.reason == PictureRefusal::NotRaster)
        return " is not a BMP, PNG, JPEG or GIF picture (image slots take no vector drawings)";
    return " cannot be loaded";
}

std::string Named(const UnloadablePicture& picture)
{
    return SlotName(picture.slot) + ": picture " + picture.path + Reason(picture);
}

const UnloadablePicture* FirstOverBudget(const std::vector<UnloadablePicture>& pictures)
{
    for (const auto& picture : pictures)
        if (picture.reason == PictureRefusal::OverBudget) return &picture;
    return nullptr;
}

}  // namespace

Status ConfirmSentPictures(Session& session, std::string_view model, const ModelSettings& settings)
{
    // The checks read the program's file through a copy of their own.
    SignProgram program = session.Program();
    const auto pictures = FindUnloadablePictures(model, settings, program);
    if (const auto* over = FirstOverBudget(pictures)) return OverBudget(program, *over);
    // A picture that is not drawn takes no width: the slot would reach the
    // sign shorter than it looks in the list, so the user decides.
    for (const auto& picture : pictures)
        if (!session.reporter().Ask(Named(picture) + "; send anyway?"))
            return MakeError(ErrorCode::PictureDeclined, "not sent: " + Named(picture));
    return {};
}

Result<std::vector<std::string>> PreviewPictureWarnings(Session& session, std::string_view model,
                                                        const ModelSettings& settings)
{
    SignProgram program = session.Program();
    const auto pictures = FindUnloadablePictures(model, settings, program, false);
    if (const auto* over = FirstOverBudget(pictures)) return OverBudget(program, *over);
    std::vector<std::string> warnings;
    for (const auto& picture : pictures) warnings.push_back(Named(picture) + "; it is shown black");
    return warnings;
}

}  // namespace lumitag::service
