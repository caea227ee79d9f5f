#pragma once

namespace engine {

// How a moving Rigidbody finds what it hits.
enum class CollisionDetectionMode : int {
    // Overlaps are looked for at the end of each step: a fast, thin body can
    // sink deep into a surface or pass through it in one step.
    Discrete = 0,
    // A step that would carry the body further than its smallest half-extent
    // is swept first against static colliders, and the body stops at the
    // first one in its way (moving bodies still meet only at step ends).
    Continuous = 1,
};

}  // namespace engine
