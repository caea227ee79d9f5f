#pragma once
// A headless play field for tests: real Bullet, tweens and input on the
// virtual clock, the shipped content, a main camera framed as in the game and
// everything PlayfieldBuilder makes. Profile and skins live in memory.

#include <memory>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/random/EngineRandom.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/foundation/Game.h"
#include "game/foundation/RandomTools.h"
#include "game/playfield/ContentLibrary.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/PlayfieldBuilder.h"
#include "tests/support/EngineFixture.h"

class PlayfieldTestFixture : public testsupport::EngineFixture {
protected:
    PlayfieldTestFixture() {
        engine::Resources::SetAssetsRoot(HOMEWARD_TEST_ASSETS);
        GGame::Game::Reset();
        engine::PlayerPrefs::SetStore(store);
        engine::Input::Install(*app);
        engine::PhysicsWorld::Install(*app);
        engine::TweenManager::Install(*app);
        content.Load();
        // Each test sees the same drops, whatever ran before it.
        engine::EngineRandom::InitState(7);
        RandomTools::InitRand(7);
    }
    ~PlayfieldTestFixture() override {
        // Objects report to the profile and skins while they go.
        app.reset();
        GGame::Game::Reset();
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Physics::ResetLayerCollisions();
        engine::Input::Reset();
        engine::Resources::ResetAssetsRoot();
    }

    // Builds camera and play field; the skins read the play field's packs.
    void Build(int skinId = 0) {
        PlayfieldBuilder::BuildCamera(scene(), content.tuning);
        objects = PlayfieldBuilder::Build(scene(), content);
        gm = objects.gameManager.Get();
        GGame::Game::User().Init();
        GGame::Game::SkinManager().SetConfigSource([this] { return gm ? &gm->SkinConfig : nullptr; });
        GGame::Game::SkinManager().Init();
        GGame::Game::SkinManager().CurrentSkinId.SetValue(skinId);
    }

    // Plays `level` (its own object) as level 1 from now on.
    void UseLevel(const LevelDefinition& level) {
        gm->LevelConfig = {};
        gm->LevelConfig.levels = {std::make_shared<const LevelDefinition>(level)};
        gm->levelTemplates.clear();
    }

    // A copy of the shipped level template `n` (1-based).
    LevelDefinition ShippedLevel(int n) const { return *content.LevelConfig.Level(n - 1); }

    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    ContentLibrary content;
    PlayfieldObjects objects;
    GameManager* gm = nullptr;
};
