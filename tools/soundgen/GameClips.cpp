#include "tools/soundgen/GameClips.h"

#include <cmath>

namespace soundgen {

namespace {

// Equal-tempered pitch: semitones above A4.
double pitch(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

const std::vector<Partial> kBright = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.15}, {4.0, 0.06}};
const std::vector<Partial> kBell = {{1.0, 1.0}, {2.76, 0.32}, {5.4, 0.12}};
const std::vector<Partial> kPure = {{1.0, 1.0}, {2.0, 0.08}};

// A short, rounded tap: a falling sine blip with a breath of filtered noise.
Buffer ButtonClick() {
    Buffer b = Silence(0.1);
    AddNote(b, {.baseHz = 900.0, .attack = 0.0015, .decay = 0.014, .glideFrom = 1700.0, .glideTime = 0.012}, kPure);
    AddSwish(b, {.seconds = 0.02, .fromHz = 3000.0, .toHz = 1500.0, .gain = 0.25, .peakAt = 0.2, .seed = 11});
    LowPass(b, 6000.0);
    return b;
}

// A soft "bloop": a tone sliding up, rounded off quickly.
Buffer CarSelect() {
    Buffer b = Silence(0.16);
    AddNote(b, {.baseHz = 880.0, .attack = 0.003, .decay = 0.04, .glideFrom = 420.0, .glideTime = 0.035}, kPure);
    AddNote(b, {.start = 0.02, .baseHz = 1320.0, .gain = 0.25, .attack = 0.003, .decay = 0.03}, kPure);
    LowPass(b, 7000.0);
    return b;
}

// Five sparkly ticks climbing a major pentatonic, with a faint shimmer.
Buffer CoinRewardOpen() {
    Buffer b = Silence(0.6);
    const int steps[] = {7, 11, 14, 19, 23};  // E5 G#5 B5 E6 G#6
    for (int i = 0; i < 5; ++i)
        AddNote(b, {.start = 0.065 * i, .baseHz = pitch(steps[i] + 12), .gain = 0.8, .attack = 0.002, .decay = 0.07},
                kBell);
    AddSwish(b, {.start = 0.02, .seconds = 0.45, .fromHz = 6000.0, .toHz = 9000.0, .resonance = 0.6, .gain = 0.12,
                 .peakAt = 0.3, .seed = 23});
    LowPass(b, 11000.0);  // keeps the top partials sparkly, not piercing
    return b;
}

// Rising C major arpeggio, the top note held with a gentle vibrato.
Buffer LevelComplete() {
    Buffer b = Silence(1.2);
    const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 3; ++i)
        AddNote(b, {.start = 0.11 * i, .baseHz = pitch(steps[i]), .gain = 0.8, .attack = 0.004, .decay = 0.22},
                kBright);
    AddNote(b, {.start = 0.33, .baseHz = pitch(steps[3]), .gain = 0.9, .attack = 0.006, .decay = 0.33,
                .vibratoHz = 5.5, .vibratoDepth = 0.004},
            kBright);
    AddNote(b, {.start = 0.33, .baseHz = pitch(steps[1] + 12), .gain = 0.3, .attack = 0.01, .decay = 0.3}, kPure);
    LowPass(b, 9000.0);
    return b;
}

// One step of the shop's random run: an airy swish under a small chime,
// short enough to repeat several times a second.
Buffer SkinUnlockSelect() {
    Buffer b = Silence(0.15);
    AddSwish(b, {.seconds = 0.12, .fromHz = 1200.0, .toHz = 5000.0, .resonance = 0.5, .gain = 0.6, .peakAt = 0.55,
                 .seed = 37});
    AddNote(b, {.start = 0.03, .baseHz = pitch(26), .gain = 0.55, .attack = 0.002, .decay = 0.04}, kBell);  // B6
    return b;
}

// The unlock: a rising whoosh that lands on a bright major chime.
Buffer CarRewardGet() {
    Buffer b = Silence(0.95);
    AddSwish(b, {.seconds = 0.32, .fromHz = 400.0, .toHz = 6000.0, .resonance = 0.45, .gain = 0.9, .peakAt = 0.8,
                 .seed = 41});
    const int chord[] = {15, 19, 22, 27};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i)
        AddNote(b, {.start = 0.26 + 0.025 * i, .baseHz = pitch(chord[i]), .gain = 0.45, .attack = 0.003, .decay = 0.28},
                kBell);
    LowPass(b, 11000.0);
    return b;
}

}  // namespace

const std::vector<ClipRecipe>& GameClips() {
    static const std::vector<ClipRecipe> clips = {
        {"按钮", "soft button click", ButtonClick},
        {"car_select", "soft pop for choosing a shop item", CarSelect},
        {"coin_reward_open", "sparkly coin ticks", CoinRewardOpen},
        {"level_complete", "rising arpeggio for a won level", LevelComplete},
        {"skin_unlock_select", "swish and tick of a random-run step", SkinUnlockSelect},
        {"car_reward_get", "whoosh into an unlock chime", CarRewardGet},
    };
    return clips;
}

}  // namespace soundgen
