#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <fmt/format.h>

namespace homeward {

namespace {

// The process id the holder wrote, or "" when the file holds none.
std::string holder_of(int fd) {
    char text[32] = {};
    const ssize_t read = pread(fd, text, sizeof text - 1, 0);
    if (read <= 0) return "";
    std::string id(text, static_cast<std::size_t>(read));
    id = id.substr(0, id.find_first_not_of("0123456789"));
    return id;
}

void write_holder(int fd) {
    const std::string id = std::to_string(static_cast<long>(getpid())) + "\n";
    if (ftruncate(fd, 0) != 0) return;
    (void)!pwrite(fd, id.data(), id.size(), 0);
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) close(m_fd);
}

bool DataFolderLock::Take(const std::string& dataDir, std::string& error) {
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    // Non-blocking: whatever stands at the path, opening it never waits.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            const std::string holder = holder_of(fd);
            error = fmt::format("the data folder {} is in use by another game process{}; close that one first or "
                                "give another folder with --data-dir",
                                dataDir, holder.empty() ? "" : " (process " + holder + ")");
            close(fd);
            return false;
        }
        close(fd);
        return true;  // a file system without locks
    }
    write_holder(fd);
    m_fd = fd;
    return true;
}

}  // namespace homeward
