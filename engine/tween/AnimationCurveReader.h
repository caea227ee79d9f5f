#pragma once
// Reads an AnimationCurve authored in a content file: an array of keys,
//
//   "RandomIntervalCurve": [
//     {"time": 0, "value": 0},
//     {"time": 1, "value": 1, "inTangent": 2, "outTangent": 0, "interpolation": "Linear"}
//   ]
//
// "time" and "value" are required; tangents default to 0 and the
// interpolation to "Smooth". A key with a bad or missing field is recorded in
// the reader's ContentErrors (file, field path, reason) and left out; the
// other keys are kept.

#include <string_view>

#include "engine/resources/JsonReader.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

class AnimationCurveReader {
public:
    // The curve in `field` of `owner`; an absent field gives an empty curve without error.
    static AnimationCurve Read(JsonReader& owner, std::string_view field);
};

}  // namespace engine
