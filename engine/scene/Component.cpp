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
    const int count = on ? 1 : -1;
    t.m_watchers += count;
    t.AddWatchersBelow(count);
}

void Component::SetEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    m_gameObject->scene().RefreshComponent(*this);
}

}  // namespace engine
