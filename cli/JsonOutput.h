#pragma once
// The --json option of the listing commands: one JSON document on stdout,
// its shape documented in the manual page, for scripts that should not parse
// the aligned text.

#include <QJsonDocument>

#include "cli/Arguments.h"

namespace lumitag::cli {

inline constexpr OptionSpec kJsonOption{"json", "", "print JSON instead of text (see the manual page for its shape)"};

// Prints `document`, indented, with a final line end.
void PrintJson(const QJsonDocument& document);

}  // namespace lumitag::cli
