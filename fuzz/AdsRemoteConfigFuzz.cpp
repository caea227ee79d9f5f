// Ad order documents (remote values "ad_banner", "ad_inter", "ad_config": a
// JSON object from country code or "default" to an order string). Any text
// yields an order for every placement, which Ads can then parse.
#include "fuzz/AdsHarness.h"
#include "fuzz/FuzzSupport.h"
#include "game/ads/AdsRemoteConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    (void)fuzz::AdsHarness::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string document = fuzz::AsText(data, size);
    Ads& ads = fuzz::AdsHarness::Get().ads();
    for (AdPlacement placement : {AdPlacement::Banner, AdPlacement::Interstitial, AdPlacement::CoinReward}) {
        const std::string order = AdsRemoteConfig::GetConfigStr(document, placement);
        ads.ParseCfg(order);
    }
    return 0;
}
