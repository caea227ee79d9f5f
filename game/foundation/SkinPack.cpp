#include "game/foundation/SkinPack.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonExcerpt.h"

namespace {

void report(std::string_view where, std::string_view field, std::string_view reason) {
    engine::Debug::LogError(fmt::format("{}.{}: {}", where, field, reason));
}

void read_bool(const nlohmann::json& obj, std::string_view where, const char* field, bool& out) {
    const auto it = obj.find(field);
    if (it == obj.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        report(where, field, "expected true or false");
    }
}

void read_int(const nlohmann::json& obj, std::string_view where, const char* field, int& out) {
    const auto it = obj.find(field);
    if (it == obj.end()) return;
    if (it->is_number_integer() && *it >= INT32_MIN && *it <= INT32_MAX) {
        out = it->get<int>();
    } else {
        report(where, field, "expected a 32-bit integer");
    }
}

void read_string(const nlohmann::json& obj, std::string_view where, const char* field, std::string& out) {
    const auto it = obj.find(field);
    if (it == obj.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
    } else {
        report(where, field, "expected a text");
    }
}

// A skin object is written by name ("Apple") or by value (1).
std::optional<SkinObject> read_skin_object(const nlohmann::json& value) {
    if (value.is_string()) return SkinObjectFromName(value.get<std::string>());
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        if (v >= 0 && v < kSkinObjectCount) return static_cast<SkinObject>(v);
    }
    return std::nullopt;
}

void read_skins(const nlohmann::json& obj, std::string_view where, std::vector<SkinObject>& out) {
    const auto it = obj.find("skinsInPack");
    if (it == obj.end()) return;
    if (!it->is_array()) {
        report(where, "skinsInPack", "expected an array of skin object names");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto skin = read_skin_object((*it)[i]);
        if (skin) {
            out.push_back(*skin);
        } else {
            report(where, fmt::format("skinsInPack[{}]", i), fmt::format("unknown skin object {}", engine::JsonExcerpt((*it)[i])));
        }
    }
}

}  // namespace

SkinPack SkinPack::FromJson(const nlohmann::json& element, std::string_view where) {
    SkinPack pack;
    if (!element.is_object()) {
        engine::Debug::LogError(fmt::format("{}: expected an object; the pack is kept as not available", where));
        pack.ComingSoon = true;
        return pack;
    }
    read_string(element, where, "name", pack.name);
    read_bool(element, where, "ComingSoon", pack.ComingSoon);
    read_string(element, where, "packIcon", pack.packIcon);
    read_skins(element, where, pack.skinsInPack);
    read_bool(element, where, "availableForRandomSelection", pack.availableForRandomSelection);
    read_int(element, where, "availableAfterLevel", pack.availableAfterLevel);
    read_int(element, where, "availableAfterLevelRangeStart", pack.availableAfterLevelRangeStart);
    read_int(element, where, "availableAfterLevelRangeEnd", pack.availableAfterLevelRangeEnd);
    read_int(element, where, "autoEnableAfterLevel", pack.autoEnableAfterLevel);
    return pack;
}
