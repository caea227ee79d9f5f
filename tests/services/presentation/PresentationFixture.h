#pragma once
// A headless application with the UI installed, a services hub made current
// and pumped every frame (as the program does), and the presentation on top.
// Ads load in 0.1 s and show for 4 s; AdMob's notifications are recorded.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/loop/Application.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "services/Services.h"
#include "services/presentation/ServicePresentation.h"
#include "support/EngineFixture.h"

namespace presentationtest {

inline constexpr const char* kReward = "ca-app-pub-0000000000000000/1000000021";
inline constexpr const char* kInter = "ca-app-pub-0000000000000000/1000000011";
inline constexpr const char* kBanner = "ca-app-pub-0000000000000000/1000000001";

class PresentationFixture : public testsupport::EngineFixture {
protected:
    void Start(bool draw, bool personPresent) {
        services::ServicesConfig config;
        config.Merge(services::ServicesConfig::Json::parse(R"({"ads": {
            "AdMob": {"loadSeconds": [0.1, 0.1], "showSeconds": 4, "outcome": "complete"}}})"),
                     "test");
        hub = std::make_unique<services::Services>(std::move(config), "", 1);
        services::Services::SetCurrent(hub.get());
        services::Services* h = hub.get();
        app->AddFrameHook(engine::FramePhase::Input, [h] { h->Update(engine::Time::realtimeSinceStartup); });
        if (draw) engine::UISystem::Install(*app).SetScreenSize({540, 960});
        presentation = &services::InstallServicePresentation(*app, *hub, draw, personPresent);
        admob().SetListener([this](const services::AdNotification& n) { heard.emplace_back(ToString(n.kind)); });
    }
    ~PresentationFixture() override {
        app.reset();  // the scene (and the presentation) before the services
        hub.reset();
        engine::AudioListener::volume = 1.0f;
    }

    services::AdNetworkSdk& admob() { return *hub->adNetwork("AdMob"); }

    // Loads and shows a full-screen ad, then runs one frame so it is up.
    void ShowAd(services::AdFormat format, const std::string& unit) {
        admob().Load(format, unit);
        Seconds(0.2f);
        ASSERT_TRUE(admob().IsReady(format, unit));
        ASSERT_TRUE(admob().Show(format, unit));
        Frames(1);
    }

    // A press and release at the centre of a named UI object, through the event system.
    bool Tap(const std::string& name) {
        auto* ui = scene().GetSystem<engine::UISystem>();
        auto at = ui->FindObjectCenter(name);
        if (!at) return false;
        ui->eventSystem().Process(engine::PointerEvent{engine::PointerEvent::Type::Down, 0, *at});
        ui->eventSystem().Process(engine::PointerEvent{engine::PointerEvent::Type::Up, 0, *at});
        return true;
    }

    std::unique_ptr<services::Services> hub;
    services::ServicePresentation* presentation = nullptr;
    std::vector<std::string> heard;
};

}  // namespace presentationtest
