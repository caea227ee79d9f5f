#pragma once
// Helpers on engine components: colours, interactable tints, single-clip
// animations, particle effects and sliced sprite sizes.

#include <glm/glm.hpp>

namespace engine {
class Animation;
class Button;
class SpriteRenderer;
class Transform;
}  // namespace engine

class EngineExtension {
public:
    // `c` with alpha `a`.
    static glm::vec4 SetAlpha(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }

    // Spreads the alpha of the button's own image over its whole subtree
    // (the button included): each object's image takes it, or, without an
    // image, its text. Nothing happens when the button has no image.
    static void SetInteractableColor(engine::Button& button);

    // Poses the default clip at normalised time `t`: set the time, play, sample, stop.
    static void MoveToNormalizedTime(engine::Animation& anim, float t);
    // Restarts the default clip: disable and re-enable the component, stop,
    // normalised time 0, play the default clip by name.
    static void PlayFromStart(engine::Animation& anim);

    // Play or stop the particle effect of each direct child that has one.
    static void PlayParticle(engine::Transform& trans);
    static void StopParticle(engine::Transform& trans);
    // For `trans` and every descendant (depth first) with a particle effect: local scale x `scale`.
    static void ScaleParticle(engine::Transform& trans, float scale);

    // The drawn width of a sliced sprite, keeping its height.
    static void SetWidth(engine::SpriteRenderer& sprite, float w);
};
