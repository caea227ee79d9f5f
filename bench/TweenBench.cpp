// The tween pass with 500 transform moves running (coins, balls), compared
// with a bare loop computing the same eased positions and writing them, so the
// figure reads as the library's overhead; and the churn of creating and
// completing 500 tweens a frame, which must reuse slots rather than allocate.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kCount = 500;

struct World {
    std::unique_ptr<engine::Application> app;
    std::vector<engine::Transform*> transforms;
};

World MakeWorld() {
    engine::Log::SetStderrFallback(false);
    World w;
    w.app = std::make_unique<engine::Application>(
        std::make_unique<engine::VirtualClock>(engine::LocalDateTime::FromParts(2026, 1, 1)));
    for (int i = 0; i < kCount; ++i) w.transforms.push_back(&w.app->scene().CreateGameObject("coin").transform());
    engine::Time::deltaTime = 1.0f / 60.0f;
    return w;
}

void BM_TweenPass500Moves(benchmark::State& state) {
    World w = MakeWorld();
    engine::TweenManager& manager = engine::TweenManager::Install(*w.app);
    for (engine::Transform* t : w.transforms) {
        engine::DOMove(*t, glm::vec3(1, 2, 3), 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) manager.Update();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TweenPass500Moves);

// The baseline: the same eased positions written straight to the transforms.
void BM_TweenPass500Moves_Baseline(benchmark::State& state) {
    World w = MakeWorld();
    double elapsed = 0.0;
    const glm::vec3 end(1, 2, 3);
    for (auto _ : state) {
        elapsed += engine::Time::deltaTime;
        for (engine::Transform* t : w.transforms) {
            float u = static_cast<float>(elapsed / 0.3 - static_cast<long>(elapsed / 0.3));
            float share = engine::Evaluate(engine::Ease::OutQuad, u);
            t->SetPosition(glm::vec3(0) * (1.0f - share) + end * share);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TweenPass500Moves_Baseline);

void BM_Create500AndComplete(benchmark::State& state) {
    World w = MakeWorld();
    engine::TweenManager& manager = engine::TweenManager::Install(*w.app);
    for (auto _ : state) {
        for (engine::Transform* t : w.transforms) engine::DOScale(*t, 2.0f, 0.2f);
        engine::Tweens::KillAll(true);
        manager.Update();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Create500AndComplete);

}  // namespace

BENCHMARK_MAIN();
