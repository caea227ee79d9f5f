#include "game/ads/AdsHost.h"

#include "game/analytics/GAWrapper.h"

int AdsHost::CurrentLevel() { return currentLevel ? currentLevel() : 0; }
bool AdsHost::IsDebug() { return isDebug ? isDebug() : false; }
IBannerLayout* AdsHost::BannerLayout() { return bannerLayout ? bannerLayout() : nullptr; }
bool AdsHost::ShowAd() { return showAd ? showAd() : GAWrapper::ShowAd(); }
int AdsHost::InterstitialStartLevel() {
    return interstitialStartLevel ? interstitialStartLevel() : GAWrapper::InterstitialStartLevel();
}
int AdsHost::InterstitialRuler() { return interstitialRuler ? interstitialRuler() : GAWrapper::InterstitialRuler(); }
int AdsHost::InterstitialInterval() {
    return interstitialInterval ? interstitialInterval() : GAWrapper::InterstitialInterval();
}
int AdsHost::InterstitialLevel() { return interstitialLevel ? interstitialLevel() : GAWrapper::InterstitialLevel(); }
bool AdsHost::AnalyticsInited() { return analyticsInited ? analyticsInited() : GAWrapper::Inited; }

void AdsHost::StartRewardTimer(const std::string& adid) {
    if (startRewardTimer) return startRewardTimer(adid);
    GAWrapper::StartRewardTimer(adid);
}

std::int64_t AdsHost::StopRewardTimer(const std::string& adid) {
    return stopRewardTimer ? stopRewardTimer(adid) : GAWrapper::StopRewardTimer(adid);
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
