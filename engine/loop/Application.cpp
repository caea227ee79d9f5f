#include "engine/loop/Application.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

Application::Application(std::unique_ptr<Clock> clock) : m_clock(std::move(clock)) {
    Time::Reset();
    WallClock::Set(m_clock.get());
    m_lastRealSeconds = m_clock->RealSeconds();
    m_scene = std::make_unique<Scene>();
    s_current = this;
}

Application::~Application() {
    m_scene.reset();
    if (s_current == this) s_current = nullptr;
    WallClock::Set(nullptr);
}

void Application::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    m_hooks[static_cast<int>(phase)].push_back(std::move(hook));
}

void Application::RunHooks(FramePhase phase) {
    auto& hooks = m_hooks[static_cast<int>(phase)];
    for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void Application::AdvanceTime() {
    m_clock->BeginFrame();
    double now = m_clock->RealSeconds();
    double realDelta = std::max(0.0, now - m_lastRealSeconds);
    m_lastRealSeconds = now;
    double delta = std::min(realDelta, static_cast<double>(Time::maximumDeltaTime));
    double scale = m_paused ? 0.0 : Time::timeScale;
    m_unscaledTime += delta;
    m_time += delta * scale;
    ++Time::frameCount;
    Time::realtimeSinceStartup = static_cast<float>(now);
    Time::unscaledDeltaTime = static_cast<float>(delta);
    Time::unscaledTime = static_cast<float>(m_unscaledTime);
    Time::deltaTime = static_cast<float>(delta * scale);
    Time::time = static_cast<float>(m_time);
    m_fixedAccumulator += delta * scale;
}

void Application::RunFixedSteps() {
    const double step = Time::fixedDeltaTime;
    const float frameDelta = Time::deltaTime;
    const float frameTime = Time::time;
    while (m_fixedAccumulator >= step - 1e-9) {
        m_fixedAccumulator -= step;
        m_fixedTime += step;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime = static_cast<float>(m_fixedTime);
        Time::time = static_cast<float>(m_fixedTime);
        m_scene->RunFixedUpdate();
        RunHooks(FramePhase::FixedStep);
        RunHooks(FramePhase::FixedNotify);
        Time::inFixedTimeStep = false;
    }
    if (m_fixedAccumulator < 0) m_fixedAccumulator = 0;
    Time::deltaTime = frameDelta;
    Time::time = frameTime;
}

void Application::Tick() {
    s_current = this;
    Scene::SetActive(m_scene.get());
    AdvanceTime();
    m_scene->RunStarts();
    RunFixedSteps();
    RunHooks(FramePhase::Input);
    m_scene->RunStarts();
    m_scene->RunUpdate();
    m_scene->ResumeRoutines();
    m_scene->RunInvokes();
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Animators);
    m_scene->RunLateUpdate();
    RunHooks(FramePhase::Render);
    m_scene->ResumeEndOfFrameRoutines();
    RunHooks(FramePhase::EndOfFrame);
    m_scene->ProcessDestroyQueue();
}

void Application::RunFrames(int frames) {
    for (int i = 0; i < frames && !m_quit; ++i) Tick();
}

void Application::RunFor(double seconds) {
    double end = m_clock->RealSeconds() + seconds;
    while (!m_quit && m_clock->RealSeconds() < end) Tick();
}

void Application::SetPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    m_scene->SendApplicationPause(paused);
}

}  // namespace engine
