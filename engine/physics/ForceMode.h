#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode : int {
    Force = 0,           // newtons, applied over the step; divided by mass
    Acceleration = 1,    // metres per second squared over the step; mass ignored
    Impulse = 2,         // newton-seconds, at once; divided by mass
    VelocityChange = 3,  // metres per second, at once; mass ignored
};

}  // namespace engine
