// The analytics front as the rest of the game relies on it: start-up, the
// exact texts of every event operation, remote tuning with its defaults, the
// banner test group kept per installation, and rewarded-video timing.

#include "game/analytics/GAWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Application.h"
#include "engine/core/Log.h"
#include "engine/random/EngineRandom.h"
#include "engine/scene/Scene.h"
#include "AnalyticsFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Every record names the service that received it, last.
constexpr const char* kService = "GameAnalytics";

Json design(const std::string& id) { return {{"kind", "design"}, {"eventId", id}, {"service", kService}}; }

Json progression(const std::string& status, const std::string& p1, const std::string& p2,
                 std::optional<std::string> p3 = std::nullopt) {
    Json e{{"kind", "progression"}, {"status", status}, {"progression01", p1}, {"progression02", p2}};
    if (p3) e["progression03"] = *p3;
    e["service"] = kService;
    return e;
}

Json resource(const std::string& flow, const std::string& currency, int amount, const std::string& itemType,
              const std::string& itemId) {
    return {{"kind", "resource"}, {"flow", flow},         {"currency", currency},
            {"amount", amount},   {"itemType", itemType}, {"itemId", itemId}, {"service", kService}};
}

// One seed (0..999) whose first engine draw falls in the group asked for.
int seed_drawing(bool showBanner) {
    for (int seed = 0; seed < 1000; ++seed) {
        engine::EngineRandom::InitState(seed);
        if ((engine::EngineRandom::Value() < 0.5f) == showBanner) return seed;
    }
    ADD_FAILURE() << "no seed draws showBanner=" << showBanner;
    return 0;
}

class GAWrapperTest : public analyticstest::AnalyticsFixture {};

TEST_F(GAWrapperTest, StartUpStartsTheServiceLogsTheCommandCenterAndLabelsTheTestGroup) {
    engine::ScopedLogCapture log;
    GAWrapper& wrapper = AddGAWrapper();

    EXPECT_TRUE(GAWrapper::Inited);
    EXPECT_EQ(GAWrapper::Instance, &wrapper);
    EXPECT_TRUE(analytics().IsInitialized());
    ASSERT_EQ(log->Entries().size(), 2u);
    EXPECT_EQ(log->Entries()[0].message, "onCommandCenterUpdate");
    EXPECT_EQ(log->Entries()[1].message, "IsCommandCenterReady false");
    ASSERT_EQ(analytics().Events().size(), 1u);
    EXPECT_EQ(analytics().Events()[0]["kind"], "customDimension01");
    EXPECT_EQ(analytics().CustomDimension01(), wrapper.ABTest->ShowBanner.Value() ? "banner-a" : "banner-b");

    // The remote configs arrive after analytics.readyAfterSeconds (1 s): the handler runs again, ready now.
    log->Clear();
    Seconds(1.2f);
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].message, "onCommandCenterUpdate");
}

TEST_F(GAWrapperTest, ASecondCopyDestroysItselfAndTheFirstSurvivesSceneChanges) {
    GAWrapper& first = AddGAWrapper();
    engine::GameObject& secondObject = scene().CreateGameObject("GAWrapper (copy)");
    secondObject.AddComponent<GAWrapper>();
    Frames(1);

    EXPECT_EQ(GAWrapper::Instance, &first);
    EXPECT_EQ(scene().Find("GAWrapper (copy)"), nullptr);
    EXPECT_EQ(analytics().Events().size(), 1u) << "only the first labels the test group";
    scene().UnloadSceneObjects();
    Frames(1);
    EXPECT_EQ(GAWrapper::Instance, &first);
}

