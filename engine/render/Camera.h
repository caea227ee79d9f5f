#pragma once
// A perspective camera looking along its transform's +Z, +X to the right of
// the screen and +Y up. Screen points are window pixels with the origin at
// the bottom-left; their z is the depth: the distance along the view axis.
// WorldToScreenPoint and ScreenToWorldPoint are exact inverses.

#include <glm/glm.hpp>

#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    // The camera tagged "MainCamera" that is active and enabled, else the
    // first active and enabled camera of the active scene; null when none.
    static Camera* main();

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // `screen` is (x, y, depth).
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the camera through a pixel; starts on the near plane.
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    // Viewport points: (0, 0) bottom-left to (1, 1) top-right, z = depth.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    // The target size in pixels: the screen unless SetTargetSize overrides it.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
    // {0, 0} = follow the screen.
    void SetTargetSize(glm::ivec2 size) { m_targetSize = size; }

    // Camera space: +Z forward (left-handed view), the transform's scale ignored.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    // Maps camera space to GL clip space (depth -1 at near, +1 at far).
    glm::mat4 projectionMatrix() const;

    void SetBackgroundColor(const glm::vec4& c) { backgroundTop = backgroundBottom = c; }

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Vertical gradient behind the scene.
    glm::vec4 backgroundTop{0.60f, 0.80f, 0.98f, 1.0f};
    glm::vec4 backgroundBottom{0.99f, 0.92f, 0.84f, 1.0f};

private:
    glm::ivec2 m_targetSize{0, 0};
};

}  // namespace engine
