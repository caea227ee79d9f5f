#pragma once
// Drives the banner: asks for one 3 seconds after start when ads are on,
// retries twice a second while the waterfall fails, and refreshes a Unity Ads
// banner every 40 seconds.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/ads/Advertiser.h"

class BannerAd : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;

    void Require();
    void Callback(bool succ, bool reward, Advertiser ad);
    void RefreshUnityBanner();

    static inline engine::Ref<BannerAd> Instance;

    bool isRequiring() const { return m_isRequiring; }

private:
    void ScheduleRequire(float seconds);

    bool m_isRequiring = false;  // from a banner request until its callback
};
