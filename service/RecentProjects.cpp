/*
 * Keeps the recent-project list in the session's settings: each change reads the stored list,
 * edits it as paths and writes it back whole through Store. Entries are compared after Normal
 * makes them absolute and lexically normal, so one project spelled two ways gives one entry.
 */
#include "service/RecentProjects.h"

#include <algorithm>

#include "model/SettingsStore.h"
#include "service/FileMessages.h"
#include "service/Session.h"

namespace lumitag::service {
namespace {

std::filesystem::path Normal(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // When absolute fails, the path is normalised as given, so a relative path can still be
    // stored.
    return (ec ? path : absolute).lexically_normal();
}

bool Storable(const std::filesystem::path& path)
{
    const std::string text = path.string();
    return !text.empty() && text.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

RecentProjects::RecentProjects(Session& session) : session_(session) {}

std::vector<std::filesystem::path> RecentProjects::List()
{
    const std::vector<std::string> stored = session_.Settings().GetRecentProjects();
    return {stored.begin(), stored.end()};
}

Status RecentProjects::Add(const std::filesystem::path& project)
{
    const std::filesystem::path entry = Normal(project);
    if (!Storable(entry)) return {};
    std::vector<std::filesystem::path> projects = List();
    // Drops an earlier equal entry before the new one goes first: with [b, a], Add(a) gives [a,
    // b].
    std::erase(projects, entry);
    projects.insert(projects.begin(), entry);
    if (projects.size() > SettingsStore::kRecentLimit) projects.resize(SettingsStore::kRecentLimit);
    return Store(projects);
}

Status RecentProjects::Remove(const std::filesystem::path& project)
{
    std::vector<std::filesystem::path> projects = List();
    // The normal form is tried first, then the path as passed, to reach an entry stored in another
    // spelling; when neither matches, nothing is written.
    if (std::erase(projects, Normal(project)) == 0 && std::erase(projects, project) == 0) return {};
    return Store(projects);
}

Status RecentProjects::Store(const std::vector<std::filesystem::path>& projects)
{
    std::vector<std::string> paths;
    for (const auto& project : projects) paths.push_back(project.string());
    SettingsStore& settings = session_.Settings();
    if (!settings.SetRecentProjects(paths)) return WriteFailure(settings.WriteResult(), settings.Path());
    return {};
}

}  // namespace lumitag::service
