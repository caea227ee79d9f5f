#include "services/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace services {

bool AtomicFile::Write(const std::string& path, const std::string& text) {
    std::error_code error;
    auto target = std::filesystem::path(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            engine::Debug::LogWarning("cannot write " + temporary);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        engine::Debug::LogWarning("cannot replace " + path + ": " + error.message());
        return false;
    }
    return true;
}

bool AtomicFile::Read(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace services
