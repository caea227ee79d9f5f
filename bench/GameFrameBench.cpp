// One frame of the real game in a window: the game scene as the program
// builds it, drawn through the GL back end on SDL's offscreen driver (Mesa
// software GL) at 540x960, on the first level of 200 spheres with the game screen's HUD
// showing (level text, progress, coins, buttons, colour buttons) and the
// services' banner drawn. A frame is the whole Application::Tick: update,
// physics, UI, render and the swap.
//
// Counter render_scale: the internal scale the 3D scene settled at, that of
// the last timed frame (1 is full resolution). cpu_time is the whole process's, the rasteriser's
// threads included: on a shared host it shows what a frame costs when the
// wall clock also counts waiting for a core.
//
// HOMEWARD_BENCH_SCREENSHOT=path.png writes the last timed frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchLevel.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/Game.h"
#include "game/playfield/GameManager.h"
#include "game/scene/GameScene.h"
#include "services/Services.h"
#include "services/presentation/ServicePresentation.h"

namespace {

using namespace engine;

class WindowedGame {
public:
    // Empty when no offscreen GL window opens; error() says why.
    bool Open() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        Log::SetStderrFallback(false);
        const int level = LevelWith200Spheres();
        if (level == 0) {
            m_error = "no level of 200 spheres in the level list";
            return false;
        }
        m_store->SetInt("LevelNum", level);
        PlayerPrefs::SetStore(m_store);
        GGame::Game::Reset();
        m_app = std::make_unique<Application>(
            std::make_unique<VirtualClock>(LocalDateTime::FromParts(2026, 12, 23, 9, 30)));
        m_services = std::make_unique<services::Services>(services::ServicesConfig(), "", 7);
        services::Services::SetCurrent(m_services.get());
        WindowOptions options;
        options.title = "game frame";
        options.resizable = false;
        options.vsync = false;
        m_window = Window::Create(options, &m_error);
        if (!m_window) return false;
        // As the program draws a window: multisampled, the 3D scene at an adaptive scale.
        m_backend = std::make_unique<GlRenderBackend>(*m_window, GlRenderBackend::kWindowSamples, RenderScale::Adaptive());
        if (!m_backend->ok()) {
            m_error = "the GL back end did not start";
            return false;
        }
        Application& app = *m_app;
        Input::Install(app);
        UISystem::Install(app);
        PhysicsWorld::Install(app);
        TweenManager::Install(app);
        AnimationSystem::Install(app);
        RenderSystem::Install(app, *m_backend);
        AudioSystem::Install(app, std::make_unique<NullAudioBackend>());
        services::InstallServicePresentation(app, *m_services, true, false);
        homeward::BuildGameScene(app.scene());
        return true;
    }

    // The level's drop over, the first tap made (the colour buttons show), the balls settled.
    bool StartPlaying() {
        m_app->RunFrames(1);
        GameManager* gm = GameManager::Instance.Get();
        if (!gm) return false;
        for (int i = 0; i < 900 && !gm->CanMoveMagTube(); ++i) m_app->RunFrames(1);
        const glm::vec2 board(270.0f, 520.0f);
        Input::QueuePointer({PointerEvent::Type::Down, 0, board});
        m_app->RunFrames(2);
        Input::QueuePointer({PointerEvent::Type::Up, 0, board});
        m_app->RunFrames(120);
        return gm->CanMoveMagTube();
    }

    ~WindowedGame() {
        m_app.reset();
        m_backend.reset();
        m_window.reset();
        services::Services::SetCurrent(nullptr);
        m_services.reset();
        GGame::Game::Reset();
        PlayerPrefs::SetStore(nullptr);
        Input::Reset();
        Physics::ResetLayerCollisions();
    }

    Application& app() { return *m_app; }
    GlRenderBackend& backend() { return *m_backend; }
    const std::string& error() const { return m_error; }
    std::size_t balls() const { return GameManager::Instance ? GameManager::Instance->balls.size() : 0; }

private:
    std::shared_ptr<MemoryKeyValueStore> m_store = std::make_shared<MemoryKeyValueStore>();
    std::unique_ptr<Application> m_app;
    std::unique_ptr<services::Services> m_services;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<GlRenderBackend> m_backend;
    std::string m_error;
};

void BM_GameFrame200BallsWindowed(benchmark::State& state) {
    WindowedGame game;
    if (!game.Open()) {
        state.SkipWithError(("no offscreen GL window: " + game.error()).c_str());
        return;
    }
    if (!game.StartPlaying()) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) game.app().Tick();
    const RenderStats& s = game.backend().lastFrameStats();
    state.counters["balls"] = static_cast<double>(game.balls());
    state.counters["render_scale"] = s.renderScale;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["ui_quads"] = s.uiQuads;
    state.counters["triangles"] = s.triangles;
    state.counters["instances"] = s.instances;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (const char* path = std::getenv("HOMEWARD_BENCH_SCREENSHOT"))
        if (TexturePtr frame = game.backend().ReadPixels()) PngWriter::Write(*frame, path);
}
BENCHMARK(BM_GameFrame200BallsWindowed)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
