#pragma once
// A curve from float to float authored as keyframes: tween eases drawn by hand
// and tuning curves read from content (a shop's slow-down, for instance).
//
// Between two keys the curve is a straight line (the left key's segment is
// Linear) or a cubic Hermite through the keys' tangents (Smooth; tangents 0
// give an ease-in-out). Before the first key and after the last it holds the
// end keys' values. An empty curve reads 0 everywhere.

#include <vector>

namespace engine {

enum class KeyInterpolation { Smooth, Linear };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope (value per time) arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
    KeyInterpolation interpolation = KeyInterpolation::Smooth;  // of the segment after this key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped curve from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    void AddKey(const Keyframe& key);
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    bool empty() const { return m_keys.empty(); }

private:
    std::vector<Keyframe> m_keys;  // sorted by time
};

}  // namespace engine
