#pragma once
// A headless application with the stand-in services current and the game's
// Ads object started, kept for the whole fuzzing process.

#include <memory>

#include "engine/loop/Application.h"
#include "engine/time/Clock.h"
#include "game/ads/Ads.h"
#include "services/Services.h"

namespace fuzz {

class AdsHarness {
public:
    static AdsHarness& Get() {
        static AdsHarness harness;
        return harness;
    }
    Ads& ads() { return *m_ads; }

private:
    AdsHarness() {
        m_hub = std::make_unique<services::Services>(services::ServicesConfig(), "", 7);
        services::Services::SetCurrent(m_hub.get());
        auto clock = std::make_unique<engine::VirtualClock>(engine::LocalDateTime::FromParts(2026, 12, 23, 9, 30));
        m_app = std::make_unique<engine::Application>(std::move(clock));
        m_ads = &m_app->scene().CreateGameObject("Ads").AddComponent<Ads>();
    }

    std::unique_ptr<services::Services> m_hub;
    std::unique_ptr<engine::Application> m_app;
    Ads* m_ads;  // owned by the scene, which lives as long as the harness
};

}  // namespace fuzz
