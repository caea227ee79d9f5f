#include "engine/render/ParticleSystemRenderer.h"

#include "engine/render/ParticleSystem.h"

namespace engine {

Bounds ParticleSystemRenderer::worldBounds() const {
    auto* system = GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return {};
    glm::vec3 lo = system->particles()[0].position, hi = lo;
    for (const auto& p : system->particles()) {
        lo = glm::min(lo, p.position - glm::vec3(p.startSize));
        hi = glm::max(hi, p.position + glm::vec3(p.startSize));
    }
    return BoundsFromMinMax(lo, hi);
}

}  // namespace engine
