#pragma once
// Keeps the camera's background in the tone of the level's ground surface,
// so a wide window, which sees past the surface's far corners, shows one
// continuous soft backdrop instead of pale triangles: a gentle vertical
// gradient from a lighter tint at the top to the surface colour itself.

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

class SurfaceBackdrop : public engine::Behaviour {
public:
    void LateUpdate() override;

    // The lighter tint at the top, towards white.
    static constexpr float kTopLift = 0.12f;

private:
    glm::vec4 m_applied{-1.0f};
};
