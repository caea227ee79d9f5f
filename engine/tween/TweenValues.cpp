#include "engine/tween/TweenValues.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Start * (1 - share) + end * share: lands exactly on both ends.
glm::vec4 lerp_vec4(const glm::vec4& a, const glm::vec4& b, float share) { return a * (1.0f - share) + b * share; }

// A small integer hash (lowbias32), so shakes need no generator state.
std::uint32_t hash_u32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float hash_unit(std::uint32_t seed, std::uint32_t n) {  // in [-1, 1]
    return static_cast<float>(hash_u32(seed * 0x9e3779b9U + n) >> 8) / static_cast<float>(1 << 23) - 1.0f;
}

glm::vec3 random_direction(std::uint32_t seed, int i) {
    auto n = static_cast<std::uint32_t>(i) * 3U;
    glm::vec3 d(hash_unit(seed, n), hash_unit(seed, n + 1), hash_unit(seed, n + 2));
    float len = glm::length(d);
    return len > 1e-4f ? d / len : glm::vec3(0, 1, 0);
}

}  // namespace

glm::vec4 TweenValues::Read(const TweenState& s) {
    return std::visit(Overloaded{
                          [](const std::monostate&) { return glm::vec4(0.0f); },
                          [](const TweenAccessor<float>& a) { return glm::vec4(a.get(), 0, 0, 0); },
                          [](const TweenAccessor<glm::vec2>& a) { return glm::vec4(a.get(), 0, 0); },
                          [](const TweenAccessor<glm::vec3>& a) { return glm::vec4(a.get(), 0); },
                          [](const TweenAccessor<glm::vec4>& a) { return a.get(); },
                          [](const TweenAccessor<glm::quat>& a) { return Pack(a.get()); },
                      },
                      s.access);
}

void TweenValues::Write(const TweenState& s, const glm::vec4& v) {
    std::visit(Overloaded{
                   [](const std::monostate&) {},
                   [&](const TweenAccessor<float>& a) { a.set(v.x); },
                   [&](const TweenAccessor<glm::vec2>& a) { a.set(glm::vec2(v)); },
                   [&](const TweenAccessor<glm::vec3>& a) { a.set(glm::vec3(v)); },
                   [&](const TweenAccessor<glm::vec4>& a) { a.set(v); },
                   [&](const TweenAccessor<glm::quat>& a) { a.set(glm::normalize(Unpack(v))); },
               },
               s.access);
}

void TweenValues::CaptureStart(TweenState& s) {
    glm::vec4 current = Read(s);
    switch (s.plugin) {
        case TweenPlugin::Lerp:
            s.startValue = current;
            if (s.relative) s.endValue = current + s.endValue;
            s.changeValue = s.endValue - s.startValue;
            break;
        case TweenPlugin::EulerRotation: {
            glm::vec3 start = EulerFromQuaternion(Unpack(current));
            s.startValue = glm::vec4(start, 0);
            if (s.relative) s.endValue = glm::vec4(start + glm::vec3(s.endValue), 0);
            s.changeValue = s.endValue - s.startValue;
            break;
        }
        case TweenPlugin::ArcRotation: {
            glm::quat start = glm::normalize(Unpack(current));
            glm::quat given = s.fastRotation ? QuaternionFromEuler(glm::vec3(s.endValue)) : Unpack(s.endValue);
            glm::quat end = glm::normalize(s.relative ? start * given : given);
            glm::quat d = end * glm::inverse(start);
            if (d.w < 0.0f) d = -d;  // the short way round
            float angle = 2.0f * std::acos(std::clamp(d.w, -1.0f, 1.0f));
            glm::vec3 axis(d.x, d.y, d.z);
            float len = glm::length(axis);
            axis = len > 1e-6f ? axis / len : glm::vec3(0, 1, 0);
            s.startValue = Pack(start);
            s.endValue = Pack(end);
            s.changeValue = glm::vec4(axis, angle);
            break;
        }
        case TweenPlugin::AxisAddRotation:
            s.startValue = current;
            s.changeValue = s.endValue;
            break;
        case TweenPlugin::Punch:
        case TweenPlugin::Shake:
            s.startValue = current;
            s.changeValue = s.endValue;
            break;
    }
}

