#pragma once
// The first start in a program folder: no model is stored yet. The model box
// would show its first entry while every per-model decision (rows, clock,
// status bar, the choice of the same entry) ran for no model at all, so the
// first model of the catalogue is stored once, and the box shows what is
// stored from then on.

#include "service/Error.h"

namespace lumitag::service {

class Session;

// Stores the catalogue's first model as "LedType" when none is stored (one
// write of the settings). Nothing is written when a model is stored, when
// the session runs with a model given for this run only, or when the
// settings file exists but cannot be read (it is never replaced unread).
// FileWrite when the settings cannot be written.
Status StoreDefaultModel(Session& session);

}  // namespace lumitag::service
