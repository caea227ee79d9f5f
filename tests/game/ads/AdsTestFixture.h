#pragma once
// A headless engine with stand-in services made current and pumped every
// frame, and the Ads object of the game scene. Configuration overrides are
// merged over the services defaults before anything starts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/time/Time.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsHost.h"
#include "game/ads/AdsRemoteConfig.h"
#include "game/ads/FirebaseAnalytics.h"
#include "game/ads/IBannerLayout.h"
#include "game/ads/ToastMessage.h"
#include "services/Services.h"
#include "support/EngineFixture.h"
#include "support/GameStatics.h"
#include "support/TestServices.h"

namespace adstest {

using Json = testsupport::ServicesJson;

// One callback outcome.
struct Outcome {
    bool isReqSucc;
    bool isRewarded;
    Advertiser ad;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "(" << o.isReqSucc << ", " << o.isRewarded << ", " << ToString(o.ad) << ")";
}

// Records the calls the adapters make on the banner layout.
struct FakeBannerLayout : IBannerLayout {
    void ResetSize(float pd) override { calls.push_back("ResetSize(" + std::to_string(static_cast<int>(pd)) + ")"); }
    void ResetSize() override { calls.push_back("ResetSize()"); }
    void UpdateSize() override { calls.push_back("UpdateSize()"); }
    void SetHolderActive(bool active) override { calls.push_back(active ? "HolderOn" : "HolderOff"); }
    std::vector<std::string> calls;
};

// The default ids of the services configuration, for assertions.
inline std::string AdMobInterstitial(int n) { return "ca-app-pub-0000000000000000/100000001" + std::to_string(n); }
inline std::string AdMobBanner(int n) { return "ca-app-pub-0000000000000000/100000000" + std::to_string(n); }
inline std::string FbInterstitial(int n) { return "1000000000000000_200000000000001" + std::to_string(n); }

class AdsFixture : public testsupport::EngineFixture {
protected:
    ~AdsFixture() override {
        app.reset();  // adapters unregister from the SDKs while the services still exist
        testsupport::StopTestServices(hub);
        testsupport::ResetAdStatics();
    }

    // Makes the services current (with `overrides` merged) and pumps them every frame.
    void StartServices(const Json& overrides = Json::object()) {
        hub = testsupport::StartTestServices(*app, overrides);
    }

    // Services, then the Ads object.
    Ads& StartAds(const Json& overrides = Json::object()) {
        StartServices(overrides);
        return scene().CreateGameObject("Ads").AddComponent<Ads>();
    }

    AdCallback Record() {
        return [this](bool s, bool r, Advertiser ad) { outcomes.push_back({s, r, ad}); };
    }

    // The ad events sent so far, as "action adType sdkName placement".
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> out;
        for (const auto& e : testsupport::EventsOfKind(*hub, "ad"))
            out.push_back(e.value("action", "") + " " + e.value("adType", "") + " " + e.value("sdkName", "") + " " +
                           e.value("placement", ""));
        return out;
    }

    int LogCount(const std::string& line) {
        int n = 0;
        for (const auto& e : log->Entries()) n += e.message == line;
        return n;
    }

    engine::ScopedLogCapture log;
    std::unique_ptr<services::Services> hub;
    std::vector<Outcome> outcomes;
};

// Remote order documents served by a successful fetch; take effect a few seconds in.
inline Json RemoteOrders(const std::string& banner, const std::string& inter, const std::string& rewarded) {
    return Json{{"remoteConfig", {{"values", {{"ad_banner", banner}, {"ad_inter", inter}, {"ad_config", rewarded}}}}}};
}

inline Json Merged(Json a, const Json& b) {
    a.merge_patch(b);
    return a;
}

}  // namespace adstest
