#pragma once
// One job at a time on the signs of a program folder, across processes: an
// advisory lock on the folder itself, so no lock file is left behind. A
// session takes it when a job starts and lets it go when the job ends; the
// holds of one session share it, so an RS-485 series can keep it across its
// sends while each send takes it too.

#include <filesystem>
#include <memory>
#include <mutex>

#include "service/Error.h"

namespace lumitag::service {

class FolderJobLock {
public:
    // Keeps the lock while any copy of it lives.
    using Hold = std::shared_ptr<void>;

    explicit FolderJobLock(std::filesystem::path folder);
    ~FolderJobLock();
    FolderJobLock(const FolderJobLock&) = delete;
    FolderJobLock& operator=(const FolderJobLock&) = delete;

    // A hold on the lock, taken at once: Busy with "another job is running
    // on this program folder" (in the user's language) while another
    // process or session holds it; BadInput when the folder cannot be opened.
    // Every hold must be let go before this object goes.
    Result<Hold> Take();
    bool Held() const;

private:
    void Release();

    std::filesystem::path folder_;
    // Holds are let go on job threads too.
    mutable std::mutex mutex_;
    int fd_ = -1;
    int holds_ = 0;
};

}  // namespace lumitag::service
