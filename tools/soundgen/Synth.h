#pragma once
// The synthesiser's building blocks: a mono float buffer at 44.1 kHz,
// oscillators and envelopes written into it, simple filters, and the
// finishing steps every clip goes through (loudness match, peak limit, edge
// fades). Everything is deterministic: noise comes from our own generator,
// never from the standard library's distributions.

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;  // mono samples, nominally -1..1

// A buffer of `seconds` of silence.
Buffer Silence(double seconds);

// Deterministic white noise in -1..1 (a 32-bit xorshift generator).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1u) {}
    double Next();

private:
    std::uint32_t m_state;
};

// A struck tone: partials of `baseHz` (ratio, gain) with an attack of
// `attack` seconds and an exponential decay of time constant `decay`,
// added into `out` from `start` seconds on, `gain` overall.
struct Partial {
    double ratio;
    double gain;
};
struct Note {
    double start = 0.0;
    double baseHz = 440.0;
    double gain = 1.0;
    double attack = 0.004;
    double decay = 0.2;
    double glideFrom = 0.0;    // Hz at the start, gliding to baseHz; 0 = no glide
    double glideTime = 0.0;    // seconds of glide
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
};
void AddNote(Buffer& out, const Note& note, const std::vector<Partial>& partials);

// Noise through a band-pass whose centre sweeps from `fromHz` to `toHz`
// (exponentially) between `start` and `start + seconds`, under a smooth
// rise-and-fall envelope peaking at `peakAt` (0..1 of the length).
struct Swish {
    double start = 0.0;
    double seconds = 0.3;
    double fromHz = 500.0;
    double toHz = 4000.0;
    double resonance = 0.35;  // 0..1, higher = narrower band
    double gain = 1.0;
    double peakAt = 0.6;
    std::uint32_t seed = 1;
};
void AddSwish(Buffer& out, const Swish& swish);

// First-order low-pass in place.
void LowPass(Buffer& buffer, double cutoffHz);

// The loudest short-term level: the highest RMS over any 50 ms window.
double ShortTermRms(const Buffer& buffer);
double Peak(const Buffer& buffer);

// Brings the buffer to `targetRms` short-term level with peaks softly held
// under `ceiling`, then fades the first and last milliseconds so the clip
// starts and ends on exact silence.
void Finish(Buffer& buffer, double targetRms, double ceiling);

// 16-bit samples, rounded and clamped.
std::vector<std::int16_t> ToPcm16(const Buffer& buffer);

}  // namespace soundgen