TEST_F(GAWrapperTest, EveryEventOperationSendsExactlyItsOneEvent) {
    struct Case {
        const char* operation;
        std::function<void(GAWrapper&)> call;
        Json expected;
    };
    const std::vector<Case> cases = {
        // design events
        {"DE_Enter", [](GAWrapper& g) { g.DE_Enter(); }, design("homepage:enter")},
        {"DE_Sound", [](GAWrapper& g) { g.DE_Sound(); }, design("homepage:set:sound")},
        {"DE_Vibrate", [](GAWrapper& g) { g.DE_Vibrate(); }, design("homepage:set:vibrate")},
        {"DE_Shop", [](GAWrapper& g) { g.DE_Shop(); }, design("homepage:shop")},
        {"DE_ShopRandom", [](GAWrapper& g) { g.DE_ShopRandom(); }, design("homepage:shop:random")},
        {"DE_ShopSelect", [](GAWrapper& g) { g.DE_ShopSelect(7); }, design("homepage:shop:skin_7")},
        {"DE_PushEnter", [](GAWrapper& g) { g.DE_PushEnter(); }, design("push:enter")},
        {"HomePageGamePageLevelRepeatDead (level first, then deaths)",
         [](GAWrapper& g) { g.HomePageGamePageLevelRepeatDead(12, 3); },
         design("homePage:gamePage:repeat:repeat_12:3")},
        {"OnUserEnterMainPageClickButtonDesignEvent",
         [](GAWrapper& g) { g.OnUserEnterMainPageClickButtonDesignEvent(); }, design("homePage: enter")},
        // progression events
        {"OnProgressionStart", [](GAWrapper& g) { g.OnProgressionStart(12); },
         progression("Start", "game", "level", "12")},
        {"OnProgressionComplete", [](GAWrapper& g) { g.OnProgressionComplete(12); },
         progression("Complete", "game", "level", "12")},
        {"OnProgressionFailScore", [](GAWrapper& g) { g.OnProgressionFailScore(12); },
         progression("Fail", "game", "level", "12")},
        {"OnProgressionClickNextLevel", [](GAWrapper& g) { g.OnProgressionClickNextLevel(12); },
         progression("Complete", "resultPage", "next level", "12")},
        {"PE_GoldClick true", [](GAWrapper& g) { g.PE_GoldClick(12, true); },
         progression("Complete", "gold_get", "rewardVideo", "12")},
        {"PE_GoldClick false", [](GAWrapper& g) { g.PE_GoldClick(12, false); },
         progression("Complete", "gold_get", "no", "12")},
        {"PE_SuccessPageInterstitialOnClickNext", [](GAWrapper& g) { g.PE_SuccessPageInterstitialOnClickNext(12); },
         progression("Complete", "ReplayPage", "carry", "12")},
        {"PE_FailPageInterstitialOnClickRestart", [](GAWrapper& g) { g.PE_FailPageInterstitialOnClickRestart(12); },
         progression("Fail", "ReplayPage2", "replay", "12")},
        {"PE_VideoReviveClick true", [](GAWrapper& g) { g.PE_VideoReviveClick(true, 12); },
         progression("Fail", "Continue_get", "video", "12")},
        {"PE_VideoReviveClick false", [](GAWrapper& g) { g.PE_VideoReviveClick(false, 12); },
         progression("Fail", "Continue_get", "no", "12")},
        {"PE_VideoRevive", [](GAWrapper& g) { g.PE_VideoRevive(12); },
         progression("Fail", "ContinueGet_page", "life_video", "12")},
        {"PE_ResetClick", [](GAWrapper& g) { g.PE_ResetClick(12); },
         progression("Complete", "continuePage", "replay", "12")},
        {"PE_ResetClickCount", [](GAWrapper& g) { g.PE_ResetClickCount(12, 4); },
         progression("Complete", "continuePage2", "4", "12")},
        {"PE_UndoClick", [](GAWrapper& g) { g.PE_UndoClick(12); },
         progression("Complete", "continuePage3", "Undo", "12")},
        {"PE_SkinRewardClick true", [](GAWrapper& g) { g.PE_SkinRewardClick(true, 12); },
         progression("Complete", "Skin_get", "use", "12")},
        {"PE_SkinRewardClick false", [](GAWrapper& g) { g.PE_SkinRewardClick(false, 12); },
         progression("Complete", "Skin_get", "no", "12")},
        {"PE_SKinRewardGet (two texts)", [](GAWrapper& g) { g.PE_SKinRewardGet(12); },
         progression("Complete", "SkinGet_page", "12")},
        {"PE_SkipClick", [](GAWrapper& g) { g.PE_SkipClick(12); }, progression("Complete", "skip_get", "click", "12")},
        {"PE_CoinReviveClick true", [](GAWrapper& g) { g.PE_CoinReviveClick(true, 12); },
         progression("Fail", "continuePage", "gold", "12")},
        {"PE_CoinReviveClick false", [](GAWrapper& g) { g.PE_CoinReviveClick(false, 12); },
         progression("Fail", "continuePage", "no", "12")},
        {"PE_DoubleCoinClick true", [](GAWrapper& g) { g.PE_DoubleCoinClick(true, 12); },
         progression("Complete", "resultPage", "rewardVideo", "12")},
        {"PE_DoubleCoinClick false", [](GAWrapper& g) { g.PE_DoubleCoinClick(false, 12); },
         progression("Complete", "resultPage", "no", "12")},
        {"PE_TreasureClick true", [](GAWrapper& g) { g.PE_TreasureClick(true, 12); },
         progression("Complete", "treasurePage", "video", "12")},
        {"PE_TreasureClick false", [](GAWrapper& g) { g.PE_TreasureClick(false, 12); },
         progression("Complete", "treasurePage", "no", "12")},
        {"PE_DoubleCoinGet (two texts)", [](GAWrapper& g) { g.PE_DoubleCoinGet(12); },
         progression("Complete", "rewardVideo_page", "12")},
        {"PE_TreasureGet (two texts)", [](GAWrapper& g) { g.PE_TreasureGet(12); },
         progression("Complete", "treasureGet_page", "12")},
        {"PE_CoinReive", [](GAWrapper& g) { g.PE_CoinReive(12); },
         progression("Fail", "continuePage", "life_get", "12")},
        {"PE_ParkClick", [](GAWrapper& g) { g.PE_ParkClick(12); }, progression("Complete", "park_get", "click", "12")},
        {"PE_Skip", [](GAWrapper& g) { g.PE_Skip(12); }, progression("Complete", "skip_get", "videoAd", "12")},
        {"PE_ReviveTimeClick true", [](GAWrapper& g) { g.PE_ReviveTimeClick(true, 12); },
         progression("Fail", "timePage", "timevideo", "12")},
        {"PE_ReviveTimeClick false", [](GAWrapper& g) { g.PE_ReviveTimeClick(false, 12); },
         progression("Fail", "timePage", "no", "12")},
        {"PE_ReviveTime", [](GAWrapper& g) { g.PE_ReviveTime(12); },
         progression("Fail", "timevideo_Page", "time_video", "12")},
        {"PE_ChallengeFail timeout", [](GAWrapper& g) { g.PE_ChallengeFail(12, true); },
         progression("Fail", "continuePage3", "time", "12")},
        {"PE_ChallengeFail bomb", [](GAWrapper& g) { g.PE_ChallengeFail(12, false); },
         progression("Fail", "continuePage3", "bomb", "12")},
        // resource events
        {"RE_VideoSkin", [](GAWrapper& g) { g.RE_VideoSkin(); }, resource("Source", "skin", 1, "Skin_get", "videoAd")},
        {"RE_VideRevive", [](GAWrapper& g) { g.RE_VideRevive(); },
         resource("Source", "life", 1, "Continue", "videoAd")},
        {"RE_ShopBuySkin", [](GAWrapper& g) { g.RE_ShopBuySkin(4, 500); }, resource("Sink", "gold", 500, "skin", "skin_4")},
        {"RE_ShopVideoCoin", [](GAWrapper& g) { g.RE_ShopVideoCoin(); },
         resource("Source", "gold", 100, "gold_get", "rewardVideo")},
        {"RE_TimeRevive", [](GAWrapper& g) { g.RE_TimeRevive(); }, resource("Source", "time", 5, "continue", "videoAd")},
        {"RE_VideoDoubleCoin", [](GAWrapper& g) { g.RE_VideoDoubleCoin(); },
         resource("Source", "chance", 1, "bonus_coins", "videoAd")},
        {"RE_VideoTwoKey", [](GAWrapper& g) { g.RE_VideoTwoKey(); }, resource("Source", "key", 2, "key_get", "videoAd")},
        {"RE_ShopVideoSkin", [](GAWrapper& g) { g.RE_ShopVideoSkin(); },
         resource("Source", "skin", 1, "skin_get", "ramdom_video")},
        {"RE_CoinRevive", [](GAWrapper& g) { g.RE_CoinRevive(); }, resource("Source", "life", 1, "continue", "gold")},
        {"RE_VideoSkip", [](GAWrapper& g) { g.RE_VideoSkip(); }, resource("Source", "skip", 1, "skip_get", "videoAd")},
    };

    GAWrapper& wrapper = AddGAWrapper();
    for (const Case& c : cases) {
        analytics().ClearEvents();
        c.call(wrapper);
        Json sent = EventsWithoutTime();
        ASSERT_EQ(sent.size(), 1u) << c.operation;
        EXPECT_EQ(sent[0], c.expected) << c.operation << "\n  sent:     " << sent[0].dump()
                                       << "\n  expected: " << c.expected.dump();
    }
}

