#include "engine/resources/ContentErrors.h"

#include <map>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/RepeatedLog.h"

namespace engine {

void ContentErrors::Add(std::string_view file, std::string_view field, std::string_view reason) {
    if (field.empty())
        m_messages.push_back(fmt::format("{}: {}", file, reason));
    else
        m_messages.push_back(fmt::format("{}: field '{}': {}", file, field, reason));
    m_files.emplace_back(file);
}

void ContentErrors::Append(const ContentErrors& other) {
    m_messages.insert(m_messages.end(), other.m_messages.begin(), other.m_messages.end());
    m_files.insert(m_files.end(), other.m_files.begin(), other.m_files.end());
}

void ContentErrors::LogAll() const {
    std::map<std::string_view, RepeatedLog> perFile;
    for (std::size_t i = 0; i < m_messages.size(); ++i) {
        auto it = perFile.find(m_files[i]);
        if (it == perFile.end())
            it = perFile.try_emplace(m_files[i], LogLevel::Error, m_files[i] + ": more errors").first;
        it->second.Write(m_messages[i]);
    }
}

}  // namespace engine
