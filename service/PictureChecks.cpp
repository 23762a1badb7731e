#include "service/PictureChecks.h"

#include "model/SignProgram.h"
#include "render/PicturePass.h"
#include "render/SlotImageBuilder.h"
#include "service/Session.h"
#include "l10n/PackText.h"

namespace lumitag::service {
namespace {

// Enough of a list to recognise it; a list of 150 long paths is not read.
constexpr std::size_t kListShown = 240;

std::string SlotName(int slot) { return PackText("MSG_SLOT", {std::to_string(slot + 1)}); }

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

// The slot, the picture and why it is not drawn.
std::string Named(const UnloadablePicture& picture)
{
    const char* key = picture.reason == PictureRefusal::NotRaster ? "MSG_PICTURE_NOT_RASTER" : "MSG_PICTURE_NOT_LOADED";
    return PackText(key, {SlotName(picture.slot), picture.path});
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
        if (!session.reporter().Ask(PackText("MSG_SEND_ANYWAY", {Named(picture)})))
            return MakeError(ErrorCode::PictureDeclined, PackText("MSG_NOT_SENT", {Named(picture)}));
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
