#pragma once
// What `lumitag --help` prints. It is answered before the application object
// exists (that needs a display), so it is written out here rather than taken
// from the QCommandLineParser that reads the options later: keep the two in
// step.

#include <string_view>

namespace lumitag::app {

inline constexpr std::string_view kUsage =
    "Usage: lumitag [--home DIR] [FILE.led]\n"
    "\n"
    "The Lumitag desktop program: compose the messages of a USB LED sign or name\n"
    "badge, preview them and send them to the sign.\n"
    "\n"
    "FILE.led, when given, is opened as File > Open opens a project.\n"
    "\n"
    "Options:\n"
    "  --home DIR   use DIR as the program folder (Data/ read, WorkData/ and Image/\n"
    "               written); default: the folder of the executable in a build tree,\n"
    "               $XDG_DATA_HOME/lumitag (~/.local/share/lumitag) when installed\n"
    "  -h, --help   show this help\n"
    "  --version    show the version\n";

}  // namespace lumitag::app
