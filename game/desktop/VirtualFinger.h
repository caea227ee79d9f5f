#pragma once
// The keyboard's and gamepad's finger: an input source that hands Input a
// press, moves and a release of finger 0 in window pixels, exactly as the
// mouse would, so the touch surface, the game flow and the tube see an
// ordinary touch. Changes made during a frame reach Input at its next poll.

#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/PointerEvent.h"

class VirtualFinger : public engine::InputSource {
public:
    VirtualFinger() = default;
    ~VirtualFinger() override;
    VirtualFinger(const VirtualFinger&) = delete;
    VirtualFinger& operator=(const VirtualFinger&) = delete;

    // Registers with / leaves Input. Leaving while down lifts the finger first.
    void Attach();
    void Detach();

    void Press(glm::vec2 position);
    // Ignored while the finger is up.
    void MoveTo(glm::vec2 position);
    void Release();

    bool down() const { return m_down; }
    glm::vec2 position() const { return m_position; }

    void Poll() override;

private:
    void Queue(engine::PointerEvent::Type type);

    std::vector<engine::PointerEvent> m_pending;
    bool m_attached = false;
    bool m_down = false;
    glm::vec2 m_position{0.0f};
};
