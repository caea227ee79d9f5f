#pragma once
// One game process per data folder. Two processes on one folder would each
// overwrite the other's progress key by key, so a run holds an advisory lock
// on "homeward.lock" in the folder from before it touches any other file to
// its end. The kernel drops the lock when the process ends in any way, so a
// killed game never blocks the next start; the file itself stays (it holds
// the holder's process id, for the message of the one refused).

#include <string>

namespace homeward {

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder's lock. False, with a one-line reason, when another
    // process holds it. A folder where no lock file can be made (read-only)
    // is not locked: nothing can be saved there either.
    bool Take(const std::string& dataDir, std::string& error);

    static constexpr const char* kFileName = "homeward.lock";

private:
    int m_fd = -1;
};

}  // namespace homeward
