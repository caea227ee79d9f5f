#include "engine/scene/ObjectLayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

ObjectLayer& ObjectLayer::operator=(int layer) {
    if (layer == m_value) return *this;
    m_value = layer;
    if (m_owner.m_transform && m_owner.m_transform->m_watchers) m_owner.NotifyLayerChanged();
    return *this;
}

}  // namespace engine
