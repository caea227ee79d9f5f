#include "game/desktop/VirtualFinger.h"

#include "engine/input/Input.h"

VirtualFinger::~VirtualFinger() { Detach(); }

void VirtualFinger::Attach() {
    if (m_attached) return;
    engine::Input::AddSource(this);
    m_attached = true;
}

void VirtualFinger::Detach() {
    if (!m_attached) return;
    if (m_down) {
        // The release goes straight to Input: this source will not be polled again.
        Release();
        Poll();
    }
    engine::Input::RemoveSource(this);
    m_attached = false;
}

void VirtualFinger::Press(glm::vec2 position) {
    if (m_down) return;
    m_down = true;
    m_position = position;
    Queue(engine::PointerEvent::Type::Down);
}

void VirtualFinger::MoveTo(glm::vec2 position) {
    if (!m_down || position == m_position) return;
    m_position = position;
    Queue(engine::PointerEvent::Type::Move);
}

void VirtualFinger::Release() {
    if (!m_down) return;
    m_down = false;
    Queue(engine::PointerEvent::Type::Up);
}

void VirtualFinger::Queue(engine::PointerEvent::Type type) {
    engine::PointerEvent event;
    event.type = type;
    event.pointerId = 0;  // the mouse's finger: the one the tube follows
    event.position = m_position;
    m_pending.push_back(event);
}

void VirtualFinger::Poll() {
    std::vector<engine::PointerEvent> events;
    events.swap(m_pending);
    for (const engine::PointerEvent& event : events) engine::Input::QueuePointer(event);
}
