#include "services/JsonLinesFile.h"

#include <filesystem>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace services {

JsonLinesFile::JsonLinesFile(std::string path) : m_path(std::move(path)) {
    if (m_path.empty()) return;
    std::error_code ignored;
    auto parent = std::filesystem::path(m_path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    std::string reason;
    m_file = engine::OpenForAppend(m_path, reason);
    if (!m_file) engine::Debug::LogWarning("cannot write " + m_path + ": " + reason + "; events are kept in memory only");
}

JsonLinesFile::~JsonLinesFile() {
    if (m_file) std::fclose(m_file);
}

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    if (!m_file) return;
    // Texts that are not valid UTF-8 are written with replacement characters
    // instead of failing the whole line.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string reason;
    // Later events are still tried: the disk may have room again.
    if (engine::AppendLine(m_file, text, reason) || m_writeFailed) return;
    m_writeFailed = true;
    engine::Debug::LogWarning("cannot write " + m_path + ": " + reason + "; events are kept in memory only (not repeated)");
}

}  // namespace services
