#include "game/scene/SurfaceBackdrop.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/playfield/GameManager.h"

void SurfaceBackdrop::LateUpdate() {
    auto* camera = GetComponent<engine::Camera>();
    GameManager* gm = GameManager::Instance.Get();
    engine::GameObject* surface = gm ? gm->Surface.Get() : nullptr;
    auto* renderer = surface ? surface->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!camera || !renderer || !renderer->sharedMaterial) return;
    const glm::vec4 color = renderer->sharedMaterial->color;
    if (color == m_applied) return;
    m_applied = color;
    camera->backgroundBottom = glm::vec4(glm::vec3(color), 1.0f);
    camera->backgroundTop = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), kTopLift), 1.0f);
}
