#include "game/foundation/RandomTools.h"

#include <limits>
#include <memory>

#include "engine/core/Log.h"

namespace {
std::unique_ptr<engine::SystemRandom>& generator() {
    static std::unique_ptr<engine::SystemRandom> rand;
    return rand;
}
}  // namespace

engine::SystemRandom& RandomTools::Rand() {
    auto& rand = generator();
    if (!rand) rand = std::make_unique<engine::SystemRandom>(engine::SystemRandom::MillisecondSeed());
    return *rand;
}

void RandomTools::InitRand(int seed) { generator() = std::make_unique<engine::SystemRandom>(seed); }

void RandomTools::ResetRand() { generator().reset(); }

int RandomTools::PickRandomIndex(int count) { return Rand().Next(0, count); }

std::size_t RandomTools::WeightedIndex(const std::vector<int>& weights) {
    long long total = 0;
    for (int w : weights) total += w;
    // The generator draws below an int bound; a larger sum is capped there.
    const long long bound = std::min<long long>(total + 1, std::numeric_limits<int>::max());
    int r = Rand().Next(1, static_cast<int>(std::max<long long>(bound, 1)));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= r) return i;
        r -= weights[i];
    }
    return 0;
}

void RandomTools::LogEmpty(const char* operation) {
    engine::Debug::LogError(std::string("RandomTools.") + operation + ": nothing to pick from an empty collection");
}
