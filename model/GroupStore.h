#pragma once
// The sign ID registry on disk: "WorkData/IDLIST.id", one section "IDLIST"
// with the group check marks, twelve group names and, for every ID 1..255,
// its name, check mask and group mask. Loaded once at start-up and written
// whole after every change.

#include <filesystem>
#include <functional>

#include "model/DamagedFiles.h"
#include "model/IdRecords.h"
#include "model/IniFile.h"

namespace lumitag {

class GroupStore : public IdRegistry {
public:
    // Bound to the ID list at `path` (IdListFilePath); the folder is not
    // created. Every record starts empty.
    explicit GroupStore(std::filesystem::path path);

    // Where an unreadable ID list is moved before it is written anew; must
    // outlive the store. DamagedFiles::Fallback() unless set.
    void SetDamagedFiles(DamagedFiles* damaged) { damaged_ = damaged; }
    const std::filesystem::path& Path() const { return file_.Path(); }

    // Reads the file into the records. False, with nothing changed, when the
    // file cannot be read or parsed (LoadResult says why). Names longer than
    // kNameLimit are cut.
    bool LoadIdList();
    const FileResult& LoadResult() const { return file_.LoadResult(); }
    // Writes every key for all groups and all IDs, registered or not, over
    // the file as it is on disk now (its other keys are kept). A file that
    // cannot be read is moved aside first, never replaced unread. False when
    // the file could not be written (WriteResult says why); memory keeps the
    // change.
    bool SaveIdList();

    // One change of the ID list as a read-modify-write under the WorkData
    // lock: the file is read again (keeping what another process wrote),
    // `change` is applied to the records and the file is written once. An
    // unreadable file is moved aside first and the records in memory are
    // changed. False when the write failed or the file is in the way.
    bool Change(const std::function<void(IdRegistry&)>& change);

    const FileResult& WriteResult() const { return writeResult_; }

private:
    // The records from the file content in memory.
    void TakeRecordsFromFile();
    bool SaveLocked();

    CIniFile file_;
    DamagedFiles* damaged_ = &DamagedFiles::Fallback();
    FileResult writeResult_;
    // The last load found a file it could not read: the records in memory
    // were never the file's.
    bool unreadAtLoad_ = false;
};

// "WorkData/IDLIST.id" under `programFolder`.
std::filesystem::path IdListFilePath(const std::filesystem::path& programFolder);

}  // namespace lumitag
