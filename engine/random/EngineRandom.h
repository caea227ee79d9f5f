#pragma once
// The engine's shared pseudo-random generator: one process-wide xorshift128
// sequence, so a seed gives the same draws on every machine and build.
// Until InitState is called it runs as if seeded with 0. Main thread only.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class EngineRandom {
public:
    struct State {
        std::uint32_t s0, s1, s2, s3;
    };

    // Restarts the sequence from `seed`.
    static void InitState(int seed);
    // The whole generator state, to save and restore a sequence.
    static State GetState();
    static void SetState(State state);

    // A uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // A uniform float in [0, 1], both ends included.
    static float Value();
    // A uniform point inside (or on) the unit sphere / circle.
    static glm::vec3 insideUnitSphere();
    static glm::vec2 insideUnitCircle();
    // A uniform point on the unit sphere (length 1).
    static glm::vec3 onUnitSphere();

private:
    static std::uint32_t NextUInt();
};

}  // namespace engine
