/*
 * Maps job results to what the user reads. Device and write failures get fixed English texts and a
 * stop gets a pack text. The Busy text is looked up in the current pack, with an English fallback.
 */
#include "service/JobTexts.h"

#include "l10n/InlineTexts.h"
#include "l10n/Language.h"
#include "l10n/PackKeys.h"
#include "l10n/PackText.h"

namespace lumitag::service {
namespace {

constexpr std::string_view kAnotherJobKey = "MSG_ANOTHER_JOB";
constexpr std::string_view kAnotherJobEnglish = "another job is running on this program folder";

}  // namespace

std::string JobResultText(JobResult result)
{
    switch (result) {
    case JobResult::Success: return {};
    case JobResult::NoDevice: return std::string(fixed_texts::kOpenComFailure);
    case JobResult::SendFailure: return std::string(fixed_texts::kSendFailure);
    case JobResult::Busy: return AnotherJobText();
    case JobResult::Cancelled: return PackText("MSG_JOB_STOPPED");
    }
    // Reached only for a value outside the enumerators, which then reads as a send failure.
    return std::string(fixed_texts::kSendFailure);
}

std::string AnotherJobText()
{
    // A pack without the key (a build without packs) still says it in English.
    const auto pack = CurrentPack();
    const auto text = pack ? pack->Find(kStringSection, kAnotherJobKey) : std::nullopt;
    // An empty entry in the pack also falls back to the English text.
    return text && !text->empty() ? std::string(*text) : std::string(kAnotherJobEnglish);
}

std::string WriteErrorText(const std::string& cause)
{
    std::string text = "usb write error!";
    if (!cause.empty()) text += "\n" + cause;
    return text;
}

}  // namespace lumitag::service
