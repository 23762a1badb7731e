#pragma once
// The state of a station's run: which badges are done, failed or skipped,
// when, and why one failed. It is saved after every sign in the program
// folder's WorkData (atomically, under the folder lock), one file per list,
// so that opening the same list again resumes where the run stopped. A
// badge whose line was edited since is pending again. A state file that
// cannot be read is moved aside before a new one is written, never
// overwritten unread.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/DamagedFiles.h"
#include "service/Error.h"
#include "service/StationList.h"

namespace lumitag::service {

enum class EntryState { Pending, Done, Failed, Skipped };

struct EntryRecord {
    EntryState state = EntryState::Pending;
    std::string time;   // "YYYY-MM-DD HH:MM:SS" of the last result
    std::string error;  // why it failed
};

struct StationCounts {
    int done = 0;
    int failed = 0;
    int left = 0;  // pending
    int skipped = 0;
};

// The state file of the list at `list` (its absolute path picks the name).
std::filesystem::path StationStateFile(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& list);

// The words the result log and the CLI use for a state.
std::string_view StateName(EntryState state);

class StationRun {
public:
    StationRun(std::filesystem::path stateFile, DamagedFiles& damaged);

    // Starts from `list`, taking over the saved state of each badge whose
    // line is unchanged.
    void Restore(const StationList& list);
    // Writes the state file: FileWrite when it cannot be written.
    Status Save();

    int Count() const { return static_cast<int>(records_.size()); }
    const EntryRecord& Record(int entry) const { return records_.at(static_cast<std::size_t>(entry)); }
    void Set(int entry, EntryState state, std::string time, std::string error = {});
    std::optional<int> FirstPending() const;
    StationCounts Counts() const;
    const std::filesystem::path& File() const { return file_; }

    // The result log: "entry,time,result", one line per badge.
    std::string LogText(const StationList& list) const;

private:
    std::filesystem::path file_;
    DamagedFiles& damaged_;
    std::vector<EntryRecord> records_;
    std::vector<std::string> fingerprints_;
    // Why the file on disk could not be read when the run began.
    std::optional<FileResult> unreadable_;
};

}  // namespace lumitag::service
