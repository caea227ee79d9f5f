#include "engine/physics/DiscCollider.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/DiscShape.h"
#include "engine/physics/PooledShape.h"
#include "engine/scene/GameObject.h"

namespace engine {

void DiscCollider::SetRadius(float radius) {
    m_radius = std::max(0.0f, radius);
    MarkShapeDirty();
}

void DiscCollider::SetHeight(float height) {
    m_height = std::max(0.0f, height);
    MarkShapeDirty();
}

void DiscCollider::SetSegments(int segments) {
    if (segments < 3) {
        Debug::LogError("DiscCollider on '" + gameObject().name + "': segments must be at least 3, got " +
                        std::to_string(segments) + "; kept " + std::to_string(m_segments));
        return;
    }
    m_segments = segments;
    MarkShapeDirty();
}

void DiscCollider::SetEdgeRadius(float radius) {
    m_edgeRadius = std::max(0.0f, radius);
    MarkShapeDirty();
}

void DiscCollider::SetCenter(const glm::vec3& center) {
    m_center = center;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> DiscCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float across = std::max(s.x, s.z);
    return std::make_unique<PooledShape<DiscShape>>(m_radius * across, m_height * s.y, m_segments,
                                       m_edgeRadius * std::min(across, s.y));
}

}  // namespace engine
