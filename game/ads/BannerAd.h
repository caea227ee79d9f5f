#pragma once
// Drives the banner: asks for one 3 seconds after start, retries twice a
// second while the waterfall fails, and refreshes a Unity Ads banner every 40
// seconds. The ads switch (remote "show_ad") is read before every request, as
// its remote value arrives after start: while it is off no banner is
// requested (it is looked at again twice a second), and a shown banner is
// hidden as soon as it turns off.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/ads/Advertiser.h"

class BannerAd : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    void Require();
    void Callback(bool succ, bool reward, Advertiser ad);
    void RefreshUnityBanner();

    static inline engine::Ref<BannerAd> Instance;

    bool isRequiring() const { return m_isRequiring; }

private:
    void ScheduleRequire(float seconds);

    bool m_isRequiring = false;  // from a banner request until its callback
    bool m_bannerShown = false;  // a request succeeded and its banner was not hidden since
};
