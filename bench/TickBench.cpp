// One Application::Tick of a scene with 1,000 behaviours, each with an Update
// and a running timed routine; compared with a bare loop making the same
// virtual calls, so the figure reads as the engine's overhead.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/time/Clock.h"

namespace {

class Busy : public engine::Behaviour {
public:
    void Update() override { ++updates; }
    engine::Routine Loop() {
        for (;;) {
            ++steps;
            co_await engine::NextFrame{};
        }
    }
    long updates = 0;
    long steps = 0;
};

std::unique_ptr<engine::Application> make_app(int behaviours) {
    engine::Log::SetStderrFallback(false);
    auto app = std::make_unique<engine::Application>(
        std::make_unique<engine::VirtualClock>(engine::LocalDateTime::FromParts(2026, 1, 1)));
    for (int i = 0; i < behaviours; ++i) {
        auto& b = app->scene().CreateGameObject("b").AddComponent<Busy>();
        b.StartCoroutine(b.Loop());
    }
    return app;
}

void BM_Tick1000Behaviours(benchmark::State& state) {
    auto app = make_app(1000);
    for (auto _ : state) app->Tick();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tick1000Behaviours);

// The baseline: the same number of virtual Update calls and coroutine resumes, no engine.
void BM_Tick1000Behaviours_Baseline(benchmark::State& state) {
    auto app = make_app(1000);
    std::vector<Busy*> list = app->scene().FindObjectsOfType<Busy>();
    std::vector<std::coroutine_handle<>> loops;
    std::vector<engine::Routine> owned;
    for (Busy* b : list) {
        owned.push_back(b->Loop());
        auto h = owned.back().Release();
        loops.push_back(h);
        h.resume();
    }
    for (auto _ : state) {
        for (Busy* b : list) static_cast<engine::Behaviour*>(b)->Update();
        for (auto h : loops) h.resume();
        benchmark::ClobberMemory();
    }
    for (auto h : loops) h.destroy();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tick1000Behaviours_Baseline);

}  // namespace

BENCHMARK_MAIN();
