#pragma once
// The built-in player's finger: an input source that hands Input the press,
// move and release events the player decided on, in window pixels, exactly
// as a mouse would. Before each poll it asks its owner to steer, so a move
// is computed from where the tube is at the start of the frame that applies it.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/PointerEvent.h"

class AutoPlayerInput : public engine::InputSource {
public:
    AutoPlayerInput() = default;
    ~AutoPlayerInput() override;
    AutoPlayerInput(const AutoPlayerInput&) = delete;
    AutoPlayerInput& operator=(const AutoPlayerInput&) = delete;

    // Registers with / leaves Input.
    void Attach();
    void Detach();

    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    void Release();

    bool fingerDown() const { return m_down; }
    glm::vec2 finger() const { return m_finger; }

    // Runs at the start of every poll, before the queued events are handed on.
    std::function<void()> beforePoll;

    void Poll() override;

private:
    void Queue(engine::PointerEvent::Type type, glm::vec2 position);

    std::vector<engine::PointerEvent> m_pending;
    bool m_attached = false;
    bool m_down = false;
    glm::vec2 m_finger{0.0f};
};
