#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/display/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

Camera* Camera::main() {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : scene->FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return m_targetSize.x > 0 ? m_targetSize.x : std::max(1, Screen::width); }
int Camera::pixelHeight() const { return m_targetSize.y > 0 ? m_targetSize.y : std::max(1, Screen::height); }

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 c = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Points behind the camera (depth <= 0) mirror, as a projection does.
    float depth = std::abs(c.z) > 1e-12f ? c.z : 1e-12f;
    float nx = c.x / (depth * tanHalf * aspect());
    float ny = c.y / (depth * tanHalf);
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, c.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float nx = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    float ny = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    glm::vec4 c(nx * screen.z * tanHalf * aspect(), ny * screen.z * tanHalf, screen.z, 1.0f);
    return glm::vec3(cameraToWorldMatrix() * c);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    glm::vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine
