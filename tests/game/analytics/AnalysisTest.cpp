// The analytics modules start at the first frame and analytics is marked as
// initialised in the service locator.

#include "game/analytics/Analysis.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/analytics/FBWrapper.h"
#include "game/analytics/InstallAnalytics.h"
#include "AnalyticsFixture.h"

namespace {

class AnalysisTest : public analyticstest::AnalyticsFixture {};

TEST_F(AnalysisTest, StartsTheSocialModuleOnceAndMarksAnalysisInited) {
    Analysis& analysis = scene().CreateGameObject("Analysis").AddComponent<Analysis>();
    scene().CreateGameObject("Analysis (copy)").AddComponent<Analysis>();
    EXPECT_FALSE(GGame::Game::IsAnalysisInited) << "not before the first frame";
    Frames(1);

    EXPECT_EQ(Analysis::Instance, &analysis);
    ASSERT_EQ(analysis.list.size(), 1u);
    EXPECT_NE(dynamic_cast<FBWrapper*>(analysis.list[0].get()), nullptr);
    EXPECT_TRUE(GGame::Game::IsAnalysisInited);
    Seconds(1.0f);
    EXPECT_EQ(hub->social().ActivationCount(), 1) << "the copy started nothing";
}

TEST_F(AnalysisTest, InstallAnalyticsPutsTheThreeSurvivingManagersIntoTheScene) {
    InstallAnalytics(scene());
    EXPECT_TRUE(GAWrapper::Inited) << "the analytics front starts at once";
    Frames(1);
    ASSERT_TRUE(GAWrapper::Instance && Analysis::Instance && MobileNotifications::Instance);
    EXPECT_EQ(hub->notifications().Scheduled().size(), 1u);

    InstallAnalytics(scene());  // a second assembly: the copies go
    Frames(1);
    scene().UnloadSceneObjects();
    Frames(1);
    EXPECT_EQ(scene().FindObjectsOfType<GAWrapper>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<Analysis>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<MobileNotifications>().size(), 1u);
    EXPECT_EQ(hub->notifications().Scheduled().size(), 1u);
}

}  // namespace
