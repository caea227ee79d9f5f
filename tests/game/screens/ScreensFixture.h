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
#include "engine/loop/Application.h"
#include "engine/core/Log.h"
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
#include "game/ads/AdsRemoteConfig.h"
#include "game/ads/FirebaseAnalytics.h"
#include "game/ads/ToastMessage.h"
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

namespace screenstest {

using Json = services::ServicesConfig::Json;

// Every network without any ad to serve.
inline Json NoFill() {
    return Json{{"ads",
                 {{"AdMob", {{"fill", 0.0}}}, {"FBAd", {{"fill", 0.0}}}, {"UnityAd", {{"fill", 0.0}}}}}};
}

// Every network serving ads that the viewer ends with `outcome`.
inline Json Outcome(const std::string& outcome) {
    return Json{{"ads",
                 {{"AdMob", {{"outcome", outcome}, {"showSeconds", 1}}},
                  {"FBAd", {{"outcome", outcome}, {"showSeconds", 1}}},
                  {"UnityAd", {{"outcome", outcome}, {"showSeconds", 1}}}}}};
}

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
        hub.reset();
        ClearStatics();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // Services (with `overrides`), Ads, the UI and the game flow; then `warmUp` seconds so the ads load.
    void Start(const Json& overrides = Json::object(), float warmUp = 10.0f) {
        services::ServicesConfig config;
        if (!overrides.empty()) config.Merge(overrides, "test");
        hub = std::make_unique<services::Services>(std::move(config), "", 7);
        services::Services::SetCurrent(hub.get());
        services::Services* h = hub.get();
        app->AddFrameHook(engine::FramePhase::Input, [h] { h->Update(engine::Time::realtimeSinceStartup); });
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

    static void ClearStatics() {
        AdsHost::Reset();
        AdsRemoteConfig::Reset();
        Ads::ResetBannerMetrics();
        FirebaseAnalytics::Clear();
        ToastMessage::Instance().Reset();
        GameManager::Instance = nullptr;
        GGame::Game::Reset();
        engine::Time::timeScale = 1.0f;
    }

    engine::ScopedLogCapture log;
    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    std::unique_ptr<services::Services> hub;
    ScreensBuilder::Built ui;
    GameManager* gm = nullptr;
    GamePlay* gamePlay = nullptr;
};

}  // namespace screenstest
