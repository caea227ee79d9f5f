#pragma once
// One skin pack of the authored skin configuration: the themed ball kinds that
// replace the plain coloured balls. Pack 0 is the plain look.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/foundation/SkinObject.h"

struct SkinPack {
    std::string name;
    // Shown as not yet available; never selected or sold.
    bool ComingSoon = false;
    // Resource path of the icon shown for an unlocked pack (relative to assets/).
    std::string packIcon;
    // Element i replaces the balls of home compartment i.
    std::vector<SkinObject> skinsInPack;
    bool availableForRandomSelection = false;
    int availableAfterLevel = 0;
    int availableAfterLevelRangeStart = 0;
    int availableAfterLevelRangeEnd = 0;
    int autoEnableAfterLevel = 0;

    // Run-time state, assigned by SkinManager: the pack's index in the
    // configuration, and whether the player owns it.
    int SkinId = 0;
    bool IsUnlock = false;

    // Reads one pack; `where` names the file and the element for error lines
    // ("SkinConfig.json: skinPacks[2]"). A member of the wrong type or an
    // unknown skin object is reported and left out; the rest is kept.
    static SkinPack FromJson(const nlohmann::json& element, std::string_view where);
};
