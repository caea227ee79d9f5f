#pragma once
// The services stand-ins as the game tests use them: started with
// configuration overrides merged over the defaults, made current and pumped
// every frame; ad fill and viewer outcomes every network shares; what the
// analytics stand-in recorded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/loop/Application.h"
#include "engine/time/Time.h"
#include "services/Services.h"

namespace testsupport {

using ServicesJson = services::ServicesConfig::Json;

// Services with `overrides` merged over the defaults, made current and
// updated at the start of every frame of `app` (the Input phase). `app` is
// torn down before the services (components unregister while they exist).
inline std::unique_ptr<services::Services> StartTestServices(engine::Application& app,
                                                             const ServicesJson& overrides = ServicesJson::object(),
                                                             const std::string& dataFolder = "", std::uint64_t seed = 7) {
    services::ServicesConfig config;
    if (!overrides.empty()) config.Merge(overrides, "test");
    auto hub = std::make_unique<services::Services>(std::move(config), dataFolder, seed);
    services::Services::SetCurrent(hub.get());
    services::Services* h = hub.get();
    app.AddFrameHook(engine::FramePhase::Input, [h] { h->Update(engine::Time::realtimeSinceStartup); });
    return hub;
}

// Clears the current services, then frees them.
inline void StopTestServices(std::unique_ptr<services::Services>& hub) {
    services::Services::SetCurrent(nullptr);
    hub.reset();
}

// Every network without any ad to serve.
inline ServicesJson NoAdFill() {
    return ServicesJson{
        {"ads", {{"AdMob", {{"fill", 0.0}}}, {"FBAd", {{"fill", 0.0}}}, {"UnityAd", {{"fill", 0.0}}}}}};
}

// Every network serving ads that the viewer ends with `outcome` after 1 s.
inline ServicesJson EveryAdEndsWith(const std::string& outcome) {
    return ServicesJson{{"ads",
                         {{"AdMob", {{"outcome", outcome}, {"showSeconds", 1}}},
                          {"FBAd", {{"outcome", outcome}, {"showSeconds", 1}}},
                          {"UnityAd", {{"outcome", outcome}, {"showSeconds", 1}}}}}};
}

// The analytics events recorded so far whose "kind" is `kind`.
inline std::vector<nlohmann::ordered_json> EventsOfKind(services::Services& hub, const std::string& kind) {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& event : hub.analytics().Events())
        if (event.value("kind", "") == kind) out.push_back(event);
    return out;
}

}  // namespace testsupport
