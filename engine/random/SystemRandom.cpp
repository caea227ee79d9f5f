#include "engine/random/SystemRandom.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kBig = INT_MAX;
constexpr int kSeed = 161803398;

std::mutex& source_mutex() {
    static std::mutex m;
    return m;
}

std::function<int()>& seed_source() {
    static std::function<int()> source;
    return source;
}

int clock_seed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() & INT_MAX);
}

}  // namespace

void SystemRandom::SetDefaultSeedSource(std::function<int()> source) {
    std::lock_guard lock(source_mutex());
    seed_source() = std::move(source);
}

int SystemRandom::DefaultSeed() {
    std::function<int()> source;
    {
        std::lock_guard lock(source_mutex());
        source = seed_source();
    }
    return source ? source() : clock_seed();
}

int SystemRandom::MillisecondSeed() {
    std::function<int()> source;
    {
        std::lock_guard lock(source_mutex());
        source = seed_source();
    }
    return source ? source() : clock_seed() % 1000;
}

SystemRandom::SystemRandom() : SystemRandom(DefaultSeed()) {}

namespace {
// The reference recurrence relies on 32-bit wrap-around; doing it on unsigned
// values keeps that result without signed overflow.
int wrap_sub(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }
}  // namespace

// The table is filled from the seed by the subtractive recurrence, then
// stirred four times, as Knuth describes.
SystemRandom::SystemRandom(int seed) {
    int subtraction = (seed == INT_MIN) ? INT_MAX : std::abs(seed);
    int mj = kSeed - subtraction;
    m_seedArray[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        int ii = (21 * i) % 55;
        m_seedArray[ii] = mk;
        mk = wrap_sub(mj, mk);
        if (mk < 0) mk += kBig;
        mj = m_seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            m_seedArray[i] = wrap_sub(m_seedArray[i], m_seedArray[1 + (i + 30) % 55]);
            if (m_seedArray[i] < 0) m_seedArray[i] += kBig;
        }
    }
    m_next = 0;
    m_nextP = 21;
}

int SystemRandom::InternalSample() {
    int next = m_next + 1;
    if (next >= 56) next = 1;
    int nextP = m_nextP + 1;
    if (nextP >= 56) nextP = 1;
    int result = wrap_sub(m_seedArray[next], m_seedArray[nextP]);
    if (result == kBig) --result;
    if (result < 0) result += kBig;
    m_seedArray[next] = result;
    m_next = next;
    m_nextP = nextP;
    return result;
}

double SystemRandom::Sample() { return InternalSample() * (1.0 / kBig); }

// Ranges wider than INT_MAX need more than the 31 bits of one sample.
double SystemRandom::SampleForLargeRange() {
    int result = InternalSample();
    bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;
    double d = result;
    d += (INT_MAX - 1);
    d /= 2.0 * static_cast<unsigned>(INT_MAX) - 1;
    return d;
}

int SystemRandom::Next() { return InternalSample(); }

int SystemRandom::Next(int max) {
    if (max < 0) {
        Log::Write(LogLevel::Error, fmt::format("SystemRandom.Next: max {} is negative; returning 0", max));
        return 0;
    }
    return static_cast<int>(Sample() * max);
}

int SystemRandom::Next(int min, int max) {
    if (min > max) {
        Log::Write(LogLevel::Error,
                   fmt::format("SystemRandom.Next: min {} is greater than max {}; returning min", min, max));
        return min;
    }
    std::int64_t range = static_cast<std::int64_t>(max) - min;
    if (range <= INT_MAX) return static_cast<int>(Sample() * static_cast<double>(range)) + min;
    return static_cast<int>(static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) + min);
}

double SystemRandom::NextDouble() { return Sample(); }

}  // namespace engine
