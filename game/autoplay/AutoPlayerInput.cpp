#include "game/autoplay/AutoPlayerInput.h"

#include "engine/input/Input.h"

AutoPlayerInput::~AutoPlayerInput() { Detach(); }

void AutoPlayerInput::Attach() {
    if (m_attached) return;
    engine::Input::AddSource(this);
    m_attached = true;
}

void AutoPlayerInput::Detach() {
    if (!m_attached) return;
    engine::Input::RemoveSource(this);
    m_attached = false;
}

void AutoPlayerInput::Press(glm::vec2 position) {
    m_down = true;
    Queue(engine::PointerEvent::Type::Down, position);
}

void AutoPlayerInput::Move(glm::vec2 position) {
    if (!m_down) return;
    Queue(engine::PointerEvent::Type::Move, position);
}

void AutoPlayerInput::Release() {
    if (!m_down) return;
    m_down = false;
    Queue(engine::PointerEvent::Type::Up, m_finger);
}

void AutoPlayerInput::Queue(engine::PointerEvent::Type type, glm::vec2 position) {
    m_finger = position;
    engine::PointerEvent event;
    event.type = type;
    event.pointerId = 0;
    event.position = position;
    m_pending.push_back(event);
}

void AutoPlayerInput::Poll() {
    if (beforePoll) beforePoll();
    std::vector<engine::PointerEvent> events;
    events.swap(m_pending);
    for (const engine::PointerEvent& event : events) engine::Input::QueuePointer(event);
}
