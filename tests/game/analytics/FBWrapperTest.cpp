// The social SDK start-up: initialise and record the launch, or record it at
// once when the SDK is already up; failures only leave a log line.

#include "game/analytics/FBWrapper.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "AnalyticsFixture.h"

namespace {

class FBWrapperTest : public analyticstest::AnalyticsFixture {
protected:
    services::SocialSdk& social() { return hub->social(); }
};

TEST_F(FBWrapperTest, InitialisesThenRecordsTheLaunchAndNamesTheApplicationId) {
    UseServices({{"social", {{"appId", "1234567890"}, {"initSeconds", 0.5}}}});
    engine::ScopedLogCapture log;
    FBWrapper().Init();
    EXPECT_EQ(social().ActivationCount(), 0) << "initialisation is asynchronous";
    Seconds(0.6f);
    EXPECT_TRUE(social().IsInitialized());
    EXPECT_EQ(social().ActivationCount(), 1);
    EXPECT_TRUE(log->Contains("Facebook SDK initialized for app id 1234567890; its app events are on "
                              "https://www.facebook.com/analytics/1234567890"));

    FBWrapper().Init();  // already up: the launch is recorded at once
    EXPECT_EQ(social().ActivationCount(), 2);
}

TEST_F(FBWrapperTest, AFailedInitialisationIsLoggedAndNothingIsActivated) {
    UseServices({{"social", {{"initSucceeds", false}}}});
    engine::ScopedLogCapture log;
    FBWrapper().Init();
    Seconds(1.0f);
    EXPECT_TRUE(log->Contains("Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(social().ActivationCount(), 0);
}

TEST_F(FBWrapperTest, WithoutTheSdkTheProblemIsAWarning) {
    services::Services::SetCurrent(nullptr);
    engine::ScopedLogCapture log;
    FBWrapper().Init();
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Warning,
                                   "FBWrapper: no services hub, the social SDK is unavailable"));
    services::Services::SetCurrent(hub.get());
}

}  // namespace
