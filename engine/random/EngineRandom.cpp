#include "engine/random/EngineRandom.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Each word of the state comes from the previous by the classic 32-bit LCG
// step used for seeding such generators; the state can never be all zero.
EngineRandom::State state_from_seed(int seed) {
    constexpr std::uint32_t kMultiplier = 1812433253u;
    EngineRandom::State state;
    state.s0 = static_cast<std::uint32_t>(seed);
    state.s1 = state.s0 * kMultiplier + 1u;
    state.s2 = state.s1 * kMultiplier + 1u;
    state.s3 = state.s2 * kMultiplier + 1u;
    return state;
}

EngineRandom::State& current() {
    static EngineRandom::State state = state_from_seed(0);
    return state;
}

constexpr float kTwoPi = 6.28318530717958647692f;

}  // namespace

void EngineRandom::InitState(int seed) { current() = state_from_seed(seed); }

EngineRandom::State EngineRandom::GetState() { return current(); }

void EngineRandom::SetState(State state) {
    // An all-zero state would only ever produce zeros.
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) state = state_from_seed(0);
    current() = state;
}

std::uint32_t EngineRandom::NextUInt() {
    State& s = current();
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

int EngineRandom::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

float EngineRandom::Range(float min, float max) {
    float value = min + (max - min) * Value();
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

float EngineRandom::Value() {
    constexpr std::uint32_t kMantissa = 0x7FFFFFu;
    return static_cast<float>(NextUInt() & kMantissa) / static_cast<float>(kMantissa);
}

glm::vec3 EngineRandom::insideUnitSphere() {
    for (;;) {
        glm::vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}

glm::vec2 EngineRandom::insideUnitCircle() {
    for (;;) {
        glm::vec2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}

glm::vec3 EngineRandom::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, kTwoPi);
    float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return glm::vec3(radius * std::cos(angle), radius * std::sin(angle), z);
}

}  // namespace engine
