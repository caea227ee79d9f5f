#include "game/playfield/ParticleModify.h"

void ParticleModify::SetColor(const glm::vec4& c) {
    for (const auto& renderer : PsrColorNeedSets)
        if (renderer) renderer->material()->color = c;
}
