#include "game/ads/Logger.h"

#include <gtest/gtest.h>

#include "AdsTestFixture.h"

using namespace adstest;

namespace {

class LoggerTest : public AdsFixture {
protected:
    ~LoggerTest() override { Logger::DEBUG = false; }
};

TEST_F(LoggerTest, LinesArePrefixedAndAtTheOrdinaryLevel) {
    Logger::Log("a");
    Logger::LogWarning("b");
    Logger::LogError("c");
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Info, "[ads]a"));
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Info, "[ads]b"));
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Info, "[ads]c"));
}

TEST_F(LoggerTest, DebugLinesBecomeToastsOnAndroidOnly) {
    StartServices();
    ToastMessage::Instance().Init();
    Logger::DEBUG = true;
    Logger::Log("hello");
    EXPECT_TRUE(hub->bridge().Toasts().empty()) << "the toast runs on the UI thread, later";
    Frames(1);
    ASSERT_EQ(hub->bridge().Toasts().size(), 1u);
    EXPECT_EQ(hub->bridge().Toasts()[0].text, "hello");
    EXPECT_TRUE(log->Contains("ToastMessage: Running on UI thread"));
}

TEST_F(LoggerTest, NoToastsOnOtherPlatforms) {
    StartServices({{"device", {{"platform", "ios"}}}});
    ToastMessage::Instance().Init();
    Logger::DEBUG = true;
    Logger::Log("hello");
    Frames(1);
    EXPECT_TRUE(hub->bridge().Toasts().empty());
}

}  // namespace
