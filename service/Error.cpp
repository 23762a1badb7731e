/*
 * Maps each error code to its short English name for logs and tests.
 */
#include "service/Error.h"

namespace lumitag::service {

const char* CodeName(ErrorCode code)
{
    switch (code) {
    case ErrorCode::NoDevice: return "NoDevice";
    case ErrorCode::BadInput: return "BadInput";
    case ErrorCode::NotOffered: return "NotOffered";
    case ErrorCode::FileRead: return "FileRead";
    case ErrorCode::FileWrite: return "FileWrite";
    case ErrorCode::SendFailure: return "SendFailure";
    case ErrorCode::WordLimitDeclined: return "WordLimitDeclined";
    case ErrorCode::PictureDeclined: return "PictureDeclined";
    case ErrorCode::ModelChangeDeclined: return "ModelChangeDeclined";
    case ErrorCode::NothingSelected: return "NothingSelected";
    case ErrorCode::Busy: return "Busy";
    }
    // Reached only by a value outside the listed codes, since the switch returns for every
    // enumerator.
    return "Unknown";
}

}  // namespace lumitag::service
