#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kWindowSeconds = 0.05;
constexpr double kFadeInSeconds = 0.002;
constexpr double kFadeOutSeconds = 0.012;

size_t index_at(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kSampleRate); }

double smoothstep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// Soft knee: linear well below the ceiling, approaching it smoothly above.
double soft_limit(double x, double ceiling) {
    const double knee = 0.8 * ceiling;
    double a = std::fabs(x);
    if (a <= knee) return x;
    double room = ceiling - knee;
    double limited = knee + room * std::tanh((a - knee) / room);
    return std::copysign(limited, x);
}

}  // namespace

Buffer Silence(double seconds) { return Buffer(index_at(seconds), 0.0); }

double Noise::Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<double>(m_state) / 2147483647.5 - 1.0;
}

void AddNote(Buffer& out, const Note& note, const std::vector<Partial>& partials) {
    const size_t begin = index_at(note.start);
    std::vector<double> phases(partials.size(), 0.0);
    for (size_t i = begin; i < out.size(); ++i) {
        const double t = static_cast<double>(i - begin) / kSampleRate;
        const double envelope = smoothstep(t / note.attack) * std::exp(-t / note.decay);
        if (envelope < 1e-5 && t > note.attack) break;
        double hz = note.baseHz;
        if (note.glideFrom > 0.0 && t < note.glideTime)
            hz = note.glideFrom * std::pow(note.baseHz / note.glideFrom, t / note.glideTime);
        hz *= 1.0 + note.vibratoDepth * std::sin(2.0 * kPi * note.vibratoHz * t);
        double sample = 0.0;
        for (size_t p = 0; p < partials.size(); ++p) {
            phases[p] += 2.0 * kPi * hz * partials[p].ratio / kSampleRate;
            // Higher partials die faster, as on a struck bar.
            sample += partials[p].gain * std::sin(phases[p]) * std::exp(-t * (partials[p].ratio - 1.0) * 3.0);
        }
        out[i] += note.gain * envelope * sample;
    }
}

void AddSwish(Buffer& out, const Swish& swish) {
    Noise noise(swish.seed);
    const size_t begin = index_at(swish.start);
    const size_t count = index_at(swish.seconds);
    double low = 0.0, band = 0.0;  // state-variable filter
    const double damping = 2.0 * (1.0 - std::clamp(swish.resonance, 0.0, 0.95));
    for (size_t n = 0; n < count && begin + n < out.size(); ++n) {
        const double x = static_cast<double>(n) / static_cast<double>(count);
        const double hz = swish.fromHz * std::pow(swish.toHz / swish.fromHz, x);
        const double f = 2.0 * std::sin(kPi * std::min(hz, kSampleRate / 6.0) / kSampleRate);
        const double input = noise.Next();
        low += f * band;
        const double high = input - low - damping * band;
        band += f * high;
        const double envelope =
            x < swish.peakAt ? smoothstep(x / swish.peakAt) : smoothstep((1.0 - x) / (1.0 - swish.peakAt));
        out[begin + n] += swish.gain * envelope * band;
    }
}

void LowPass(Buffer& buffer, double cutoffHz) {
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate);
    double y = 0.0;
    for (double& s : buffer) {
        y += a * (s - y);
        s = y;
    }
}

double ShortTermRms(const Buffer& buffer) {
    const size_t window = std::min(buffer.size(), index_at(kWindowSeconds));
    if (window == 0) return 0.0;
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        sum += buffer[i] * buffer[i];
        if (i >= window) sum -= buffer[i - window] * buffer[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / static_cast<double>(window));
}

double Peak(const Buffer& buffer) {
    double peak = 0.0;
    for (double s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Finish(Buffer& buffer, double targetRms, double ceiling) {
    // Scaling and limiting pull against each other; a few rounds settle both.
    for (int round = 0; round < 6; ++round) {
        const double rms = ShortTermRms(buffer);
        if (rms <= 0.0) return;
        const double gain = targetRms / rms;
        for (double& s : buffer) s = soft_limit(s * gain, ceiling);
    }
    const size_t fadeIn = std::min(buffer.size(), index_at(kFadeInSeconds));
    const size_t fadeOut = std::min(buffer.size(), index_at(kFadeOutSeconds));
    for (size_t i = 0; i < fadeIn; ++i) buffer[i] *= smoothstep(static_cast<double>(i) / fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) buffer[buffer.size() - 1 - i] *= smoothstep(static_cast<double>(i) / fadeOut);
}

std::vector<std::int16_t> ToPcm16(const Buffer& buffer) {
    std::vector<std::int16_t> pcm(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(buffer[i], -1.0, 1.0) * 32767.0));
    return pcm;
}

}  // namespace soundgen
