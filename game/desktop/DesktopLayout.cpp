#include "game/desktop/DesktopLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Screen.h"
#include "engine/render/Camera.h"

float DesktopLayout::FieldOfViewFor(float framedFov, float aspect) {
    if (aspect >= kFramedAspect || aspect <= 0.0f) return framedFov;
    const float half = std::tan(glm::radians(framedFov) * 0.5f) * kFramedAspect / aspect;
    return glm::degrees(2.0f * std::atan(half));
}

void DesktopLayout::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (camera != m_camera.Get()) {  // a new camera brings its own framing
        m_camera = camera;
        m_framedFov = camera->fieldOfView;
        m_appliedSize = glm::ivec2(0);
    }
    const glm::ivec2 size(std::max(1, engine::Screen::width), std::max(1, engine::Screen::height));
    if (size == m_appliedSize) return;
    m_appliedSize = size;
    camera->fieldOfView = FieldOfViewFor(m_framedFov, static_cast<float>(size.x) / static_cast<float>(size.y));
}
