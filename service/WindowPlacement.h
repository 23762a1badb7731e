#pragma once
// Where the main window was when it last closed, kept in the settings, and
// the rule that brings it back onto a screen that is there now (a monitor
// unplugged since would otherwise leave the window out of reach).

#include <QList>
#include <QRect>
#include <optional>

#include "service/Error.h"

namespace lumitag::service {

class Session;

struct Placement {
    QRect geometry;  // the window's normal (not maximised) geometry
    bool maximized = false;
    bool operator==(const Placement&) const = default;
};

class WindowPlacement {
public:
    explicit WindowPlacement(Session& session);

    // Nothing when none is stored or the stored text is not a placement.
    std::optional<Placement> Stored();
    // One write. FileWrite when the settings could not be written.
    Status Store(const Placement& placement);

private:
    Session& session_;
};

// `geometry` moved (and if need be shrunk) into the screen it overlaps most;
// one that overlaps none is centred on the first screen. Unchanged without screens.
QRect KeptOnScreen(const QRect& geometry, const QList<QRect>& screens);

}  // namespace lumitag::service
