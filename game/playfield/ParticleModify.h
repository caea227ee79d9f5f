#pragma once
// Tints a set of particle effects: each listed renderer gets its own material
// copy in the given colour (content calls SetColor, e.g. to match a ball kind).

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Behaviour.h"

class ParticleModify : public engine::Behaviour {
public:
    // Sets the colour of every listed renderer's own material copy; empty entries are skipped.
    void SetColor(const glm::vec4& c);

    // authored configuration
    std::vector<engine::Ref<engine::ParticleSystemRenderer>> PsrColorNeedSets;
};
