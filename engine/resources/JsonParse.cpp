#include "engine/resources/JsonParse.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/resources/JsonExcerpt.h"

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
    if (colon != std::string::npos) return ParserMessageExcerpt(std::string_view(what).substr(colon + 2));
    std::size_t bracket = what.find("] ");
    return ParserMessageExcerpt(bracket == std::string::npos ? what : std::string_view(what).substr(bracket + 2));
}

// The offset of the first bracket that opens level `limit + 1`, if any.
std::optional<std::size_t> too_deep_at(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

template <class Json>
std::optional<Json> try_parse(std::string_view text, std::string_view name, std::string& error) {
    if (auto deep = JsonNestingError(text, name)) {
        error = std::move(*deep);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        TextPosition at = position_of(text, e.byte);
        error = fmt::format("{}: JSON syntax error at line {}, column {}: {}", name, at.line, at.column,
                            reason_of(e.what()));
    } catch (const nlohmann::json::exception& e) {
        error = fmt::format("{}: JSON error: {}", name, reason_of(e.what()));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> JsonNestingError(std::string_view text, std::string_view name) {
    auto at = too_deep_at(text, kMaxJsonDepth);
    if (!at) return std::nullopt;
    TextPosition position = position_of(text, *at + 1);
    return fmt::format("{}: JSON nested deeper than {} levels at line {}, column {}", name, kMaxJsonDepth,
                       position.line, position.column);
}

std::optional<nlohmann::json> TryParseJson(std::string_view text, std::string_view name, std::string& error) {
    return try_parse<nlohmann::json>(text, name, error);
}

std::optional<nlohmann::ordered_json> TryParseOrderedJson(std::string_view text, std::string_view name,
                                                          std::string& error) {
    return try_parse<nlohmann::ordered_json>(text, name, error);
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view name) {
    std::string error;
    auto value = TryParseJson(text, name, error);
    if (!value) Log::Write(LogLevel::Error, error);
    return value;
}

}  // namespace engine
