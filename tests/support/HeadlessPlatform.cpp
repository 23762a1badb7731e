// Linked into every test program: with neither an X11 nor a Wayland display
// to talk to, Qt's default platform plugin aborts the process as soon as an
// application object is made, and that can happen before the first test
// runs (a test main, or listing the tests for CTest). Choosing the offscreen
// platform before main() keeps such programs working on a machine without a
// display; a platform set by hand is left alone.

#include <cstdlib>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

[[maybe_unused]] const bool kHeadlessChosen = [] {
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return false;
    return setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;
}();

}  // namespace