TEST_F(GAWrapperTest, NextLevelClickLogsTheLevelAndBusinessEventsSendNothing) {
    GAWrapper& wrapper = AddGAWrapper();
    analytics().ClearEvents();
    engine::ScopedLogCapture log;
    wrapper.OnProgressionClickNextLevel(5);
    EXPECT_TRUE(log->Contains("next level:5"));

    analytics().ClearEvents();
    wrapper.NewBusinessEvent("USD", 99, "coins", "pack_1", "shop", "receipt", "signature");
    wrapper.NewBusinessEvent("USD", 99, "coins", "pack_1", "shop", "receipt");
    EXPECT_TRUE(analytics().Events().empty());
}

TEST_F(GAWrapperTest, RemoteValuesAreDefaultsUntilReadyThenParsedOrDefaultedKeyByKey) {
    UseServices({{"analytics",
                  {{"readyAfterSeconds", 2.0},
                   {"remoteConfigs",
                    {{"show_ad", "0"},
                     {"in_startlv", " +7 "},
                     {"in_ruler", "2147483648"},
                     {"in_interval", "12.5"},
                     {"in_played", "-4"},
                     {"in_order", "0x10"},
                     {"d_rw_lv", "-2147483648"},
                     {"ad_config", "u,a1"}}}}}});
    AddGAWrapper();

    struct Case {
        const char* property;
        std::function<int()> read;
        int beforeReady;
        int afterReady;
    };
    const std::vector<Case> cases = {
        {"ShowAd (\"0\")", [] { return GAWrapper::ShowAd() ? 1 : 0; }, 1, 0},
        {"InterstitialStartLevel (white space and sign)", GAWrapper::InterstitialStartLevel, 3, 7},
        {"InterstitialRuler (beyond 32 bits)", GAWrapper::InterstitialRuler, 0, 0},
        {"InterstitialInterval (a fraction)", GAWrapper::InterstitialInterval, 25, 25},
        {"InterstitialLevel (negative)", GAWrapper::InterstitialLevel, 1, -4},
        {"InterstitialOrderRuler (hexadecimal)", GAWrapper::InterstitialOrderRuler, 0, 0},
        {"ParkingPopStartLevel (missing)", GAWrapper::ParkingPopStartLevel, 1, 1},
        {"DoubleRewardStartLevel (the lowest int)", GAWrapper::DoubleRewardStartLevel, 1, -2147483647 - 1},
    };

    Seconds(1.5f);
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.beforeReady) << c.property << " before the configs arrive";
    EXPECT_EQ(GAWrapper::ad_config(), "a1,u,f1,a2,f2");

    Seconds(1.0f);
    ASSERT_TRUE(analytics().IsRemoteConfigsReady());
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.afterReady) << c.property;
    EXPECT_EQ(GAWrapper::ad_config(), "u,a1");
    EXPECT_EQ(GAWrapper::ad_inter(), "a1,u,f1,a2,f2") << "missing key";
    EXPECT_EQ(GAWrapper::GetRemoteString("in_startlv", "x"), " +7 ");
}

