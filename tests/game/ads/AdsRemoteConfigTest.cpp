#include "game/ads/AdsRemoteConfig.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "AdsTestFixture.h"

using namespace adstest;
using ::testing::ElementsAre;

namespace {

// The configuration look-ups need only the services, pumped by hand.
class AdsRemoteConfigTest : public ::testing::Test {
protected:
    ~AdsRemoteConfigTest() override {
        hub.reset();
        AdsHost::Reset();
        AdsRemoteConfig::Reset();
        FirebaseAnalytics::Clear();
    }

    void Start(const Json& overrides) {
        services::ServicesConfig config;
        config.Merge(overrides, "test");
        hub = std::make_unique<services::Services>(std::move(config), "", 7);
        services::Services::SetCurrent(hub.get());
    }

    // Runs the dependency check, the set-up, the fetch and the activation.
    void RunRemoteFlow() {
        AdsRemoteConfig::Init();
        for (double t = 0.1; t < 4.0; t += 0.1) hub->Update(t);
    }

    std::vector<std::string> ReportLines() {
        std::vector<std::string> out;
        for (const auto& e : log->Entries())
            if (e.message == "[ads]got remote config" || e.message == "[ads]got local config") out.push_back(e.message);
        return out;
    }

    static Json Device(const std::string& platform, const std::string& country) {
        return {{"device", {{"platform", platform}, {"country", country}}}};
    }

    engine::ScopedLogCapture log;
    std::unique_ptr<services::Services> hub;
};

TEST_F(AdsRemoteConfigTest, BuiltInDocumentsPickTheCountryOrTheDefault) {
    struct Case {
        std::string platform, country, banner, inter, rewarded;
    } cases[] = {
        {"android", "TR", "a1,a2,f1,f2,u", "f2,f1,u,a1,a2,a3,f3,", "f2,f1,a1,a2,u"},
        {"android", "BR", "a1,a2,f1,f2,u", "a2,a1,a3,u,f1,f2,f3", "a2,a1,f2,f1,u"},
        {"android", "DE", "a1,a2,f1,f2,u", "a1,a2,a3,f1,f2,u,f3", "a1,a2,f1,f2,u"},
        {"ios", "TR", "a1,a2,f1,f2,u", "a1,a2,a3,f1,f2,u,f3", "a1,a2,f1,f2,u"},  // iOS gives no country
    };
    for (const Case& c : cases) {
        Start(Device(c.platform, c.country));
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), c.banner) << c.country;
        EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), c.inter) << c.country;
        EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::SkipReward), c.rewarded) << c.country;
    }
    EXPECT_TRUE(log->Contains("[ads]country: tr"));
    EXPECT_TRUE(log->Contains("[ads]country: unknown"));
    EXPECT_TRUE(log->Contains("Android lang: en_TR"));
    EXPECT_FALSE(log->Contains("[ads]got remote config"));
}

TEST_F(AdsRemoteConfigTest, BuiltInDocumentsAreByteExact) {
    EXPECT_EQ(AdsRemoteConfig::LocalInterstitialOrder(),
              "{\r\n  \"default\": \"a1,a2,a3,f1,f2,u,f3\",\r\n  \"tr\": \"f2,f1,u,a1,a2,a3,f3,\",\r\n"
              "  \"br\": \"a2,a1,a3,u,f1,f2,f3\",\r\n  \"local\": \"\"\r\n}");
}

TEST_F(AdsRemoteConfigTest, ARemoteDocumentWithoutTheCountryOrDefaultFallsBackWithTwoReports) {
    Start(Merged(Device("android", "FR"), RemoteOrders(R"({"de": "u"})", "", "")));
    AdsHost::analyticsInited = [] { return true; };
    RunRemoteFlow();
    ASSERT_TRUE(AdsRemoteConfig::isFirebaseInitialized);
    log->Clear();
    FirebaseAnalytics::Clear();

    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a1,a2,f1,f2,u");
    EXPECT_THAT(ReportLines(), ElementsAre("[ads]got remote config", "[ads]got local config"));
    EXPECT_THAT(FirebaseAnalytics::Events(), ElementsAre("remote ad config", "local ad config"));
    // Both services' reports reach the one analytics record, each naming its service.
    std::vector<std::string> records;
    for (const auto& e : hub->analytics().Events())
        records.push_back(e.value("service", "") + " " + e.value("eventId", e.value("name", "")));
    ASSERT_GE(records.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(records.end() - 4, records.end()),
                ElementsAre("Firebase remote ad config", "GameAnalytics ads:config:remote:Banner",
                            "Firebase local ad config", "GameAnalytics ads:config:local:Banner"));

    // The interstitial key serves nothing remote: the in-app default, reported as local.
    log->Clear();
    EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "a1,a2,a3,f1,f2,u,f3");
    EXPECT_THAT(ReportLines(), ElementsAre("[ads]got local config"));
}

