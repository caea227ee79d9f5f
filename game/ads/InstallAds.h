#pragma once
// Creates the advertising objects of the game scene: "Ads" (mediation,
// configuration, adapters) and "BannerAd" (the banner driver), both kept
// across scene loads. Needs the services to be current. Wire AdsHost's
// game-flow hooks (level, debug switch, banner layout) before the first frame.

namespace engine {
class Scene;
}

void InstallAds(engine::Scene& scene);
