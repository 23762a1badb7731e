#include "model/DamagedFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "model/IniFile.h"
#include "model/Log.h"

namespace lumitag {
namespace {

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

bool Exists(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool IsMissing(const FileResult& cause) { return cause.status == FileStatus::OpenFailed && cause.error == ENOENT; }

}  // namespace

DamagedFiles::DamagedFiles() : clock_(LocalNow) {}

DamagedFiles& DamagedFiles::Fallback()
{
    static DamagedFiles instance;
    return instance;
}

std::filesystem::path DamagedName(const std::filesystem::path& file, const std::tm& t)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return file.parent_path() / (file.filename().string() + stamp);
}

FileResult DamagedFiles::SetAside(const std::filesystem::path& file, const FileResult& cause)
{
    if (IsMissing(cause)) return {};
    // A folder or a device under the file's name is not the program's: leave it
    // and do not write.
    if (cause.status == FileStatus::NotAFile) return cause;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return {FileStatus::OpenFailed, errno};
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return {FileStatus::NotAFile, 0};

    const std::filesystem::path base = DamagedName(file, clock_());
    // Never over an earlier copy: a second damage in the same second gets "-2".
    std::filesystem::path target = base;
    for (int n = 2; Exists(target); ++n) {
        if (n > 1000) return {FileStatus::RenameFailed, EEXIST};
        target = base.string() + "-" + std::to_string(n);
    }
    if (::rename(file.c_str(), target.c_str()) != 0) return {FileStatus::RenameFailed, errno};
    pending_.push_back({file, target, cause});
    return {};
}

void DamagedFiles::Flush()
{
    auto moved = std::move(pending_);
    pending_.clear();
    for (const SetAsideFile& file : moved) {
        // Without a listener the log is the only trace of the move.
        Log(listener_ ? LogLevel::Info : LogLevel::Warning,
            file.file.string() + " " + Describe(file.cause) + "; it was moved to " + file.movedTo.string());
        if (listener_) listener_(file);
    }
}

FileResult ReadBeforeRewrite(CIniFile& ini, DamagedFiles& damaged)
{
    if (ini.Read()) return {};
    if (ini.Missing()) {
        ini.Clear();
        return {};
    }
    return damaged.SetAside(ini.Path(), ini.LoadResult());
}

FileResult SetAsideIfUnreadable(const std::filesystem::path& file, DamagedFiles& damaged)
{
    CIniFile probe(file);
    if (probe.Read()) return {};
    return damaged.SetAside(file, probe.LoadResult());
}

}  // namespace lumitag
