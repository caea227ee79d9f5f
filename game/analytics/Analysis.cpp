#include "game/analytics/Analysis.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/analytics/FBWrapper.h"
#include "game/foundation/Game.h"

void Analysis::Awake() {
    if (Instance && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    Instance = this;
}

void Analysis::Start() {
    if (Instance != this) return;  // a duplicate waiting for its destruction
    list.push_back(std::make_unique<FBWrapper>());
    for (auto& module : list) module->Init();
    GGame::Game::IsAnalysisInited = true;
}

void Analysis::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
