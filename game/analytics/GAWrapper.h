#pragma once
// The game's single front to the analytics service: starts it, serves the
// remotely tuned values (read from the service at every access, so a new
// value counts from the next read), assigns the banner test group once per
// installation, times rewarded videos, and offers one named operation per
// analytics event of the game so that no caller composes event texts.
//
// One per run: a second copy destroys its object; the first survives scene
// changes. Without a current services hub every remote value is its default
// and events are dropped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/analytics/ABTest.h"
#include "services/AnalyticsEvent.h"

namespace services {
class AnalyticsService;
}

class GAWrapper : public engine::Behaviour {
public:
    // lifecycle hooks the engine calls
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- the service ---
    // Handler of the service's remote-configs-updated notification; only logs.
    static void onCommandCenterUpdate();

    // --- remote tuning ---
    // The remote value as a 32-bit decimal integer (white space and a sign
    // allowed); defaultValue when the configs are not ready or it does not parse.
    static int GetRemoteInt(const std::string& key, int defaultValue);
    // The remote value when the configs are ready, else defaultValue.
    static std::string GetRemoteString(const std::string& key, const std::string& defaultValue);

    static bool ShowAd() { return GetRemoteInt("show_ad", 1) != 0; }
    static int InterstitialStartLevel() { return GetRemoteInt("in_startlv", 3); }
    // 0: time rule; anything else: level rule.
    static int InterstitialRuler() { return GetRemoteInt("in_ruler", 0); }
    static int InterstitialInterval() { return GetRemoteInt("in_interval", 25); }  // seconds
    static int InterstitialLevel() { return GetRemoteInt("in_played", 1); }        // levels
    static int InterstitialOrderRuler() { return GetRemoteInt("in_order", 0); }
    static int ParkingPopStartLevel() { return GetRemoteInt("parking_lv", 1); }
    static int DoubleRewardStartLevel() { return GetRemoteInt("d_rw_lv", 1); }
    static std::string ad_config() { return GetRemoteString("ad_config", "a1,u,f1,a2,f2"); }
    static std::string ad_inter() { return GetRemoteString("ad_inter", "a1,u,f1,a2,f2"); }

    // --- banner test group ---
    // Draws the group (kept from the first start on) and labels the analytics
    // data with custom dimension 01 "banner-a" or "banner-b".
    void InitABTest();

    // --- rewarded-video timing (the network adapters) ---
    static void StartRewardTimer(const std::string& adid);
    // Stops the timer and returns its running time in milliseconds, paused time excluded.
    static std::int64_t StopRewardTimer(const std::string& adid);

    // --- ad events (the network adapters) ---
    static void NewAdEvent(services::AdAction action, services::AdKind adType, const std::string& sdkName,
                           const std::string& placement, std::optional<std::int64_t> duration = std::nullopt);

    // --- design events ---
    void DE_Enter();
    void DE_Sound();
    void DE_Vibrate();
    void DE_Shop();
    void DE_ShopRandom();
    void DE_ShopSelect(int id);
    void DE_PushEnter();
    void HomePageGamePageLevelRepeatDead(int level, int dead);
    void OnUserEnterMainPageClickButtonDesignEvent();

    // --- progression events ---
    void OnProgressionStart(int levelNumber);
    void OnProgressionComplete(int levelNumber);
    void OnProgressionFailScore(int levelNumber);
    void OnProgressionClickNextLevel(int levelNumber);
    void PE_GoldClick(int level, bool click);
    void PE_SuccessPageInterstitialOnClickNext(int level);
    void PE_FailPageInterstitialOnClickRestart(int level);
    void PE_VideoReviveClick(bool b, int level);
    void PE_VideoRevive(int level);
    void PE_ResetClick(int level);
    void PE_ResetClickCount(int level, int count);
    void PE_UndoClick(int level);
    void PE_SkinRewardClick(bool b, int level);
    void PE_SKinRewardGet(int level);
    void PE_SkipClick(int level);
    void PE_CoinReviveClick(bool b, int level);
    void PE_DoubleCoinClick(bool b, int level);
    void PE_TreasureClick(bool b, int level);
    void PE_DoubleCoinGet(int level);
    void PE_TreasureGet(int level);
    void PE_CoinReive(int level);
    void PE_ParkClick(int level);
    void PE_Skip(int level);
    void PE_ReviveTimeClick(bool b, int level);
    void PE_ReviveTime(int level);
    void PE_ChallengeFail(int level, bool isTimeout);

    // --- resource events ---
    void RE_VideoSkin();
    void RE_VideRevive();
    void RE_ShopBuySkin(int skinid, int cost);
    void RE_ShopVideoCoin();
    void RE_TimeRevive();
    void RE_VideoDoubleCoin();
    void RE_VideoTwoKey();
    void RE_ShopVideoSkin();
    void RE_CoinRevive();
    void RE_VideoSkip();

    // --- business events: the game sells nothing, so these send nothing ---
    void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                          const std::string& productId, const std::string& cardType, const std::string& receipt,
                          const std::string& signature);
    void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                          const std::string& productId, const std::string& cardType, const std::string& receipt);

    // The live instance; null before the first Awake and after it is destroyed.
    static inline engine::Ref<GAWrapper> Instance;
    // True once start-up has finished (service started, test group assigned); stays true.
    static inline bool Inited = false;
    // The rewarded video whose timer runs; empty when none.
    static inline std::optional<std::string> currentRewardedVideoPlacement;

    // run-time state
    std::unique_ptr<::ABTest> ABTest;  // the banner test group, made at start-up

private:
    // The analytics service of the current services hub; null when there is none.
    static services::AnalyticsService* Service();
    static void Design(const std::string& eventId);
    static void Progression(services::ProgressionStatus status, const std::string& p1, const std::string& p2,
                            std::optional<std::string> p3);
    static void Resource(services::ResourceFlow flow, const std::string& currency, int amount,
                         const std::string& itemType, const std::string& itemId);

    int m_remoteListenerId = 0;  // 0: not subscribed
};
