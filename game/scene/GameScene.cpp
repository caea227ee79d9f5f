#include "game/scene/GameScene.h"

#include "game/analytics/InstallAnalytics.h"

namespace homeward {

void BuildGameScene(engine::Scene& scene) {
    InstallAnalytics(scene);
}

}  // namespace homeward
