#include "services/SocialSdk.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/MainThreadQueue.h"
#include "services/ServicesConfig.h"

namespace services {
namespace {

TEST(SocialSdkTest, InitialisesAfterTheConfiguredDelayThenActivates) {
    ServicesConfig config;
    config.Merge(ServicesConfig::Json::parse(R"({"social": {"appId": "1234"}})"), "test");
    MainThreadQueue queue;
    SocialSdk sdk(config, queue);
    int completed = 0;
    sdk.Init([&] { ++completed; });
    queue.Update(0.4);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(sdk.IsInitialized());
    queue.Update(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(sdk.ActivateApp());
    EXPECT_EQ(sdk.ActivationCount(), 1);
    EXPECT_EQ(sdk.AppId(), "1234");
}

TEST(SocialSdkTest, AProvokedInitFailureStillReportsCompletionAndRefusesActivation) {
    ServicesConfig config;
    config.Merge(ServicesConfig::Json::parse(R"({"social": {"initSucceeds": false}})"), "test");
    MainThreadQueue queue;
    SocialSdk sdk(config, queue);
    bool completed = false;
    sdk.Init([&] { completed = true; });
    queue.Update(1.0);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(sdk.IsInitialized());
    engine::ScopedLogCapture log;
    EXPECT_FALSE(sdk.ActivateApp());
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(sdk.ActivationCount(), 0);
}

}  // namespace
}  // namespace services
