#include "game/analytics/InstallAnalytics.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/analytics/Analysis.h"
#include "game/analytics/GAWrapper.h"
#include "game/analytics/MobileNotifications.h"

void InstallAnalytics(engine::Scene& scene) {
    scene.CreateGameObject("GAWrapper").AddComponent<GAWrapper>();
    scene.CreateGameObject("Analysis").AddComponent<Analysis>();
    scene.CreateGameObject("MobileNotifications").AddComponent<MobileNotifications>();
}