TEST_F(AdsRemoteConfigTest, UnreadableRemoteDocumentsNameTheKeyAndUseTheDefaultOrder) {
    struct Case {
        std::string document;
        std::string reason;
        std::vector<std::string> reports;
    } cases[] = {
        {"not json", "ad order remote value \"ad_config\" cannot be read", {"[ads]got local config"}},
        {"[1, 2]", "the document is not a JSON object", {"[ads]got local config"}},
        // Read as a remote document before its member turns out to be unusable.
        {R"({"default": 3})", "member \"default\" is not a text", {"[ads]got remote config", "[ads]got local config"}},
        {"{\"US\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 100 levels",
         {"[ads]got local config"}},
    };
    for (const Case& c : cases) {
        Start(Merged(Device("android", "US"), RemoteOrders("", "", c.document)));
        RunRemoteFlow();
        log->Clear();
        EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::CoinReward), "a1,a2,f1,f2,u") << c.document;
        bool named = false;
        for (const auto& e : log->Entries()) named |= e.message.find(c.reason) != std::string::npos;
        EXPECT_TRUE(named) << c.document;
        EXPECT_EQ(ReportLines(), c.reports) << c.document;
        AdsRemoteConfig::Reset();
    }
}

TEST_F(AdsRemoteConfigTest, AnEmptyDefaultGivesAnEmptyOrder) {
    Start(Merged(Device("android", "JP"), RemoteOrders(R"({"default": ""})", "", "")));
    RunRemoteFlow();
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "");
}

TEST_F(AdsRemoteConfigTest, FetchOutcomesAreLogged) {
    struct Case {
        std::string result;
        std::vector<std::string> lines;
    } cases[] = {
        {"success", {"[ads]Fetch completed successfully!", "[ads]Remote data loaded and ready (last fetch time 2"}},
        {"failure", {"[ads]Fetch encountered an error.", "[ads]Fetch failed for unknown reason"}},
        {"throttled", {"[ads]Fetch encountered an error.", "[ads]Fetch throttled until 2027-01-01T00:00:00"}},
        {"pending", {"[ads]Fetch completed successfully!", "[ads]Latest Fetch call still pending."}},
        {"cancelled", {"[ads]Fetch canceled.", "[ads]Fetch failed for unknown reason"}},
    };
    for (const Case& c : cases) {
        log->Clear();
        Start({{"remoteConfig", {{"fetch", {{"result", c.result}, {"throttledUntil", "2027-01-01T00:00:00"}}}}}});
        RunRemoteFlow();
        std::vector<std::string> lines;
        bool seenFetching = false;
        for (const auto& e : log->Entries()) {
            if (e.message == "[ads]Fetching data...")
                seenFetching = true;
            else if (seenFetching && e.message.rfind("[ads]Fetch", 0) == 0)
                lines.push_back(e.message);
            else if (seenFetching &&
                     (e.message.rfind("[ads]Remote data", 0) == 0 || e.message.rfind("[ads]Latest", 0) == 0))
                lines.push_back(e.message);
        }
        ASSERT_EQ(lines.size(), 2u) << c.result;
        EXPECT_EQ(lines[0], c.lines[0]);
        EXPECT_EQ(lines[1].substr(0, c.lines[1].size()), c.lines[1]);
        EXPECT_EQ(hub->remoteConfig().FetchCount(), 1) << "no second fetch";
        AdsRemoteConfig::Reset();
    }
    EXPECT_TRUE(log->Contains("[ads]RemoteConfig configured and ready!"));
}

TEST_F(AdsRemoteConfigTest, UnavailableDependenciesKeepTheBuiltInDocuments) {
    Start(Merged(Device("android", "TR"),
                 Merged(RemoteOrders(R"({"tr": "u"})", "", ""), {{"remoteConfig", {{"dependencyStatus", 3}}}})));
    RunRemoteFlow();
    EXPECT_TRUE(log->Contains("[ads]Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(AdsRemoteConfig::isFirebaseInitialized);
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a1,a2,f1,f2,u");
    EXPECT_TRUE(FirebaseAnalytics::Events().empty());
}

TEST_F(AdsRemoteConfigTest, CountryLookupFailuresGiveUnknown) {
    Start({{"bridge", {{"localeAvailable", false}}}});
    EXPECT_EQ(AdsRemoteConfig::GetISOCode(), "unknown");
    EXPECT_TRUE(log->Contains("locale null"));

    Start(Device("desktop", "US"));
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(AdsRemoteConfig::GetISOCode(), "DE");
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(AdsRemoteConfig::GetISOCode(), "unknown");
    ::unsetenv("LC_ALL");
}

}  // namespace
