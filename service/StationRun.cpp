/*
 * Keeps one record per badge and carries it across sessions in an INI state file. Restore resets
 * every badge to pending, fingerprints each line's texts and takes a saved record only where the
 * fingerprint saved at the same position matches. Set, Counts, FirstPending and LogText work on
 * the records in memory, so a change reaches disk only at the next Save. If the file could not be
 * read at Restore, Save first sets it aside through DamagedFiles and writes new state only after
 * that succeeds.
 */
#include "service/StationRun.h"

#include <cstdio>

#include "model/FileAccess.h"
#include "model/IniFile.h"
#include "model/Log.h"
#include "service/FileMessages.h"

namespace lumitag::service {
namespace {

constexpr std::string_view kSection = "Station";

// FNV-1a: a stable name for a list and a check that a line is unchanged.
// Collisions only cost a resumed badge being sent again.
std::string Fingerprint(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char out[17];
    // Always sixteen zero-padded hex digits, so file names and stored fingerprints have a fixed
    // width.
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

std::string EntryFingerprint(const StationEntry& entry)
{
    std::string joined;
    // A separator byte follows every text, so the texts "ab","c" and "a","bc" hash differently.
    for (const auto& text : entry.texts) joined += text + '\x1F';
    return Fingerprint(joined);
}

std::optional<EntryState> StateOf(std::string_view name)
{
    for (const EntryState state : {EntryState::Pending, EntryState::Done, EntryState::Failed, EntryState::Skipped})
        if (StateName(state) == name) return state;
    return std::nullopt;
}

// Keys are 1-based: entry 0 is stored as Line1, State1, Time1 and Error1.
std::string Key(std::string_view what, std::size_t entry) { return std::string(what) + std::to_string(entry + 1); }

}  // namespace

std::filesystem::path StationStateFile(const std::filesystem::path& programFolder, const std::filesystem::path& list)
{
    // Normalising before hashing makes "lists/../a.csv" and "a.csv" in the same folder share one
    // state file; symbolic links are not resolved.
    const std::string absolute = std::filesystem::absolute(list).lexically_normal().string();
    return programFolder / "WorkData" / ("station-" + Fingerprint(absolute) + ".run");
}

std::string_view StateName(EntryState state)
{
    switch (state) {
    case EntryState::Pending: return "pending";
    case EntryState::Done: return "done";
    case EntryState::Failed: return "failed";
    case EntryState::Skipped: return "skipped";
    }
    // Reached only for a value outside the four states.
    return "pending";
}

StationRun::StationRun(std::filesystem::path stateFile, DamagedFiles& damaged)
    : file_(std::move(stateFile)), damaged_(damaged)
{
}

void StationRun::Restore(const StationList& list)
{
    // Every badge starts pending, so one without a matching saved record is sent again.
    records_.assign(list.entries.size(), EntryRecord{});
    fingerprints_.clear();
    for (const auto& entry : list.entries) fingerprints_.push_back(EntryFingerprint(entry));
    unreadable_.reset();
    CIniFile saved(file_);
    if (!saved.Read()) {
        // A missing file just means a fresh run; any other read failure is kept for Save.
        if (!saved.Missing()) {
            unreadable_ = saved.LoadResult();
            Log(LogLevel::Warning, "the station state " + file_.string() + " cannot be read: " +
                                       Describe(saved.LoadResult()) + "; the run starts over");
        }
        return;
    }
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // Matching needs both the position and the fingerprint, so inserting a line shifts the
        // later badges, whose saved records no longer match and stay pending.
        if (saved.GetString(kSection, Key("Line", i)) != fingerprints_[i]) continue;
        const auto state = StateOf(saved.GetString(kSection, Key("State", i)));
        if (!state) continue;
        records_[i] = {*state, saved.GetString(kSection, Key("Time", i)), saved.GetString(kSection, Key("Error", i))};
    }
}

Status StationRun::Save()
{
    FileResult written;
    {
        FolderLock lock(file_.parent_path());
        std::filesystem::create_directories(file_.parent_path());
        if (unreadable_) {
            // If setting the old file aside fails, written holds that failure and nothing is
            // written over the file.
            written = damaged_.SetAside(file_, *unreadable_);
            // Cleared only on success, so the next Save tries again.
            if (written) unreadable_.reset();
        }
        if (written) {
            CIniFile state(file_);
            state.PutString(kSection, "Entries", std::to_string(records_.size()));
            for (std::size_t i = 0; i < records_.size(); ++i) {
                state.PutString(kSection, Key("Line", i), fingerprints_[i]);
                state.PutString(kSection, Key("State", i), StateName(records_[i].state));
                state.PutString(kSection, Key("Time", i), records_[i].time);
                state.PutString(kSection, Key("Error", i), records_[i].error);
            }
            if (!state.Save()) written = state.SaveResult();
        }
    }
    // Runs after the folder lock is released, whether or not the write succeeded.
    damaged_.Flush();
    if (!written) return WriteFailure(written, file_);
    return {};
}

void StationRun::Set(int entry, EntryState state, std::string time, std::string error)
{
    // at() throws std::out_of_range for an entry outside the list.
    records_.at(static_cast<std::size_t>(entry)) = {state, std::move(time), std::move(error)};
}

std::optional<int> StationRun::FirstPending() const
{
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].state == EntryState::Pending) return static_cast<int>(i);
    return std::nullopt;
}

StationCounts StationRun::Counts() const
{
    StationCounts counts;
    for (const auto& record : records_) {
        switch (record.state) {
        case EntryState::Pending: ++counts.left; break;
        case EntryState::Done: ++counts.done; break;
        case EntryState::Failed: ++counts.failed; break;
        case EntryState::Skipped: ++counts.skipped; break;
        }
    }
    return counts;
}

std::string StationRun::LogText(const StationList& list) const
{
    std::string text = "entry,time,result\n";
    // Stops at the shorter of the records and the list, so neither is read past its end.
    for (std::size_t i = 0; i < records_.size() && i < list.entries.size(); ++i) {
        std::string result(StateName(records_[i].state));
        if (!records_[i].error.empty()) result += ": " + records_[i].error;
        text += CsvCell(list.entries[i].Name()) + "," + CsvCell(records_[i].time) + "," + CsvCell(result) + "\n";
    }
    return text;
}

}  // namespace lumitag::service
