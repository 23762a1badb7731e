#pragma once
// The sign program: the parameter table of the ten slots and the project file
// (in practice the current sign ID's work file) that holds their parameter
// strings ("PARA_%02d") and content strings ("DATA_%02d") in section "INFO".

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "model/DamagedFiles.h"
#include "model/IniFile.h"
#include "model/SlotParamTable.h"

namespace lumitag {

class SignProgram {
public:
    SlotParamTable& Params() { return params_; }
    const SlotParamTable& Params() const { return params_; }

    std::string FormatParams(int slot) const { return lumitag::FormatParams(params_, slot); }
    void ParseParams(std::string_view text, int slot) { lumitag::ParseParams(text, params_, slot); }

    // Every write below is one read-modify-write of the file under its
    // folder's lock (FolderLock): the file is read again, the change is put
    // on what is on disk now and the file is written once, so a change made
    // meanwhile by another process (to other keys) is kept, never lost. A
    // bound file that exists but cannot be read or parsed is moved aside
    // first (DamagedFiles), so an unread program is never overwritten. A
    // failed write leaves WriteResult() saying why; nothing is shown here.

    // Puts the ten parameter strings into the file and writes it once. A
    // slot whose parameters this program did not change since the last read
    // or write takes the file's string instead, so another process's change
    // of it is kept (and shown). When nothing changed, nothing is written
    // (true): a send or a close of the window neither creates a missing work
    // file nor undoes another process's change.
    // False, writing nothing, when no project file is bound, when the bound
    // file is in the way and cannot be moved aside, or when the write fails.
    bool SaveParams();

    // One user change of one slot: its content (CR LF removed) and its
    // parameter string from Params(), stored together in a single atomic
    // write, so that a kill leaves the old slot or the new one, never the new
    // content with the old parameters. The other slots' parameters in memory
    // are refreshed from the file. False, writing nothing, as SaveParams.
    bool SaveSlot(int slot, std::string_view content);
    // The same for the slot's parameter string alone.
    bool SaveSlotParams(int slot);

    // Zeroes the table, binds the project file to `path` and reads it into an
    // empty store (nothing of the program read before carries over), then
    // parses the ten parameter strings. False, with every slot empty, when
    // the file is missing or cannot be read or parsed (LoadResult says which).
    bool LoadProgram(const std::filesystem::path& path);
    const FileResult& LoadResult() const { return file_.LoadResult(); }
    // Why the last write failed.
    const FileResult& WriteResult() const { return writeResult_; }

    // Stores a slot's content with every CR LF removed, and writes the file.
    // False, writing nothing, under the same conditions as SaveParams.
    bool PutContent(int slot, std::string_view content);

    // Reads the file again and returns the slot's content ("" when the file
    // cannot be read or the key is missing).
    std::string GetContent(int slot);

    std::filesystem::path ProjectPath() const { return file_.Path(); }

    // Where an unreadable bound file is moved before it is written; must
    // outlive the program. DamagedFiles::Fallback() unless set.
    void SetDamagedFiles(DamagedFiles* damaged) { damaged_ = damaged; }
    DamagedFiles& Damaged() { return *damaged_; }

    CIniFile& File() { return file_; }

private:
    // Locks, reads the file again, applies `change` and writes the file once.
    // `writesParams`: the change puts every slot's parameters in the file.
    bool WriteChange(const std::function<void()>& change, bool writesParams);
    bool WriteLocked(const std::function<void()>& change);
    // Parses the parameter strings of every slot but `keep` from the file.
    void RefreshParamsExcept(int keep);
    // Whether the table's slot differs from what was last read or written.
    bool SlotChanged(int slot) const;

    SlotParamTable params_;
    // The table as last read from or written to the file.
    SlotParamTable stored_;
    CIniFile file_;
    DamagedFiles* damaged_ = &DamagedFiles::Fallback();
    FileResult writeResult_;
};

// "PARA_%02d" and "DATA_%02d".
std::string ParamKey(int slot);
std::string ContentKey(int slot);
inline constexpr std::string_view kProgramSection = "INFO";

// `content` with every CR LF pair removed, also pairs that the removal
// itself brings together, so the value always stays on one line.
std::string RemoveLineBreaks(std::string_view content);

}  // namespace lumitag