TEST_F(GAWrapperTest, ANonNumericShowAdKeepsAdsOn) {
    UseServices({{"analytics", {{"remoteConfigs", {{"show_ad", "no"}}}}}});
    AddGAWrapper();
    Seconds(1.5f);
    ASSERT_TRUE(analytics().IsRemoteConfigsReady());
    EXPECT_TRUE(GAWrapper::ShowAd());
}

TEST_F(GAWrapperTest, OfflineOrWithoutServicesEveryValueIsItsDefaultAndNothingFails) {
    UseServices({{"analytics", {{"remoteConfigsArrive", false}, {"remoteConfigs", {{"in_startlv", "9"}}}}}});
    AddGAWrapper();
    Seconds(3.0f);
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 3);

    services::Services::SetCurrent(nullptr);
    engine::ScopedLogCapture log;
    GAWrapper::onCommandCenterUpdate();
    EXPECT_TRUE(log->Contains("IsCommandCenterReady false"));
    EXPECT_EQ(GAWrapper::InterstitialInterval(), 25);
    EXPECT_EQ(GAWrapper::GetRemoteString("ad_config", "d"), "d");
    GAWrapper::Instance->DE_Enter();
    GAWrapper::StartRewardTimer("unit");
    EXPECT_EQ(GAWrapper::StopRewardTimer("unit"), 0);
    services::Services::SetCurrent(hub.get());
}

