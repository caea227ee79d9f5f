#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

const char* kind_of(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    return "not a plain file";
}

std::string not_regular(mode_t mode) { return fmt::format("not a regular file ({})", kind_of(mode)); }

std::string describe_bytes(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024, kMiB = 1024 * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0) return fmt::format("{} MB", bytes / kMiB);
    if (bytes >= kKiB && bytes % kKiB == 0) return fmt::format("{} KB", bytes / kKiB);
    return fmt::format("{} bytes", bytes);
}

std::string too_large(std::size_t maxBytes) { return "larger than " + describe_bytes(maxBytes) + ", the most read"; }

// Why an open of `path` failed: the kind of what stands there, or the system's reason.
std::string open_failure(const std::string& path, int error) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return not_regular(st.st_mode);
    return std::strerror(error);
}

bool read_bounded(int fd, std::size_t maxBytes, std::string& text) {
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.append(chunk, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) return true;
    }
}

}  // namespace

WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    WholeFile file;
    const int fd = open(path.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) {
        const int error = errno;
        file.status = error == ENOENT ? WholeFile::Status::Missing : WholeFile::Status::Refused;
        file.reason = open_failure(path, error);
        return file;
    }
    struct stat st {};
    file.status = WholeFile::Status::Refused;
    if (fstat(fd, &st) != 0) {
        file.reason = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        file.reason = not_regular(st.st_mode);
    } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        file.reason = too_large(maxBytes);
    } else if (!read_bounded(fd, maxBytes, file.text)) {
        file.reason = std::strerror(errno);
    } else if (file.text.size() > maxBytes) {  // grew while being read
        file.reason = too_large(maxBytes);
    } else {
        file.status = WholeFile::Status::Read;
    }
    if (!file.ok()) file.text.clear();
    close(fd);
    return file;
}

std::FILE* OpenForAppend(const std::string& path, std::string& reason) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | kOpenFlags, 0644);
    if (fd < 0) {
        reason = open_failure(path, errno);
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = fstat(fd, &st) != 0 ? std::strerror(errno) : not_regular(st.st_mode);
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "a");
    if (!file) {
        reason = std::strerror(errno);
        close(fd);
    }
    return file;
}

bool AppendLine(std::FILE* file, const std::string& line, std::string& reason) {
    errno = 0;
    if (std::fprintf(file, "%s\n", line.c_str()) >= 0 && std::fflush(file) == 0) return true;
    reason = errno != 0 ? std::strerror(errno) : "write failed";
    std::clearerr(file);
    return false;
}

std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return fmt::format("{}.tmp-{}-{}", path, static_cast<long>(getpid()), counter.fetch_add(1));
}

}  // namespace engine
