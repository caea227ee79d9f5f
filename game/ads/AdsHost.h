#pragma once
// What the advertising subsystem reads from the rest of the game: the current
// level, the debug switch and the banner layout of the game-flow controller,
// and the remotely tuned ad values, the "analytics started" flag and the
// rewarded-video timer of the analytics front. The scene assembly wires each
// hook; an unwired hook answers the documented default, so ads also run (and
// are tested) without the rest of the game.

#include <cstdint>
#include <functional>
#include <string>

class IBannerLayout;

struct AdsHost {
    // Game flow.
    static inline std::function<int()> currentLevel;              // default 0
    static inline std::function<bool()> isDebug;                  // default false
    static inline std::function<IBannerLayout*()> bannerLayout;   // default none; valid for the call only

    // Remote tuning.
    static inline std::function<bool()> showAd;                   // default true
    static inline std::function<int()> interstitialStartLevel;    // default 3
    static inline std::function<int()> interstitialRuler;         // default 0 (time rule)
    static inline std::function<int()> interstitialInterval;      // default 25 seconds
    static inline std::function<int()> interstitialLevel;         // default 1 level

    // Analytics front.
    static inline std::function<bool()> analyticsInited;          // default false
    static inline std::function<void(const std::string&)> startRewardTimer;  // default: the service's timer
    static inline std::function<std::int64_t(const std::string&)> stopRewardTimer;

    static int CurrentLevel();
    static bool IsDebug();
    static IBannerLayout* BannerLayout();
    static bool ShowAd();
    static int InterstitialStartLevel();
    static int InterstitialRuler();
    static int InterstitialInterval();
    static int InterstitialLevel();
    static bool AnalyticsInited();
    static void StartRewardTimer(const std::string& adid);
    static std::int64_t StopRewardTimer(const std::string& adid);

    // Unwires every hook (tests, a restart in one process).
    static void Reset();
};
