#include "game/ads/AdsHost.h"

#include "services/Services.h"

int AdsHost::CurrentLevel() { return currentLevel ? currentLevel() : 0; }
bool AdsHost::IsDebug() { return isDebug ? isDebug() : false; }
IBannerLayout* AdsHost::BannerLayout() { return bannerLayout ? bannerLayout() : nullptr; }
bool AdsHost::ShowAd() { return showAd ? showAd() : true; }
int AdsHost::InterstitialStartLevel() { return interstitialStartLevel ? interstitialStartLevel() : 3; }
int AdsHost::InterstitialRuler() { return interstitialRuler ? interstitialRuler() : 0; }
int AdsHost::InterstitialInterval() { return interstitialInterval ? interstitialInterval() : 25; }
int AdsHost::InterstitialLevel() { return interstitialLevel ? interstitialLevel() : 1; }
bool AdsHost::AnalyticsInited() { return analyticsInited ? analyticsInited() : false; }

void AdsHost::StartRewardTimer(const std::string& adid) {
    if (startRewardTimer) return startRewardTimer(adid);
    if (auto* hub = services::Services::Current()) hub->analytics().StartTimer(adid);
}

std::int64_t AdsHost::StopRewardTimer(const std::string& adid) {
    if (stopRewardTimer) return stopRewardTimer(adid);
    auto* hub = services::Services::Current();
    return hub ? hub->analytics().StopTimer(adid) : 0;
}

void AdsHost::Reset() {
    currentLevel = {};
    isDebug = {};
    bannerLayout = {};
    showAd = {};
    interstitialStartLevel = {};
    interstitialRuler = {};
    interstitialInterval = {};
    interstitialLevel = {};
    analyticsInited = {};
    startRewardTimer = {};
    stopRewardTimer = {};
}
