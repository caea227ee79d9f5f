#pragma once
// The game's sound effects as recipes: each builds a raw buffer that
// Finish then brings to the common loudness.

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

struct ClipRecipe {
    std::string name;  // file stem under assets/AudioClip/
    std::string what;  // for the listing
    std::function<Buffer()> build;
};

const std::vector<ClipRecipe>& GameClips();

// Every clip is finished to these levels (linear, full scale = 1).
inline constexpr double kTargetShortTermRms = 0.16;  // about -16 dBFS over 50 ms
inline constexpr double kPeakCeiling = 0.7;          // about -3 dBFS

}  // namespace soundgen
