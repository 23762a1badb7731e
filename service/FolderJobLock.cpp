/*
 * Keeps an exclusive, non-blocking flock on an open descriptor of the program folder while at
 * least one Hold lives. Take opens and locks only for the first hold and counts the later ones.
 * The deleter of each Hold calls Release, which closes the descriptor when the count reaches zero.
 * The mutex guards the descriptor and the count.
 */
#include "service/FolderJobLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "l10n/PackText.h"
#include "service/JobTexts.h"

namespace lumitag::service {

FolderJobLock::FolderJobLock(std::filesystem::path folder) : folder_(std::move(folder)) {}

FolderJobLock::~FolderJobLock()
{
    if (fd_ >= 0) close(fd_);
}

Result<FolderJobLock::Hold> FolderJobLock::Take()
{
    std::lock_guard lock(mutex_);
    if (fd_ < 0) {
        // O_DIRECTORY fails unless the path is a directory; O_CLOEXEC keeps the descriptor, and
        // the lock with it, out of programs started by exec.
        const int fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return MakeError(ErrorCode::BadInput,
                             PackText("MSG_CANNOT_OPEN_PROGRAM_FOLDER", {folder_.string(), std::strerror(errno)}));
        // flock, not fcntl locks: two sessions of one process exclude each
        // other too, as each opens the folder on its own.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Closing here leaves fd_ at -1, so the next Take tries afresh.
            close(fd);
            return MakeError(ErrorCode::Busy, AnotherJobText());
        }
        fd_ = fd;
    }
    ++holds_;
    // The Hold owns no memory; its deleter only calls Release, once per successful Take.
    return Hold(static_cast<void*>(this), [](void* self) { static_cast<FolderJobLock*>(self)->Release(); });
}

bool FolderJobLock::Held() const
{
    std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

void FolderJobLock::Release()
{
    std::lock_guard lock(mutex_);
    if (--holds_ > 0) return;
    close(fd_);
    fd_ = -1;
}

}  // namespace lumitag::service
