#pragma once
// Keeps the board in view in any window shape. The 3D view is never
// stretched: the camera's aspect always follows the window (engine::Camera
// reads the window size), and the UI keeps its reference scaling (the
// canvas's width/height match). Windows narrower than the 9:16 the camera
// was framed for widen its vertical field of view, so the board's width
// still fits; wider windows keep the framed field of view (the board keeps
// its height and gains room at the sides).

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

class DesktopLayout : public engine::Behaviour {
public:
    static constexpr float kFramedAspect = 9.0f / 16.0f;  // width / height the camera was set up for

    void LateUpdate() override;

    // The vertical field of view (degrees) that keeps the framed width visible at `aspect`.
    static float FieldOfViewFor(float framedFov, float aspect);

private:
    glm::ivec2 m_appliedSize{0};
    float m_framedFov = 0.0f;
    engine::Ref<engine::Camera> m_camera;
};
