#pragma once
// The frame's clock values, set by Application::Tick before any game code runs.
// "Game time" is scaled by timeScale; "real time" (unscaled) is not.

namespace engine {

class Time {
public:
    static inline float time = 0.0f;               // scaled seconds since start
    static inline float deltaTime = 0.0f;          // scaled seconds of this frame (fixedDeltaTime inside FixedUpdate)
    static inline float unscaledTime = 0.0f;       // real seconds since start
    static inline float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    static inline float realtimeSinceStartup = 0.0f;
    static inline float fixedTime = 0.0f;          // scaled time of the last fixed step
    static inline float timeScale = 1.0f;          // 0 pauses game time
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // longer real frames are clipped
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    // Back to the values of a fresh start (tests, a new Application).
    static void Reset();
};

}  // namespace engine
