#pragma once
// Places the drag guide's artwork for the window and the board on screen:
// each step's pointing finger on the magnet tube (its tip on the tube's
// body, the hand below it), and its caption where it covers no part of the
// board — under the tube and the hand when the room between them and the
// colour buttons (or the window's bottom) holds it, else in the widest free
// column beside the board, wrapping there, else above the board.

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class GameManager;

class GuidePlacement {
public:
    // `guide` is the artwork's root (its own canvas, children "Step1" and "Step2", each with a
    // "Caption" and a "finger" anchored at the bottom centre); `free` is the part of the window the
    // HUD leaves to the board (viewport fractions x0, y0, x1, y1). Does nothing without a camera or a tube.
    // The captions' sizes as authored are noted the first time a guide is placed.
    void Place(engine::GameObject& guide, const GameManager& gm, glm::vec4 free);

    // The tube's box on screen in window pixels (x0, y0, x1, y1; origin bottom-left), balls and
    // the pick-up ring left out; nullopt-like (x0 > x1) when it has no meshes.
    static glm::vec4 TubeOnScreen(const GameManager& gm);

private:
    engine::Ref<engine::GameObject> m_guide;
    std::array<glm::vec2, 2> m_captionSize{};
};
