#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

glm::vec2 SpriteRenderer::localSize() const {
    if (size.x > 0.0f && size.y > 0.0f) return size;
    if (!sprite || pixelsPerUnit <= 0.0f) return glm::vec2(1.0f);
    return glm::vec2(static_cast<float>(sprite->width()), static_cast<float>(sprite->height())) / pixelsPerUnit;
}

Bounds SpriteRenderer::worldBounds() const {
    glm::vec2 h = localSize() * 0.5f;
    return TransformBounds(Bounds{glm::vec3(0.0f), glm::vec3(h * 2.0f, 0.0f)}, transform().localToWorldMatrix());
}

}  // namespace engine
