#pragma once
// What happens to a file of the program that exists but cannot be read or
// parsed: it is never overwritten unread. Before the first write that would
// replace it, it is renamed "NAME.damaged-YYYYMMDD-HHMMSS" (local time) in
// its folder, and whoever listens is told which file went where, once per
// file moved. The stores of one running program share one DamagedFiles.

#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include "model/FileAccess.h"

namespace lumitag {

class CIniFile;

// One file moved aside: where it was, where it is now and why it was unread.
struct SetAsideFile {
    std::filesystem::path file;
    std::filesystem::path movedTo;
    FileResult cause;
};

class DamagedFiles {
public:
    // The local time for the new name.
    using Clock = std::function<std::tm()>;
    using Listener = std::function<void(const SetAsideFile&)>;

    DamagedFiles();
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // Without a listener a move is only logged.
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // Moves the unreadable `file` aside so that it can be written anew.
    // `cause` is why it could not be read: a missing file needs nothing; a
    // path that is no regular file (a folder, a FIFO) is never moved and the
    // write must not happen. Ok when `file` may now be written. The move is
    // told at the next Flush.
    FileResult SetAside(const std::filesystem::path& file, const FileResult& cause);

    // Tells the listener of the moves since the last Flush. Stores call it
    // once their write is done and their folder lock released, so that a
    // message box never holds up another process.
    void Flush();

    // A process-wide instance for stores nobody gave one: real time, moves
    // only logged.
    static DamagedFiles& Fallback();

private:
    Clock clock_;
    Listener listener_;
    std::vector<SetAsideFile> pending_;
};

// "NAME.damaged-YYYYMMDD-HHMMSS" beside `file`.
std::filesystem::path DamagedName(const std::filesystem::path& file, const std::tm& localTime);

// Reads `ini` again before a write replaces its file, so the write starts
// from what is on disk now. A missing file leaves memory empty; a file that
// cannot be read or parsed keeps memory (what was last read of it) and is
// moved aside. Ok when the write may go ahead.
FileResult ReadBeforeRewrite(CIniFile& ini, DamagedFiles& damaged);

// Before `file` is replaced on purpose (a new program, an opened or pasted
// one): when it exists but cannot be read, it is moved aside rather than
// replaced unread. Ok when the replacement may go ahead.
FileResult SetAsideIfUnreadable(const std::filesystem::path& file, DamagedFiles& damaged);

}  // namespace lumitag
