#include "game/flow/LevelManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonExcerpt.h"
#include "engine/resources/JsonParse.h"
#include "engine/resources/Resources.h"

namespace {

using nlohmann::json;

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

void report(std::string_view file, std::size_t row, std::string_view member, std::string_view reason) {
    engine::Debug::LogError(fmt::format("{}: [{}].{}: {}", file, row, member, reason));
}

// An integral JSON number within 32 bits (5 and 5.0 both count).
bool to_int(const json& value, int& out) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > INT32_MAX
                                       : (value.get<std::int64_t>() < INT32_MIN || value.get<std::int64_t>() > INT32_MAX)) {
            return false;
        }
        out = value.get<int>();
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::trunc(d) != d || d < INT32_MIN || d > INT32_MAX) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

void read_int_member(const json& value, std::string_view file, std::size_t row, const std::string& key, int& out) {
    if (!to_int(value, out)) report(file, row, key, "expected a 32-bit integer");
}

StageInfo read_row(const json& element, std::string_view file, std::size_t row) {
    StageInfo info;
    if (!element.is_object()) {
        engine::Debug::LogError(fmt::format("{}: [{}]: expected an object; the row reads as zero", file, row));
        return info;
    }
    for (const auto& [key, value] : element.items()) {
        const std::string name = lower(key);
        if (name == "stageid") {
            read_int_member(value, file, row, key, info.StageId);
        } else if (name == "point") {
            read_int_member(value, file, row, key, info.Point);
        } else if (name == "parking") {
            read_int_member(value, file, row, key, info.Parking);
        } else if (name == "doublereward") {
            if (value.is_boolean()) {
                info.DoubleReward = value.get<bool>();
            } else {
                report(file, row, key, "expected true or false");
            }
        }
    }
    return info;
}

}  // namespace

void LevelManager::Init() {
    const std::optional<std::string> text = engine::Resources::ReadText(kTablePath);
    if (!text || !Load(*text, kTablePath)) {
        engine::Debug::LogError(fmt::format("LevelManager.Init: the stage table {} could not be loaded; {}", kTablePath,
                                            StageList.empty() ? "stage look-ups answer a zero row"
                                                              : "the earlier rows are kept"));
    }
}

bool LevelManager::Load(std::string_view text, std::string_view file) {
    if (auto deep = engine::JsonNestingError(text, file)) {
        engine::Debug::LogError(*deep);
        return false;
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // syntax errors, and numbers too large to hold
        engine::Debug::LogError(fmt::format("{}: not valid JSON: {}", file, engine::ParserMessageExcerpt(e.what())));
        return false;
    }
    if (!doc.is_array()) {
        engine::Debug::LogError(fmt::format("{}: expected an array of stage rows", file));
        return false;
    }
    std::vector<StageInfo> rows;
    rows.reserve(doc.size());
    for (std::size_t i = 0; i < doc.size(); ++i) rows.push_back(read_row(doc[i], file, i));
    if (rows.empty()) engine::Debug::LogError(fmt::format("{}: the table has no rows", file));
    StageList = std::move(rows);
    return true;
}

StageInfo LevelManager::GetStageInfo(int level) const {
    if (StageList.empty()) return StageInfo{};
    const long long i = std::max(static_cast<long long>(level) - 1, 0LL);
    if (i >= static_cast<long long>(StageList.size())) return StageList.back();
    return StageList[static_cast<std::size_t>(i)];
}
