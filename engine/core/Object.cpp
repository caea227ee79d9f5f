#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t next_instance_id = 1;
}

Object::Object() : m_life(std::make_shared<ObjectLife>()), m_instanceId(next_instance_id++) {
    m_life->object = this;
}

Object::~Object() { m_life->object = nullptr; }

}  // namespace engine