bool TweenValues::CaptureFrom(TweenState& s, bool relative) {
    glm::vec4 current = Read(s);
    if (s.plugin == TweenPlugin::Lerp) {
        s.startValue = relative ? current + s.endValue : s.endValue;
        s.endValue = current;
    } else if (s.plugin == TweenPlugin::EulerRotation) {
        glm::vec3 now = EulerFromQuaternion(Unpack(current));
        s.startValue = relative ? glm::vec4(now + glm::vec3(s.endValue), 0) : s.endValue;
        s.endValue = glm::vec4(now, 0);
    } else {
        return false;
    }
    s.changeValue = s.endValue - s.startValue;
    s.valuesReady = true;
    Render(s, 0, 0.0f);
    return true;
}

float TweenValues::Share(const TweenState& s, int loop, float t) {
    float u = (s.loopType == LoopType::Yoyo && (loop % 2) == 1) ? 1.0f - t : t;
    return s.curve ? s.curve->Evaluate(u) : Evaluate(s.ease, u, s.overshoot);
}

void TweenValues::Render(const TweenState& s, int loop, float t) {
    float share = Share(s, loop, t);
    float turns = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    switch (s.plugin) {
        case TweenPlugin::Lerp:
        case TweenPlugin::EulerRotation: {
            glm::vec4 v = turns == 0.0f ? lerp_vec4(s.startValue, s.endValue, share)
                                        : s.startValue + s.changeValue * (turns + share);
            if (s.plugin == TweenPlugin::Lerp) {
                Write(s, v);
            } else {
                Write(s, Pack(QuaternionFromEuler(glm::vec3(v))));
            }
            break;
        }
        case TweenPlugin::ArcRotation: {
            if (turns == 0.0f && share == 1.0f) {
                Write(s, s.endValue);
                break;
            }
            glm::quat step = glm::angleAxis(s.changeValue.w * (turns + share), glm::vec3(s.changeValue));
            Write(s, Pack(step * Unpack(s.startValue)));
            break;
        }
        case TweenPlugin::AxisAddRotation: {
            glm::quat add = QuaternionFromEuler(glm::vec3(s.changeValue) * (turns + share));
            Write(s, Pack(Unpack(s.startValue) * add));
            break;
        }
        case TweenPlugin::Punch: {
            glm::vec3 offset = PunchOffset(glm::vec3(s.changeValue), share, s.vibrato * s.duration, s.elasticity);
            Write(s, s.startValue + glm::vec4(offset, 0));
            break;
        }
        case TweenPlugin::Shake: {
            glm::vec3 offset = ShakeOffset(glm::vec3(s.changeValue), share, s.vibrato * s.duration, s.randomness,
                                           s.fadeOut, s.seed);
            Write(s, s.startValue + glm::vec4(offset, 0));
            break;
        }
    }
}

glm::vec3 TweenValues::PunchOffset(const glm::vec3& punch, float t, float halfWaves, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return glm::vec3(0.0f);
    float wave = std::sin(kPi * std::max(1.0f, halfWaves) * t);
    if (wave < 0.0f) wave *= elasticity;
    return punch * (wave * (1.0f - t));
}

// Jolts sit at evenly spaced times between a calm start and a calm end; each
// turns away from the last one by up to `randomness` degrees' worth of a
// random direction, and the whole fades out linearly when asked.
glm::vec3 TweenValues::ShakeOffset(const glm::vec3& strength, float t, float jolts, float randomness, bool fadeOut,
                                   std::uint32_t seed) {
    if (t <= 0.0f || t >= 1.0f) return glm::vec3(0.0f);
    int n = std::max(1, static_cast<int>(std::lround(jolts)));
    int segments = n + 1;
    float pos = t * static_cast<float>(segments);
    int j = std::min(static_cast<int>(pos), segments - 1);
    float f = pos - static_cast<float>(j);
    float blend = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    glm::vec3 dir = random_direction(seed, 1);
    glm::vec3 dirJ(0.0f), dirNext(0.0f);
    for (int i = 1; i <= j + 1 && i < segments; ++i) {
        if (i > 1) {
            glm::vec3 turned = glm::mix(-dir, random_direction(seed, i), blend);
            float len = glm::length(turned);
            dir = len > 1e-4f ? turned / len : -dir;
        }
        if (i == j) dirJ = dir;
        if (i == j + 1) dirNext = dir;
    }
    auto key = [&](int i, const glm::vec3& d) {
        if (i <= 0 || i >= segments) return glm::vec3(0.0f);
        float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        return strength * d * fade;
    };
    return glm::mix(key(j, dirJ), key(j + 1, dirNext), f);
}

}  // namespace engine
