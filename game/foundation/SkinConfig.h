#pragma once
// The authored skin configuration (assets/SkinConfig.json): the skin packs in
// order. A pack's index is its skin id, so a broken entry keeps its place.
//
// The per-object look of each skin object (templates, materials, icons) is
// play-field data and is read alongside by the play field.

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/foundation/SkinPack.h"

struct SkinConfig {
    std::vector<SkinPack> skinPacks;

    // Reads the "skinPacks" array of the document; errors name `file`, the
    // element and the reason. A document without the array yields no packs.
    static SkinConfig FromJson(const nlohmann::json& doc, std::string_view file);
};
