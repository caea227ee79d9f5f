#pragma once
// Runs the frame loop: one Tick is one frame, in this order:
//   1. fixed steps while accumulated game time allows: FixedUpdate, the
//      physics step, trigger and collision notifications;
//   2. input sampling and pointer events to the UI;
//   3. Start for components that have not started, then every Update;
//   4. timed routines, then due delayed calls;
//   5. tweens; 6. animators;
//   7. LateUpdate, rendering, end-of-frame routines;
//   8. deferred destructions.
// Engine systems (physics, input, tweens, render ...) plug into their phase
// through frame hooks, so the core knows none of them.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {

enum class FramePhase {
    FixedStep,    // once per fixed step, after FixedUpdate (physics step)
    FixedNotify,  // once per fixed step, after FixedStep (trigger/collision notifications)
    Input,
    Tweens,
    Animators,
    Render,
    EndOfFrame,   // after end-of-frame routines, before destructions
};

class Application {
public:
    explicit Application(std::unique_ptr<Clock> clock);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application running now, if any.
    static Application* Current() { return s_current; }

    Scene& scene() { return *m_scene; }
    Clock& clock() { return *m_clock; }

    void AddFrameHook(FramePhase phase, std::function<void()> hook);

    void Tick();
    // Ticks `frames` times (tests and headless runs).
    void RunFrames(int frames);
    // Ticks until `seconds` of real (clock) time have passed or Quit was called.
    void RunFor(double seconds);

    // The application is sent to the background (true) or back (false):
    // behaviours hear OnApplicationPause; game time stops while paused.
    void SetPaused(bool paused);
    bool paused() const { return m_paused; }

    void Quit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }

private:
    void RunHooks(FramePhase phase);
    void AdvanceTime();
    void RunFixedSteps();

    static inline Application* s_current = nullptr;

    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<Scene> m_scene;
    std::vector<std::function<void()>> m_hooks[7];
    double m_lastRealSeconds = 0.0;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_fixedTime = 0.0;
    double m_fixedAccumulator = 0.0;
    bool m_paused = false;
    bool m_quit = false;
};

}  // namespace engine