TEST_F(GAWrapperTest, TheTestGroupIsStoredOnTheFirstStartAndKeptOnTheNextWhateverTheDraw) {
    for (bool firstGroup : {true, false}) {
        SCOPED_TRACE(firstGroup ? "first start draws banner-a" : "first start draws banner-b");
        store->DeleteAll();
        analytics().ClearEvents();
        const int firstSeed = seed_drawing(firstGroup);
        engine::SystemRandom::SetDefaultSeedSource([firstSeed] { return firstSeed; });
        GAWrapper* first = &AddGAWrapper();
        EXPECT_TRUE(store->HasKey("AB_ShowBanner")) << "stored at once";
        EXPECT_EQ(store->GetInt("AB_ShowBanner", -1), firstGroup ? 1 : 0);
        EXPECT_EQ(first->ABTest->ShowBanner.Value(), firstGroup);

        // The next start draws the other group; the stored one wins.
        engine::Destroy(first->gameObject());
        Frames(1);
        ASSERT_FALSE(GAWrapper::Instance);
        const int secondSeed = seed_drawing(!firstGroup);
        engine::SystemRandom::SetDefaultSeedSource([secondSeed] { return secondSeed; });
        GAWrapper& second = AddGAWrapper();
        EXPECT_EQ(second.ABTest->ShowBanner.Value(), firstGroup);
        EXPECT_EQ(store->GetInt("AB_ShowBanner", -1), firstGroup ? 1 : 0);

        const char* label = firstGroup ? "banner-a" : "banner-b";
        Json dimensions = Json::array();
        for (const Json& e : EventsWithoutTime())
            if (e["kind"] == "customDimension01") dimensions.push_back(e["dimension"]);
        EXPECT_EQ(dimensions, Json::array({label, label}));
        engine::Destroy(second.gameObject());
        Frames(1);
    }
}

TEST_F(GAWrapperTest, ARewardedVideoTimerDoesNotCountTimeInTheBackground) {
    GAWrapper& wrapper = AddGAWrapper();
    wrapper.OnApplicationPause(true);  // no timer running: nothing to pause
    wrapper.OnApplicationPause(false);

    GAWrapper::StartRewardTimer("ca-app-pub/rewarded/1");
    EXPECT_EQ(GAWrapper::currentRewardedVideoPlacement, "ca-app-pub/rewarded/1");
    Seconds(1.0f);
    app->SetPaused(true);
    EXPECT_TRUE(analytics().Timers().IsPaused("ca-app-pub/rewarded/1"));
    Seconds(5.0f);
    app->SetPaused(false);
    EXPECT_FALSE(analytics().Timers().IsPaused("ca-app-pub/rewarded/1"));
    Seconds(1.0f);

    const std::int64_t elapsed = GAWrapper::StopRewardTimer("ca-app-pub/rewarded/1");
    EXPECT_NEAR(static_cast<double>(elapsed), 2000.0, 50.0);
    EXPECT_FALSE(GAWrapper::currentRewardedVideoPlacement.has_value());
    EXPECT_FALSE(analytics().Timers().Exists("ca-app-pub/rewarded/1"));
}

TEST_F(GAWrapperTest, AdEventsPassThroughWithTheirDuration) {
    AddGAWrapper();
    analytics().ClearEvents();
    GAWrapper::NewAdEvent(services::AdAction::Show, services::AdKind::RewardedVideo, "admob", "unit/1", 5250);
    GAWrapper::NewAdEvent(services::AdAction::FailedShow, services::AdKind::Banner, "fb ad", "1_2");
    Json expected = Json::array(
        {{{"kind", "ad"}, {"action", "Show"}, {"adType", "RewardedVideo"}, {"sdkName", "admob"},
          {"placement", "unit/1"}, {"duration", 5250}, {"service", kService}},
         {{"kind", "ad"}, {"action", "FailedShow"}, {"adType", "Banner"}, {"sdkName", "fb ad"}, {"placement", "1_2"},
          {"service", kService}}});
    EXPECT_EQ(EventsWithoutTime(), expected);
}

}  // namespace
