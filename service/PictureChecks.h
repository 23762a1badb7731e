#pragma once
// What the user is told about the pictures of the current program before a
// send or a preview draws them, composed here once for every front end: a
// picture list past the memory budget of a drawing pass stops the send or
// the preview; a picture that will not be drawn (missing, damaged, or a
// vector drawing) is asked about before a send and warned about before a
// preview.

#include <string>
#include <string_view>
#include <vector>

#include "model/DeviceCatalogue.h"
#include "service/Error.h"

namespace lumitag::service {

class Session;

// For a send, over the slots marked for sending: BadInput naming the slot's
// picture list when it passes the budget; then for each picture that will
// not be drawn the question "…; send anyway?" (no: PictureDeclined).
Status ConfirmSentPictures(Session& session, std::string_view model, const ModelSettings& settings);

// For a preview, over every slot the model shows: the same BadInput, else
// one warning per picture that is drawn black.
Result<std::vector<std::string>> PreviewPictureWarnings(Session& session, std::string_view model,
                                                        const ModelSettings& settings);

}  // namespace lumitag::service
