#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenRegistry.h"

namespace engine {

TweenManager::TweenManager() : m_registry(std::make_shared<TweenRegistry>()) {}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Install(Application& app) {
    if (TweenManager* existing = app.scene().GetSystem<TweenManager>()) return *existing;
    TweenManager& manager = app.scene().AddSystem(std::make_unique<TweenManager>());
    app.AddFrameHook(FramePhase::Tweens, [&manager] { manager.Update(); });
    return manager;
}

TweenManager* TweenManager::Current() {
    Application* app = Application::Current();
    if (!app) {
        Debug::LogError("Tweens: no application is running; the tween is ignored");
        return nullptr;
    }
    return &Install(*app);
}

void TweenManager::Update() { m_registry->Update(Time::deltaTime, Time::unscaledDeltaTime); }

}  // namespace engine
