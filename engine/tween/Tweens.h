#pragma once
// The entry points of the tween library: generic value tweens, sequences and
// per-target control. Shortcuts for transforms are in TransformTweens.h; UI
// shortcuts (colour, fade, fill amount, anchored position) wrap To.
//
// `target` is the object a tween animates (a Transform, an Image ...). It is
// held weakly: once it is destroyed the tween is killed quietly, without
// callbacks, and the getter/setter are never called again. It may be null for
// tweens of plain values; those are never killed for a target.

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

namespace Tweens {

// Tweens a value from its current reading (taken when the tween starts) to endValue over `duration` seconds.
Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration);
Tween To(Object* target, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
         glm::vec2 endValue, float duration);
Tween To(Object* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
         glm::vec3 endValue, float duration);
// Colours and other four-component values.
Tween To(Object* target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
         glm::vec4 endValue, float duration);
// Orientations, the shortest way round.
Tween To(Object* target, std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
         glm::quat endValue, float duration);

// Shakes a value away from its start along `punch` and back, like a spring: `vibrato` is the
// number of swings per second, `elasticity` (0..1) how far it swings past the start. Ends
// exactly on the start value. Linear by default.
Tween Punch(Object* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
            glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Jitters a value randomly within `strength` (per axis), `vibrato` jolts per second, each turning
// up to `randomness` degrees away from the reverse of the last; fades out unless told not to.
// Ends exactly on the start value. Deterministic for the same order of creation. Linear by default.
Tween Shake(Object* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
            glm::vec3 strength, float duration, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

// An empty sequence, playing from the next frame.
Sequence CreateSequence();

// Kills (or completes, then kills) every top-level tween of `target`; returns how many.
int KillTweensOf(const Object& target, bool complete = false);
// Completes every top-level tween of `target`; returns how many.
int CompleteTweensOf(const Object& target);
int KillAll(bool complete = false);
// Whether `target` has a tween neither killed nor complete.
bool IsTweening(const Object& target);
// Top-level tweens not killed.
int ActiveCount();

}  // namespace Tweens
}  // namespace engine
