#pragma once
// The value side of a tweener: reading and writing its property, capturing
// the start values when it starts, and turning (loop, time) into the value
// its plugin stands for. Internal to engine/tween.

#include <glm/glm.hpp>

#include "engine/tween/TweenState.h"

namespace engine {

class TweenValues {
public:
    // The property's current value, packed in a vec4.
    static glm::vec4 Read(const TweenState& s);
    static void Write(const TweenState& s, const glm::vec4& value);

    // Start, end and change from the property's current value and the given end.
    static void CaptureStart(TweenState& s);
    // The given end becomes the start and the current value the end; the start is written at once.
    // False when the tween's kind cannot run backwards like that.
    static bool CaptureFrom(TweenState& s, bool relative);

    // Writes the value at time t in [0, 1] of loop `loop` (0-based).
    static void Render(const TweenState& s, int loop, float t);

    // The eased share at time t of loop `loop`, with yoyo loops running backwards.
    static float Share(const TweenState& s, int loop, float t);

    static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

    // Offsets of the oscillating plugins at time t in [0, 1]; both are exactly zero at t = 1.
    static glm::vec3 PunchOffset(const glm::vec3& punch, float t, float halfWaves, float elasticity);
    static glm::vec3 ShakeOffset(const glm::vec3& strength, float t, float jolts, float randomness, bool fadeOut,
                                 std::uint32_t seed);
};

}  // namespace engine
