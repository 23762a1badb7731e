#include "model/GroupStore.h"

#include <string>

#include "model/FileAccess.h"

namespace lumitag {
namespace {

constexpr std::string_view kSection = "IDLIST";

std::string GroupNameKey(int group) { return "GROUP" + std::to_string(group) + "NAME"; }
std::string NameKey(int id) { return "LEDID" + std::to_string(id); }
std::string CheckKey(int id) { return NameKey(id) + "_CHECK"; }
std::string GroupKey(int id) { return NameKey(id) + "_GROUP"; }

// Masks travel through the file as signed decimal ("%d"): bit 31 reads back.
std::uint32_t AsMask(int value) { return static_cast<std::uint32_t>(value); }
int AsInt(std::uint32_t mask) { return static_cast<int>(mask); }

// A name is one value on one line of the file: a CR LF inside it would end
// the line and let the rest of the name pose as keys of its own.
std::string StoredName(std::string_view name)
{
    std::string text(name);
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 2);
    return CutToNameLimit(text);
}

}  // namespace

std::filesystem::path IdListFilePath(const std::filesystem::path& programFolder)
{
    return programFolder / "WorkData" / "IDLIST.id";
}

GroupStore::GroupStore(std::filesystem::path path) : file_(std::move(path)) {}

bool GroupStore::LoadIdList()
{
    if (!file_.Read()) {
        unreadAtLoad_ = !file_.Missing();
        return false;
    }
    TakeRecordsFromFile();
    return true;
}

void GroupStore::TakeRecordsFromFile()
{
    unreadAtLoad_ = false;
    groupChecks = AsMask(file_.GetInt(kSection, "GROUP_CHECK"));
    for (int g = 1; g <= kGroupCount; ++g) groupNames[g] = CutToNameLimit(file_.GetString(kSection, GroupNameKey(g)));
    for (int id = kFirstId; id <= kLastId; ++id) {
        auto& record = records[id];
        record.name = CutToNameLimit(file_.GetString(kSection, NameKey(id)));
        record.checks = AsMask(file_.GetInt(kSection, CheckKey(id)));
        record.groups = AsMask(file_.GetInt(kSection, GroupKey(id)));
        record.scanState = 0;
    }
}

bool GroupStore::Change(const std::function<void(IdRegistry&)>& change)
{
    bool written = false;
    {
        FolderLock lock(file_.Path().parent_path());
        writeResult_ = ReadBeforeRewrite(file_, *damaged_);
        if (writeResult_) {
            // A missing file changes the records in memory, as a first save does.
            if (file_.LoadResult()) TakeRecordsFromFile();
            change(*this);
            written = SaveLocked();
        }
    }
    damaged_->Flush();
    return written;
}

bool GroupStore::SaveIdList()
{
    bool written = false;
    {
        FolderLock lock(file_.Path().parent_path());
        // The records in memory win (the ID list's ticks wait here for their
        // delayed save), but the file is read again so that its other keys
        // stay and an unreadable one is moved aside rather than replaced.
        writeResult_ = ReadBeforeRewrite(file_, *damaged_);
        // A registry that could not be read before but can now was never
        // shown: its records come first, rather than an empty list over them.
        if (writeResult_ && file_.LoadResult() && unreadAtLoad_) TakeRecordsFromFile();
        if (writeResult_) written = SaveLocked();
    }
    damaged_->Flush();
    return written;
}

bool GroupStore::SaveLocked()
{
    file_.PutInt(kSection, "GROUP_CHECK", AsInt(groupChecks), true);
    for (int g = 1; g <= kGroupCount; ++g)
        file_.PutString(kSection, GroupNameKey(g), StoredName(groupNames[g]), true);
    for (int id = kFirstId; id <= kLastId; ++id) {
        const auto& record = records[id];
        file_.PutString(kSection, NameKey(id), StoredName(record.name), true);
        file_.PutInt(kSection, CheckKey(id), AsInt(record.checks), true);
        file_.PutInt(kSection, GroupKey(id), AsInt(record.groups), true);
    }
    if (file_.Save()) {
        unreadAtLoad_ = false;
        return true;
    }
    writeResult_ = file_.SaveResult();
    return false;
}

}  // namespace lumitag
