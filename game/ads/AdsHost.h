#pragma once
// What the advertising subsystem reads from the rest of the game: the current
// level, the debug switch and the banner layout of the game-flow controller,
// and the remotely tuned ad values, the "analytics started" flag and the
// rewarded-video timer of the analytics front. The scene assembly wires the
// game-flow hooks; an unwired game-flow hook answers its default (level 0, no
// debug, no layout), an unwired analytics hook asks GAWrapper. Tests set the
// hooks they need.

#include <cstdint>
#include <functional>
#include <string>

class IBannerLayout;

struct AdsHost {
    // Game flow.
    static inline std::function<int()> currentLevel;             // default 0
    static inline std::function<bool()> isDebug;                 // default false
    static inline std::function<IBannerLayout*()> bannerLayout;  // default none; valid for the call only

    // Remote tuning.
    // Remote tuning (unwired: GAWrapper's values; defaults true, 3, 0, 25, 1).
    static inline std::function<bool()> showAd;
    static inline std::function<int()> interstitialStartLevel;
    static inline std::function<int()> interstitialRuler;     // 0: time rule, other: level rule
    static inline std::function<int()> interstitialInterval;  // seconds
    static inline std::function<int()> interstitialLevel;     // levels

    // Analytics front (unwired: GAWrapper::Inited and its reward timer).
    static inline std::function<bool()> analyticsInited;
    static inline std::function<void(const std::string&)> startRewardTimer;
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
