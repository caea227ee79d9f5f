#pragma once
// The scene's tween service: owns every tween and advances them once per
// frame in the Tweens phase (after routines and delayed calls, before the
// animators). Scaled tweens use game time and freeze at time scale 0; tweens
// set to unscaled update use real time.

#include <memory>

#include "engine/scene/SceneSystem.h"

namespace engine {

class Application;
class TweenRegistry;

class TweenManager : public SceneSystem {
public:
    TweenManager();
    ~TweenManager() override;

    // Adds the manager to the application's scene and registers its frame hook; a second call returns the first manager.
    static TweenManager& Install(Application& app);
    // The manager of the running application, installed on first use; null (error logged) when no application runs.
    static TweenManager* Current();

    // The frame hook: advances every tween by this frame's game or real delta.
    void Update();

    TweenRegistry& registry() { return *m_registry; }
    // Handles keep a weak reference, so they read as inactive once the manager is gone.
    const std::shared_ptr<TweenRegistry>& sharedRegistry() const { return m_registry; }

private:
    std::shared_ptr<TweenRegistry> m_registry;
};

}  // namespace engine
