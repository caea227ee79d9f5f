#pragma once
// The whole game scene, headless: every engine system with its null back
// end, stand-in services made current and pumped every frame, an in-memory
// store (optionally filled before the start) and the shipped assets. The
// scene is built by the test (Build) so it can prepare the store first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/SystemRandom.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsHost.h"
#include "game/analytics/GAWrapper.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Game.h"
#include "game/playfield/GameManager.h"
#include "game/scene/GameScene.h"
#include "services/Services.h"
#include "support/EngineFixture.h"
#include "support/GameStatics.h"
#include "support/TestServices.h"

namespace flowtest {

class GameSceneFixture : public testsupport::EngineFixture {
protected:
    GameSceneFixture() {
        ClearStatics();
        engine::Resources::SetAssetsRoot(HOMEWARD_TEST_ASSETS);
        engine::PlayerPrefs::SetStore(store);
        engine::SystemRandom::SetDefaultSeedSource([] { return 7; });
        hub = testsupport::StartTestServices(*app);
        engine::Input::Install(*app);
        engine::UISystem::Install(*app);
        engine::PhysicsWorld::Install(*app);
        engine::TweenManager::Install(*app);
        engine::AnimationSystem::Install(*app);
        engine::RenderSystem::Install(*app, renderer);
        engine::AudioSystem::Install(*app, std::make_unique<engine::NullAudioBackend>());
    }

    ~GameSceneFixture() override {
        app.reset();
        testsupport::StopTestServices(hub);
        ClearStatics();
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Resources::ResetAssetsRoot();
    }

    void Build() { homeward::BuildGameScene(scene()); }

    GamePlay& flow() { return *GamePlay::Instance; }
    GameManager& field() { return *GameManager::Instance; }

    // Runs frames until the tube may move (the drop and the tube's descent are over).
    void UntilTubeMayMove() {
        for (int i = 0; i < 600 && !field().CanMoveMagTube(); ++i) Frames(1);
        ASSERT_TRUE(field().CanMoveMagTube());
    }

    // The analytics events sent so far, of one kind.
    std::vector<nlohmann::ordered_json> Events(const std::string& kind) { return testsupport::EventsOfKind(*hub, kind); }

    static void ClearStatics() { testsupport::ResetGameStatics(); }

    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    engine::NullRenderBackend renderer{glm::ivec2(540, 960)};
    std::unique_ptr<services::Services> hub;
};

}  // namespace flowtest
