#pragma once
// The look-ups over the authored arrays: each a linear search returning the
// first match in array order, or null. The play-field controller offers them
// over the arrays it holds; the content library over the loaded content.

#include <memory>
#include <vector>

#include "game/foundation/SkinPack.h"
#include "game/playfield/BallColorScheme.h"
#include "game/playfield/BallTemplateDefinition.h"
#include "game/playfield/SkinObjectData.h"

struct ContentLookups {
    static const BallColorScheme* GetBallColorScheme(const std::vector<BallColorScheme>& schemes, BallColor color);
    static const SkinObjectData* GetSkinObjectData(const std::vector<SkinObjectData>& skinObjects,
                                                   SkinObject skinObject);
    static const BallTemplateDefinition* GetBallTemplate(
        const std::vector<std::shared_ptr<const BallTemplateDefinition>>& templates, BallShape shape);
    // The kinds of a level in skin mode: the first `compartments` skin objects
    // of the pack, in order (all of them when the pack has fewer).
    static std::vector<SkinObject> SkinKindsInLevel(const SkinPack& pack, int compartments);
};
