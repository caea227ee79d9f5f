// Frame cost of the GL back end on SDL's offscreen driver (Mesa software GL):
// a 540x960 frame with 200 instanced balls of a few mesh/material pairs, a
// board, contact shadows and a few UI quads. The null back end's frame is the
// baseline in the same run (gathering only, no GL).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

namespace {

using namespace engine;

void BuildScene(Scene& scene) {
    auto& cam = scene.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 12, -9});
    cam.transform().SetEulerAngles({55, 0, 0});
    cam.AddComponent<Camera>().fieldOfView = 50.0f;
    scene.CreateGameObject("Light").AddComponent<Light>();
    auto& board = scene.CreateGameObject("Board");
    board.AddComponent<MeshFilter>(MeshPrimitives::RoundedBox({6, 0.5f, 8}, 0.25f, 4));
    board.AddComponent<MeshRenderer>(Material::Create("board", {0.9f, 0.6f, 0.7f, 1}));
    MeshPtr meshes[] = {MeshPrimitives::Sphere(0.25f), MeshPrimitives::Cube(0.4f)};
    MaterialPtr mats[] = {Material::Create("r", {0.9f, 0.2f, 0.2f, 1}), Material::Create("g", {0.2f, 0.8f, 0.3f, 1}),
                          Material::Create("b", {0.2f, 0.4f, 0.95f, 1})};
    for (int i = 0; i < 200; ++i) {
        auto& go = scene.CreateGameObject("Ball");
        go.transform().SetPosition({-2.7f + (i % 10) * 0.6f, 0.5f + (i / 100) * 0.5f, -3.6f + ((i / 10) % 10) * 0.8f});
        go.AddComponent<MeshFilter>(meshes[i % 2]);
        go.AddComponent<MeshRenderer>(mats[i % 3]).castShadows = true;
    }
}

void AddUi(RenderSystem& system) {
    system.AddUiPass([](DrawList2D& list) {
        for (int i = 0; i < 20; ++i)
            list.AddRect({20.0f + i * 25.0f, 20.0f}, {40.0f + i * 25.0f, 60.0f}, {1, 1, 1, 0.8f});
    });
}

void Report(benchmark::State& state, const RenderBackend& backend) {
    const RenderStats& s = backend.lastFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderFrame200Balls(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    Log::SetStderrFallback(false);
    std::string error;
    WindowOptions options;
    options.title = "bench";
    options.resizable = false;
    options.vsync = false;
    auto window = Window::Create(options, &error);
    if (!window) {
        state.SkipWithError(("no offscreen GL window: " + error).c_str());
        return;
    }
    {
        GlRenderBackend backend(*window);
        Application app(std::make_unique<VirtualClock>(LocalDateTime::FromParts(2026, 1, 1, 0, 0)));
        AddUi(RenderSystem::Install(app, backend));
        BuildScene(app.scene());
        app.Tick();  // uploads
        for (auto _ : state) app.Tick();
        Report(state, backend);
    }
}
BENCHMARK(BM_RenderFrame200Balls)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GatherFrame200BallsNull(benchmark::State& state) {
    NullRenderBackend backend({540, 960});
    Application app(std::make_unique<VirtualClock>(LocalDateTime::FromParts(2026, 1, 1, 0, 0)));
    AddUi(RenderSystem::Install(app, backend));
    BuildScene(app.scene());
    for (auto _ : state) app.Tick();
    Report(state, backend);
}
BENCHMARK(BM_GatherFrame200BallsNull)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
