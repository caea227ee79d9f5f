#include "engine/tween/AnimationCurveReader.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

std::optional<Keyframe> read_key(JsonReader& key) {
    const std::size_t errorsBefore = key.Errors().Count();
    Keyframe k;
    k.time = key.Float("time");
    k.value = key.Float("value");
    k.inTangent = key.Float("inTangent", 0.0f);
    k.outTangent = key.Float("outTangent", 0.0f);
    std::string interpolation = key.String("interpolation", "Smooth");
    if (interpolation == "Linear") {
        k.interpolation = KeyInterpolation::Linear;
    } else if (interpolation != "Smooth") {
        key.Error("interpolation", "expected \"Smooth\" or \"Linear\", got \"" + interpolation + "\"");
    }
    for (float v : {k.time, k.value, k.inTangent, k.outTangent}) {
        if (!std::isfinite(v)) {
            key.Error("", "numbers must be finite");
            break;
        }
    }
    if (key.Errors().Count() != errorsBefore) return std::nullopt;
    return k;
}

}  // namespace

AnimationCurve AnimationCurveReader::Read(JsonReader& owner, std::string_view field) {
    std::vector<Keyframe> keys;
    for (JsonReader key : owner.Objects(field)) {
        if (std::optional<Keyframe> k = read_key(key)) keys.push_back(*k);
    }
    return AnimationCurve(std::move(keys));
}

}  // namespace engine
