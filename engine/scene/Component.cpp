#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

Transform& Component::transform() const { return m_gameObject->transform(); }
const std::string& Component::name() const { return m_gameObject->name; }
bool Component::CompareTag(const std::string& tag) const { return m_gameObject->CompareTag(tag); }

void Component::WatchObject(bool on) {
    if (m_watching == on) return;
    m_watching = on;
    Transform& t = transform();
    if (on)
        ++t.m_watchers;
    else
        --t.m_watchers;
}

void Component::SetEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    m_gameObject->scene().RefreshComponent(*this);
}

}  // namespace engine
