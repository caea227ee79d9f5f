#pragma once
// A headless application (virtual clock from 2026-12-23 09:30) with its own
// services hub made current and pumped every frame, a fresh in-memory store,
// and the analytics statics cleared before and after each test.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/random/SystemRandom.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/analytics/Analysis.h"
#include "game/analytics/GAWrapper.h"
#include "game/analytics/MobileNotifications.h"
#include "game/foundation/Game.h"
#include "services/Services.h"
#include "support/EngineFixture.h"

namespace analyticstest {

class AnalyticsFixture : public testsupport::EngineFixture {
protected:
    AnalyticsFixture() {
        ClearStatics();
        engine::PlayerPrefs::SetStore(store);
        UseServices(nlohmann::ordered_json::object());
        app->AddFrameHook(engine::FramePhase::Input, [this] {
            if (hub) hub->Update(engine::Time::realtimeSinceStartup);
        });
    }
    ~AnalyticsFixture() override {
        app.reset();  // components unregister from the services while those still exist
        hub.reset();
        ClearStatics();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // Replaces the services hub with one whose configuration has `overrides`
    // merged over the defaults. `dataFolder` empty: nothing on disk.
    void UseServices(const nlohmann::ordered_json& overrides, const std::string& dataFolder = "") {
        services::ServicesConfig config;
        if (!overrides.empty()) config.Merge(overrides, "test");
        hub.reset();
        hub = std::make_unique<services::Services>(std::move(config), dataFolder, 7);
        services::Services::SetCurrent(hub.get());
    }

    services::AnalyticsService& analytics() { return hub->analytics(); }

    // The events sent so far, without their send times.
    nlohmann::ordered_json EventsWithoutTime() {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (auto event : analytics().Events()) {
            event.erase("time");
            out.push_back(event);
        }
        return out;
    }

    GAWrapper& AddGAWrapper() { return scene().CreateGameObject("GAWrapper").AddComponent<GAWrapper>(); }

    static void ClearStatics() {
        GAWrapper::Instance = nullptr;
        GAWrapper::Inited = false;
        GAWrapper::currentRewardedVideoPlacement.reset();
        Analysis::Instance = nullptr;
        MobileNotifications::Instance = nullptr;
        engine::SystemRandom::SetDefaultSeedSource({});
        GGame::Game::Reset();
    }

    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    std::unique_ptr<services::Services> hub;
};

}  // namespace analyticstest
