#include "game/foundation/SkinConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

SkinConfig SkinConfig::FromJson(const nlohmann::json& doc, std::string_view file) {
    SkinConfig config;
    if (!doc.is_object()) {
        engine::Debug::LogError(fmt::format("{}: expected an object with \"skinPacks\"", file));
        return config;
    }
    const auto packs = doc.find("skinPacks");
    if (packs == doc.end() || !packs->is_array()) {
        engine::Debug::LogError(fmt::format("{}.skinPacks: expected an array of skin packs", file));
        return config;
    }
    for (std::size_t i = 0; i < packs->size(); ++i) {
        config.skinPacks.push_back(SkinPack::FromJson((*packs)[i], fmt::format("{}: skinPacks[{}]", file, i)));
    }
    return config;
}
