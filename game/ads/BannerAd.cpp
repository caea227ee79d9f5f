#include "game/ads/BannerAd.h"

#include "engine/scene/Scene.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsHost.h"
#include "game/ads/Logger.h"

namespace {
constexpr float kFirstRequestSeconds = 3.0f;
constexpr float kRetrySeconds = 0.5f;
constexpr float kUnityRefreshSeconds = 40.0f;
}  // namespace

void BannerAd::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    Instance = this;
}

void BannerAd::Start() { ScheduleRequire(kFirstRequestSeconds); }

// The switch may turn off at any time (the remote values arrive late).
void BannerAd::Update() {
    if (!m_bannerShown || AdsHost::ShowAd()) return;
    m_bannerShown = false;
    CancelInvoke("RefreshUnityBanner");
    if (Ads* ads = Ads::Instance.Get()) ads->HideBanner();
    Logger::Log("BannerAd: ads are off; the banner is hidden");
    ScheduleRequire(kRetrySeconds);
}

void BannerAd::ScheduleRequire(float seconds) {
    Invoke("Require", seconds, [this] { Require(); });
}

void BannerAd::Require() {
    if (!AdsHost::ShowAd()) {
        ScheduleRequire(kRetrySeconds);  // looked at again until ads are on
        return;
    }
    Ads* ads = Ads::Instance.Get();
    if (!ads) {
        Logger::LogWarning("BannerAd: no Ads instance; the banner request is retried");
        ScheduleRequire(kRetrySeconds);
        return;
    }
    m_isRequiring = true;
    engine::Ref<BannerAd> self(this);
    ads->ShowBanner([self](bool succ, bool reward, Advertiser ad) {
        if (self) self->Callback(succ, reward, ad);
    });
}

void BannerAd::Callback(bool succ, bool, Advertiser ad) {
    m_isRequiring = false;
    m_bannerShown = succ;
    if (!succ) {
        CancelInvoke("Require");
        ScheduleRequire(kRetrySeconds);
    } else if (ad == Advertiser::UnityAd) {
        Invoke("RefreshUnityBanner", kUnityRefreshSeconds, [this] { RefreshUnityBanner(); });
    }
}

void BannerAd::RefreshUnityBanner() {
    m_bannerShown = false;
    if (Ads* ads = Ads::Instance.Get()) ads->HideBanner();
    ScheduleRequire(kRetrySeconds);
}
