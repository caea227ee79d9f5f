#include "game/playfield/ContentLookups.h"

#include <algorithm>

const BallColorScheme* ContentLookups::GetBallColorScheme(const std::vector<BallColorScheme>& schemes,
                                                          BallColor color) {
    for (const BallColorScheme& scheme : schemes) {
        if (scheme.ballColor == color) return &scheme;
    }
    return nullptr;
}

const SkinObjectData* ContentLookups::GetSkinObjectData(const std::vector<SkinObjectData>& skinObjects,
                                                        SkinObject skinObject) {
    for (const SkinObjectData& data : skinObjects) {
        if (data.skinObject == skinObject) return &data;
    }
    return nullptr;
}

const BallTemplateDefinition* ContentLookups::GetBallTemplate(
    const std::vector<std::shared_ptr<const BallTemplateDefinition>>& templates, BallShape shape) {
    for (const auto& definition : templates) {
        if (definition && definition->ballShape == shape) return definition.get();
    }
    return nullptr;
}

std::vector<SkinObject> ContentLookups::SkinKindsInLevel(const SkinPack& pack, int compartments) {
    const auto count = std::min(pack.skinsInPack.size(), static_cast<std::size_t>(std::max(compartments, 0)));
    return {pack.skinsInPack.begin(), pack.skinsInPack.begin() + static_cast<std::ptrdiff_t>(count)};
}
