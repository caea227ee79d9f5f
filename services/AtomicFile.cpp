#include "services/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace services {

namespace {

// Files whose last write failed. A folder that cannot be written stays so for
// the whole run, and the file is saved again on every change: the warning is
// given once, and once more only after a write has worked in between.
class FailingFiles {
public:
    void Failed(const std::string& path, const std::string& reason) {
        std::lock_guard lock(m_mutex);
        if (!m_paths.insert(path).second) return;
        engine::Debug::LogWarning("cannot write " + path + ": " + reason +
                                  "; the change is kept in memory only (not repeated while it keeps failing)");
    }
    void Written(const std::string& path) {
        std::lock_guard lock(m_mutex);
        if (m_paths.erase(path) > 0) engine::Debug::Log("wrote " + path + " again");
    }

private:
    std::mutex m_mutex;
    std::set<std::string> m_paths;
};

FailingFiles& failing() {
    static FailingFiles files;
    return files;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, const std::string& text) {
    std::error_code error;
    auto target = std::filesystem::path(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    const std::string temporary = engine::TemporaryPathBeside(path);
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            const std::string reason = errno != 0 ? std::strerror(errno) : "write failed";
            out.close();
            std::filesystem::remove(temporary, error);  // never leave a half-written copy beside it
            failing().Failed(path, reason);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        failing().Failed(path, reason);
        return false;
    }
    failing().Written(path);
    return true;
}

bool AtomicFile::Read(const std::string& path, std::string& text) {
    engine::WholeFile file = engine::ReadWholeFile(path, kMaxReadBytes);
    if (!file.ok()) return false;
    text = std::move(file.text);
    return true;
}

}  // namespace services
