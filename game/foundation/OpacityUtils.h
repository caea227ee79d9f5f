#pragma once
// Opacity helpers and fades for UI groups and sprites, the UI side of the
// utility set. CUtils offers the same operations under their usual names.

#include "engine/routine/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class SpriteRenderer;
}  // namespace engine

class OpacityUtils {
public:
    // A timed routine fading the group's alpha from its current value to
    // `alpha` over `duration` seconds of game time, one step per frame at the
    // end of the frame, ending on `alpha` exactly. A zero or negative duration
    // sets it at once. FadeOut is the same routine.
    static engine::Routine FadeIn(engine::CanvasGroup& group, float alpha, float duration);
    static engine::Routine FadeOut(engine::CanvasGroup& group, float alpha, float duration);

    // Keep the colour, replace its alpha.
    static void SetOpacity(engine::SpriteRenderer& sprite, float opacity);
    static void SetOpacity(engine::Image& image, float opacity);

    // When `go` exists: the alpha of its own sprite and of the sprite of each
    // direct child that has one.
    static void SetSpriteOpacityWithChildren(engine::GameObject* go, float opacity);
};
