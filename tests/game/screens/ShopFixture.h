#pragma once
// The game's UI with the shop, skin reward, guide and settings attached, on a
// headless engine: stand-in services pumped every frame (ad fill and viewer
// outcome per test), the real Ads and GAWrapper, a real game-flow controller
// on an empty play field whose skin configuration has `packCount` packs (pack
// 11, the twelfth slot, is ComingSoon), and an AudioManager without clips, so every sound
// request shows in the log as "Resources路径为空 <name>".

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsHost.h"
#include "game/analytics/GAWrapper.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Game.h"
#include "game/playfield/GameManager.h"
#include "game/screens/ScreensBuilder.h"
#include "game/screens/ShopAndSettingsBuilder.h"
#include "game/screens/UIManager.h"
#include "services/Services.h"
#include "support/EngineFixture.h"
#include "support/GameStatics.h"
#include "support/TestServices.h"

namespace shoptest {

using Json = testsupport::ServicesJson;

inline constexpr auto& NoFill = testsupport::NoAdFill;
inline constexpr auto& Outcome = testsupport::EveryAdEndsWith;

class ShopFixture : public testsupport::EngineFixture {
protected:
    ShopFixture() {
        ClearStatics();
        engine::PlayerPrefs::SetStore(store);
        engine::Resources::SetAssetsRoot(HOMEWARD_TEST_ASSETS);
        engine::UISystem::Install(*app).SetScreenSize({720, 1280});
        engine::TweenManager::Install(*app);
        engine::AnimationSystem::Install(*app);
        AdsHost::interstitialStartLevel = [] { return 100000; };
        AdsHost::currentLevel = [] { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0; };
    }
    ~ShopFixture() override {
        app.reset();
        testsupport::StopTestServices(hub);
        ClearStatics();
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Resources::ResetAssetsRoot();
    }

    // Services (with `overrides`), ads, analytics, the UI and the flow; then `warmUp` seconds.
    void Start(const Json& overrides = Json::object(), float warmUp = 5.0f, int packCount = 13) {
        hub = testsupport::StartTestServices(*app, overrides);
        scene().CreateGameObject("Ads").AddComponent<Ads>();
        scene().CreateGameObject("GAWrapper").AddComponent<GAWrapper>();
        engine::GameObject& audio = scene().CreateGameObject("AudioManager");
        audio.SetActive(false);
        audio.AddComponent<AudioManager>().clipResourcePath = "";
        audio.SetActive(true);

        engine::GameObject& field = scene().CreateGameObject("GameManager");
        field.SetActive(false);
        gm = &field.AddComponent<GameManager>();
        for (int i = 0; i < packCount; ++i) {
            SkinPack pack;
            pack.name = "Pack" + std::to_string(i);
            pack.packIcon = "Skin/Packs/Classic.png";
            pack.ComingSoon = i == 11;
            gm->SkinConfig.skinPacks.push_back(pack);
        }
        GameManager::Instance = gm;

        ui = ScreensBuilder::Build(scene());
        ShopAndSettingsBuilder::Attach(ui);
        engine::GameObject& flowObject = scene().CreateGameObject("GamePlay");
        flowObject.SetActive(false);
        gamePlay = &flowObject.AddComponent<GamePlay>();
        gamePlay->GameManager = gm;
        flowObject.SetActive(true);
        Frames(1);
        Seconds(warmUp);
    }

    UIManager& manager() { return *UIManager::Instance; }
    int Coins() { return GGame::Game::User().Coins.Value(); }
    void SetCoins(int n) { GGame::Game::User().Coins.SetValue(n); }
    int CurrentSkin() { return GGame::Game::SkinManager().CurrentSkinId.Value(); }
    int PlayCount() { return GGame::Game::User().CurrentPlayCount; }
    SkinPack& Pack(int id) { return gm->SkinConfig.skinPacks[static_cast<std::size_t>(id)]; }
    void UnlockAllBut(std::initializer_list<int> locked) {
        for (int id = 1; id < static_cast<int>(gm->SkinConfig.skinPacks.size()); ++id)
            if (std::find(locked.begin(), locked.end(), id) == locked.end()) GGame::Game::SkinManager().UnlockSkin(id);
    }
    // How often a sound was requested since the start of the test.
    int SoundCount(const std::string& name) {
        int n = 0;
        for (const auto& e : log->Entries()) n += e.message == "<color=blue> Resources路径为空 </color>" + name;
        return n;
    }
    // The resource events sent so far.
    std::vector<nlohmann::ordered_json> ResourceEvents() { return testsupport::EventsOfKind(*hub, "resource"); }

    static void ClearStatics() { testsupport::ResetGameStatics(); }

    engine::ScopedLogCapture log;
    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    std::unique_ptr<services::Services> hub;
    ScreensBuilder::Built ui;
    GameManager* gm = nullptr;
    GamePlay* gamePlay = nullptr;
};

}  // namespace shoptest
