#include "engine/resources/ContentErrors.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

void ContentErrors::Add(std::string_view file, std::string_view field, std::string_view reason) {
    if (field.empty())
        m_messages.push_back(fmt::format("{}: {}", file, reason));
    else
        m_messages.push_back(fmt::format("{}: field '{}': {}", file, field, reason));
}

void ContentErrors::LogAll() const {
    for (const std::string& message : m_messages) Log::Write(LogLevel::Error, message);
}

}  // namespace engine
