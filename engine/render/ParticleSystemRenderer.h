#pragma once
// The look of the ParticleSystem on the same object: its material's colour
// multiplies every particle's colour; its texture (if any) replaces the soft
// round dot.

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
public:
    Bounds worldBounds() const override;
};

}  // namespace engine
