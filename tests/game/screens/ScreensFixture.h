#pragma once
// A headless engine with the UI, tween and animation systems, stand-in
// services pumped every frame, the real Ads object, the game's UI built by
// ScreensBuilder and a real game-flow controller on an empty play field
// (it logs that it has no play field to load; tests capture the log).
//
// The play-field controller is a bare GameManager on an inactive object,
// published as GameManager::Instance, so tests can set CurrentRewardCoins
// and the drop flags without a level.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsHost.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Game.h"
#include "game/playfield/GameManager.h"
#include "game/screens/FailScreen.h"
#include "game/screens/GameScreen.h"
#include "game/screens/PausedScreen.h"
#include "game/screens/ScreensBuilder.h"
#include "game/screens/SuccScreen.h"
#include "game/screens/UIManager.h"
#include "services/Services.h"
#include "support/EngineFixture.h"
#include "support/GameStatics.h"
#include "support/TestServices.h"

namespace screenstest {

using Json = testsupport::ServicesJson;

inline constexpr auto& NoFill = testsupport::NoAdFill;
inline constexpr auto& Outcome = testsupport::EveryAdEndsWith;

class ScreensFixture : public testsupport::EngineFixture {
protected:
    ScreensFixture() {
        ClearStatics();
        engine::PlayerPrefs::SetStore(store);
        engine::Resources::SetAssetsRoot(HOMEWARD_TEST_ASSETS);
        engine::UISystem::Install(*app).SetScreenSize({720, 1280});
        engine::TweenManager::Install(*app);
        engine::AnimationSystem::Install(*app);
        // No interstitials unless a test asks for them.
        AdsHost::interstitialStartLevel = [] { return 100000; };
        AdsHost::currentLevel = [] { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0; };
    }
    ~ScreensFixture() override {
        app.reset();  // components unregister while the services still exist
        testsupport::StopTestServices(hub);
        ClearStatics();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // Services (with `overrides`), Ads, the UI and the game flow; then `warmUp` seconds so the ads load.
    void Start(const Json& overrides = Json::object(), float warmUp = 10.0f) {
        hub = testsupport::StartTestServices(*app, overrides);
        scene().CreateGameObject("Ads").AddComponent<Ads>();

        GameObject& field = scene().CreateGameObject("GameManager");
        field.SetActive(false);
        gm = &field.AddComponent<GameManager>();
        GameManager::Instance = gm;

        ui = ScreensBuilder::Build(scene());
        gamePlay = &scene().CreateGameObject("GamePlay").AddComponent<GamePlay>();
        Frames(1);  // the flow's first frame: straight into play
        Seconds(warmUp);
    }

    using GameObject = engine::GameObject;

    UIManager& manager() { return *UIManager::Instance; }
    GameScreen& hud() { return *ui.gameScreen; }
    int Coins() { return GGame::Game::User().Coins.Value(); }
    void SetCoins(int n) { GGame::Game::User().Coins.SetValue(n); }
    int PlayCount() { return GGame::Game::User().CurrentPlayCount; }
    int PopupCount() { return manager().Popup->childCount(); }
    // Popups not yet marked for destruction.
    int LivePopupCount() {
        int n = 0;
        for (int i = 0; i < manager().Popup->childCount(); ++i)
            n += !manager().Popup->GetChild(i)->gameObject().IsDestroying();
        return n;
    }
    void SetLevel(int level) { GGame::Game::User().SetLevelNum(level); }

    static void ClearStatics() { testsupport::ResetGameStatics(); }

    engine::ScopedLogCapture log;
    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    std::unique_ptr<services::Services> hub;
    ScreensBuilder::Built ui;
    GameManager* gm = nullptr;
    GamePlay* gamePlay = nullptr;
};

}  // namespace screenstest
