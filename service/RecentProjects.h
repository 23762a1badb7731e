#pragma once
// The projects the user opened or saved last, most recent first, kept in the
// settings so that the File menu offers them again in the next run.

#include <filesystem>
#include <vector>

#include "service/Error.h"

namespace lumitag::service {

class Session;

class RecentProjects {
public:
    explicit RecentProjects(Session& session);

    // As stored; a file that has gone since stays listed until it fails to open.
    std::vector<std::filesystem::path> List();
    // Puts `project` first (absolute, without a second entry for it) and
    // keeps the newest entries up to the limit; one write. A path the
    // settings file cannot hold (a line break) is left out. FileWrite when
    // the settings could not be written.
    Status Add(const std::filesystem::path& project);
    // Takes `project` off the list (one that could not be opened).
    Status Remove(const std::filesystem::path& project);

private:
    Status Store(const std::vector<std::filesystem::path>& projects);

    Session& session_;
};

}  // namespace lumitag::service
