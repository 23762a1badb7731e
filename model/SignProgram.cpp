/*
 * Keeps two copies of the slot parameter table: params_, which the caller edits, and stored_,
 * which matches the file as last read or written. LoadProgram fills both from the file. Every save
 * passes a lambda to WriteChange, which refuses a blank path; WriteLocked then locks the folder,
 * rereads the file, runs the lambda and saves once. After a successful write of the parameters,
 * stored_ is set to params_, which lets SaveParams skip the write when nothing has changed.
 */
#include "model/SignProgram.h"

#include <cerrno>
#include <cstdio>

#include "model/FileAccess.h"

namespace lumitag {
namespace {

std::string SlotKey(const char* prefix, int slot)
{
    char key[32];
    // "%02d" pads to two digits: slot 3 gives "PARA_03", slot 12 gives "PARA_12".
    std::snprintf(key, sizeof key, "%s_%02d", prefix, slot);
    return key;
}

bool IsBlank(const std::filesystem::path& path)
{
    // An empty path, or one made only of spaces and tabs, counts as no bound file.
    return path.native().find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

std::string ParamKey(int slot) { return SlotKey("PARA", slot); }
std::string ContentKey(int slot) { return SlotKey("DATA", slot); }

std::string RemoveLineBreaks(std::string_view content)
{
    std::string out;
    out.reserve(content.size());
    for (const char c : content) {
        // The test looks at the output so far, so "a\r\r\n\nb" becomes "ab": the first \n removes
        // the second \r, and the next \n removes the first. A lone \r or \n is kept.
        if (c == '\n' && !out.empty() && out.back() == '\r')
            out.pop_back();
        else
            out += c;
    }
    return out;
}

bool SignProgram::WriteChange(const std::function<void()>& change, bool writesParams)
{
    if (IsBlank(file_.Path())) {
        // A blank path is reported as OpenFailed with ENOENT, without locking the folder or
        // flushing the damaged-files list.
        writeResult_ = {FileStatus::OpenFailed, ENOENT};
        return false;
    }
    const bool written = WriteLocked(change);
    // The table now matches the file, so an unchanged table needs no write.
    if (written && writesParams) stored_ = params_;
    damaged_->Flush();
    return written;
}

bool SignProgram::WriteLocked(const std::function<void()>& change)
{
    FolderLock lock(file_.Path().parent_path());
    // Another process may have written the file since it was read here: the
    // change goes onto what is on disk now, so this write keeps theirs.
    writeResult_ = ReadBeforeRewrite(file_, *damaged_);
    // On failure the lambda never runs, so the in-memory table is not refreshed from the file.
    if (!writeResult_) return false;
    change();
    if (!file_.Save()) {
        writeResult_ = file_.SaveResult();
        return false;
    }
    return true;
}

bool SignProgram::SlotChanged(int slot) const
{
    for (int field = 0; field < kSlotFieldCount; ++field) {
        const auto f = static_cast<SlotField>(field);
        if (params_.at(f, slot) != stored_.at(f, slot)) return true;
    }
    return false;
}

void SignProgram::RefreshParamsExcept(int keep)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (slot != keep) ParseParams(file_.GetString(kProgramSection, ParamKey(slot)), slot);
}

bool SignProgram::SaveParams()
{
    // The write is skipped only when a path is bound. With a blank path the call goes on to
    // WriteChange, which reports ENOENT.
    if (params_.values == stored_.values && !IsBlank(file_.Path())) return true;
    return WriteChange([this] {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // A slot this program did not change keeps what the file holds
            // now: another process may have changed it since it was read.
            const int present = file_.FindEntry(file_.FindSection(kProgramSection), ParamKey(slot));
            if (!SlotChanged(slot) && present >= 0) ParseParams(file_.GetString(kProgramSection, ParamKey(slot)), slot);
            file_.PutString(kProgramSection, ParamKey(slot), FormatParams(slot));
        }
    }, true);
}

bool SignProgram::SaveSlot(int slot, std::string_view content)
{
    return WriteChange([&] {
        // Refreshing the other slots first makes the whole table match the file, which is what
        // lets WriteChange copy it into stored_.
        RefreshParamsExcept(slot);
        file_.PutString(kProgramSection, ContentKey(slot), RemoveLineBreaks(content));
        file_.PutString(kProgramSection, ParamKey(slot), FormatParams(slot));
    }, true);
}

bool SignProgram::SaveSlotParams(int slot)
{
    return WriteChange([&] {
        RefreshParamsExcept(slot);
        file_.PutString(kProgramSection, ParamKey(slot), FormatParams(slot));
    }, true);
}

bool SignProgram::LoadProgram(const std::filesystem::path& path)
{
    // Cleared before the Read, so a failed load leaves both tables and the file store empty.
    params_.Clear();
    stored_.Clear();
    file_.Clear();
    file_.SetPath(path);
    if (!file_.Read()) return false;
    for (int slot = 0; slot < kSlotCount; ++slot) ParseParams(file_.GetString(kProgramSection, ParamKey(slot)), slot);
    // Every slot now counts as unchanged for SlotChanged.
    stored_ = params_;
    return true;
}

bool SignProgram::PutContent(int slot, std::string_view content)
{
    return WriteChange([&] { file_.PutString(kProgramSection, ContentKey(slot), RemoveLineBreaks(content)); }, false);
}

std::string SignProgram::GetContent(int slot)
{
    if (!file_.Read()) return {};
    return file_.GetString(kProgramSection, ContentKey(slot));
}

}  // namespace lumitag
