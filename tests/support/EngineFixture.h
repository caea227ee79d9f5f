#pragma once
// A headless application on the virtual clock (1/60 s per frame) for tests.

#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Application.h"
#include "engine/time/Clock.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { RestartApplication(); }

    // A fresh application and clock, as at the start of the test (the old one goes first).
    void RestartApplication() {
        app.reset();
        auto clock = std::make_unique<engine::VirtualClock>(engine::LocalDateTime::FromParts(2026, 12, 23, 9, 30));
        m_clock = clock.get();
        app = std::make_unique<engine::Application>(std::move(clock));
    }

    engine::Scene& scene() { return app->scene(); }
    engine::VirtualClock& clock() { return *m_clock; }
    void Frames(int n) { app->RunFrames(n); }
    // Runs frames until `seconds` of game time have passed.
    void Seconds(float seconds) { app->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::unique_ptr<engine::Application> app;

private:
    engine::VirtualClock* m_clock;
};

}  // namespace testsupport
