#include "services/RemoteConfigService.h"

#include <gtest/gtest.h>

#include "services/MainThreadQueue.h"
#include "services/ServicesConfig.h"

namespace services {
namespace {

ServicesConfig config_with(const char* json) {
    ServicesConfig config;
    config.Merge(ServicesConfig::Json::parse(json), "test");
    return config;
}

TEST(RemoteConfigServiceTest, DependencyCheckReportsTheConfiguredStatusLater) {
    auto config = config_with(R"({"remoteConfig": {"dependencyStatus": 3, "dependencySeconds": 0.25}})");
    MainThreadQueue queue;
    RemoteConfigService service(config, queue);
    std::optional<DependencyStatus> status;
    service.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status.has_value());
    queue.Update(0.2);
    EXPECT_FALSE(status.has_value());
    queue.Update(0.25);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(ToString(*status), "UnavailableMissing");
}

TEST(RemoteConfigServiceTest, FetchOutcomesAsConfigured) {
    struct Case {
        const char* fetch;
        TaskOutcome outcome;
        LastFetchStatus status;
        FetchFailureReason reason;
        const char* throttledEnd;
        bool activates;
    };
    const Case cases[] = {
        {R"({"result": "success"})", TaskOutcome::Completed, LastFetchStatus::Success, FetchFailureReason::Error, "", true},
        {R"({"result": "failure", "failureReason": "invalid"})", TaskOutcome::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Invalid, "", false},
        {R"({"result": "failure"})", TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error, "", false},
        {R"({"result": "throttled", "throttledUntil": "2026-12-24T10:00:00"})", TaskOutcome::Faulted,
         LastFetchStatus::Failure, FetchFailureReason::Throttled, "2026-12-24T10:00:00", false},
        {R"({"result": "pending"})", TaskOutcome::Completed, LastFetchStatus::Pending, FetchFailureReason::Error, "", false},
        {R"({"result": "cancelled"})", TaskOutcome::Cancelled, LastFetchStatus::Failure, FetchFailureReason::Error, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fetch);
        auto config = config_with(R"({"remoteConfig": {"values": {"ad_banner": "{\"de\": \"u\"}"}}})");
        config.Merge({{"remoteConfig", {{"fetch", ServicesConfig::Json::parse(c.fetch)}}}}, "test");
        MainThreadQueue queue;
        RemoteConfigService service(config, queue);
        service.SetDefaultsAsync({{"ad_banner", "built-in"}});
        std::optional<TaskOutcome> outcome;
        service.FetchAsync(0.0, [&](TaskOutcome o) { outcome = o; });
        queue.Update(1.9);
        EXPECT_FALSE(outcome.has_value());
        queue.Update(2.0);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, c.outcome);
        EXPECT_EQ(service.Info().lastFetchStatus, c.status);
        if (c.status == LastFetchStatus::Failure) {
            EXPECT_EQ(service.Info().lastFetchFailureReason, c.reason);
        }
        EXPECT_EQ(service.Info().throttledEndTime, c.throttledEnd);

        EXPECT_EQ(service.GetValue("ad_banner").value, "built-in");  // nothing changes before activation
        std::optional<bool> activated;
        service.ActivateAsync([&](TaskOutcome, bool a) { activated = a; });
        queue.Update(2.0);
        EXPECT_EQ(activated, c.activates);
        EXPECT_EQ(service.GetValue("ad_banner").value, c.activates ? "{\"de\": \"u\"}" : "built-in");
        EXPECT_EQ(service.GetValue("ad_banner").source, c.activates ? ValueSource::Remote : ValueSource::Default);
    }
}

TEST(RemoteConfigServiceTest, EmptyServedValuesAndUnknownKeysFallBack) {
    MainThreadQueue queue;
    ServicesConfig config;  // every served value is empty by default
    RemoteConfigService service(config, queue);
    service.SetDefaultsAsync({{"ad_inter", "built-in"}});
    service.FetchAsync(0.0, [](TaskOutcome) {});
    queue.Update(2.0);
    service.ActivateAsync();
    EXPECT_EQ(service.GetValue("ad_inter").value, "built-in");
    EXPECT_EQ(service.GetValue("ad_inter").source, ValueSource::Default);
    ConfigValue missing = service.GetValue("nothing");
    EXPECT_FALSE(missing.hasValue);
    EXPECT_EQ(missing.value, "");
    EXPECT_EQ(missing.source, ValueSource::Static);
}

TEST(RemoteConfigServiceTest, AFetchWithinTheCacheExpirationIsServedAtOnce) {
    MainThreadQueue queue;
    ServicesConfig config;
    RemoteConfigService service(config, queue);
    int done = 0;
    service.FetchAsync(3600.0, [&](TaskOutcome) { ++done; });
    queue.Update(2.0);
    EXPECT_EQ(service.Info().fetchTimeSeconds, 2.0);
    service.FetchAsync(3600.0, [&](TaskOutcome) { ++done; });
    queue.Update(2.0);
    EXPECT_EQ(done, 2);
    service.FetchAsync(0.0, [&](TaskOutcome) { ++done; });  // zero: always asks again
    queue.Update(3.0);
    EXPECT_EQ(done, 2);
    queue.Update(4.0);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(service.Info().fetchTimeSeconds, 4.0);
}

}  // namespace
}  // namespace services
