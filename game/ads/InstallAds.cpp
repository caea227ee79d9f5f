#include "game/ads/InstallAds.h"

#include "engine/scene/Scene.h"
#include "game/ads/Ads.h"
#include "game/ads/BannerAd.h"

void InstallAds(engine::Scene& scene) {
    scene.CreateGameObject("Ads").AddComponent<Ads>();
    scene.CreateGameObject("BannerAd").AddComponent<BannerAd>();
}
