// One running copy per program folder: an exclusive lock on the folder itself, held for the
// life of the object and released by the system when the process ends in any way. Nothing
// is written into the folder.
#pragma once

#include <string>

namespace hlc {

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another process holds the folder (or it cannot be opened).
    bool acquire(const std::string& folder);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace hlc
