#include "engine/resources/JsonParse.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// `byte` is the parser's 1-based count of characters read when it stopped.
TextPosition position_of(std::string_view text, std::size_t byte) {
    std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    TextPosition position;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] != '\n') continue;
        ++position.line;
        lineStart = i + 1;
    }
    position.column = end - lineStart + 1;
    return position;
}

// The parser's message without its own prefix and position.
std::string reason_of(const std::string& what) {
    std::size_t column = what.find("column ");
    std::size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

std::optional<nlohmann::json> TryParseJson(std::string_view text, std::string_view name, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        TextPosition at = position_of(text, e.byte);
        error = fmt::format("{}: JSON syntax error at line {}, column {}: {}", name, at.line, at.column,
                            reason_of(e.what()));
    } catch (const nlohmann::json::exception& e) {
        error = fmt::format("{}: JSON error: {}", name, reason_of(e.what()));
    }
    return std::nullopt;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view name) {
    std::string error;
    auto value = TryParseJson(text, name, error);
    if (!value) Log::Write(LogLevel::Error, error);
    return value;
}

}  // namespace engine
