// Play field: one level load of a 200-ball skin-mode level, and one headless
// frame with 200 balls on the board mid-level.

#include <memory>

#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "game/foundation/Game.h"
#include "game/playfield/BallController.h"
#include "game/playfield/ContentLibrary.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/PlayfieldBuilder.h"

namespace {

constexpr int kGemsPack = 2;  // name begins with "Gems": up to 200 balls

struct Playfield {
    Playfield() {
        engine::Resources::SetAssetsRoot(HOMEWARD_BENCH_ASSETS);
        GGame::Game::Reset();
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryKeyValueStore>());
        app = std::make_unique<engine::Application>(
            std::make_unique<engine::VirtualClock>(engine::LocalDateTime::FromParts(2026, 12, 23, 9, 30)));
        engine::Input::Install(*app);
        engine::PhysicsWorld::Install(*app);
        engine::TweenManager::Install(*app);
        content.Load();
        PlayfieldBuilder::BuildCamera(app->scene(), content.tuning);
        gm = PlayfieldBuilder::Build(app->scene(), content).gameManager.Get();
        GGame::Game::User().Init();
        GGame::Game::SkinManager().SetConfigSource([this] { return &gm->SkinConfig; });
        GGame::Game::SkinManager().Init();
        GGame::Game::SkinManager().UnlockSkin(kGemsPack);
        GGame::Game::SkinManager().CurrentSkinId.SetValue(kGemsPack);
        LevelDefinition level = *content.LevelConfig.Level(0);
        level.boardIndex = 2;
        level.colorsInLevel.resize(4, BallColor::Blue);
        level.BallCount = 200;
        gm->LevelConfig = {};
        gm->LevelConfig.levels = {std::make_shared<const LevelDefinition>(level)};
        gm->levelTemplates.clear();
    }
    ~Playfield() {
        app.reset();
        GGame::Game::Reset();
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Physics::ResetLayerCollisions();
    }
    std::unique_ptr<engine::Application> app;
    ContentLibrary content;
    GameManager* gm = nullptr;
};

void BM_LoadLevel200Balls(benchmark::State& state) {
    Playfield field;
    for (auto _ : state) {
        field.gm->LoadLevel();
        state.PauseTiming();
        field.app->RunFrames(1);  // carries out the previous level's destruction
        state.ResumeTiming();
    }
    state.counters["balls"] = static_cast<double>(field.gm->balls.size());
}
BENCHMARK(BM_LoadLevel200Balls)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_HeadlessFrame200Balls(benchmark::State& state) {
    Playfield field;
    field.gm->LoadLevel();
    field.app->RunFrames(180);  // the drop has settled
    for (auto _ : state) field.app->RunFrames(1);
    state.counters["balls"] = static_cast<double>(field.gm->balls.size());
    int asleep = 0;
    for (const auto& ball : field.gm->balls)
        if (ball && ball->body && ball->body->IsSleeping()) ++asleep;
    state.counters["asleep"] = asleep;
    // Real time per frame is 1/60 s: how many times faster than real time the play runs.
    state.counters["x_realtime"] = benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HeadlessFrame200Balls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
