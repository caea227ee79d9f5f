#include "app/WindowPlacement.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonExcerpt.h"
#include "engine/resources/JsonParse.h"

namespace homeward {

namespace {

constexpr const char* kFileName = "window.json";

void warn(const std::filesystem::path& file, const std::string& what) {
    engine::Debug::LogWarning(fmt::format("{}: {}; the window opens with its defaults there", file.string(), what));
}

// An integer field within [-limit, limit] (or [low, limit]); absent: nothing, silently.
std::optional<int> int_field(const nlohmann::json& doc, const char* key, int low, int limit,
                            const std::filesystem::path& file) {
    auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    if (!it->is_number_integer()) {
        warn(file, fmt::format("field '{}': expected a whole number, got {}", key, engine::JsonExcerpt(*it)));
        return std::nullopt;
    }
    const auto v = it->get<long long>();
    if (v < low || v > limit) {
        warn(file, fmt::format("field '{}': {} is outside {}..{}", key, v, low, limit));
        return std::nullopt;
    }
    return static_cast<int>(v);
}

// Both halves of a pair, or neither.
std::optional<glm::ivec2> read_pair(const nlohmann::json& doc, const char* a, const char* b, int low, int limit,
                               const std::filesystem::path& file) {
    std::optional<int> first = int_field(doc, a, low, limit, file);
    std::optional<int> second = int_field(doc, b, low, limit, file);
    if (first && second) return glm::ivec2(*first, *second);
    if (first || second) warn(file, fmt::format("fields '{}' and '{}' go together; one alone is not used", a, b));
    return std::nullopt;
}

}  // namespace

std::filesystem::path WindowPlacement::FileIn(const std::string& dataDir) {
    return std::filesystem::path(dataDir) / kFileName;
}

WindowPlacement WindowPlacement::Load(const std::filesystem::path& file) {
    WindowPlacement placement;
    const engine::WholeFile read = engine::ReadWholeFile(file.string(), kMaxFileBytes);
    if (!read.ok()) {
        warn(file, "no remembered window size and place (" + read.reason + ")");
        return placement;
    }
    const std::string& text = read.text;
    if (auto deep = engine::JsonNestingError(text, "the file")) {
        warn(file, *deep);
        return placement;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        warn(file, "not a JSON object");
        return placement;
    }
    placement.size = read_pair(doc, "width", "height", kMinSide, kMaxSide, file);
    placement.position = read_pair(doc, "x", "y", -kMaxCoordinate, kMaxCoordinate, file);
    if (auto it = doc.find("fullscreen"); it != doc.end()) {
        if (it->is_boolean()) placement.fullscreen = it->get<bool>();
        else warn(file, fmt::format("field 'fullscreen': expected true or false, got {}", engine::JsonExcerpt(*it)));
    }
    return placement;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    if (size) {
        doc["width"] = size->x;
        doc["height"] = size->y;
    }
    if (position) {
        doc["x"] = position->x;
        doc["y"] = position->y;
    }
    doc["fullscreen"] = fullscreen;
    const std::filesystem::path temporary = engine::TemporaryPathBeside(file.string());
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << doc.dump(2) << "\n";
        if (!out) {
            engine::Debug::LogWarning(fmt::format("{}: cannot write the window size and place", file.string()));
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        engine::Debug::LogWarning(fmt::format("{}: cannot write the window size and place: {}", file.string(), ec.message()));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace homeward
