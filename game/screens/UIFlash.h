#pragma once
// A short bright flash over a piece of the interface: a white copy of the
// rectangle's picture (a plain rectangle when it has none) laid over it,
// fading out in real time and then removed. Marks a skin unlocking in the
// shop and on the skin reward, where the 3D view and its camera flash are
// covered by the popup.

namespace engine {
class RectTransform;
}

class UIFlash {
public:
    static constexpr float kSeconds = 0.6f;
    static constexpr float kStartAlpha = 0.95f;
    // Grows this much past the rectangle on every side (in its own units) so the glow reads round a tile.
    static constexpr float kSpread = 18.0f;

    static void Over(engine::RectTransform& rect);
};
