// The application sent to the background (the window's focus handler calls
// Application::SetPaused): game time stops, a rewarded video's timer pauses,
// the sound is muted, and all of it comes back as it was.

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/time/Time.h"
#include "game/analytics/GAWrapper.h"
#include "game/desktop/DesktopFixture.h"
#include "game/desktop/FocusPause.h"
#include "engine/ui/PointerEventData.h"
#include "game/playfield/MagTubeController.h"
#include "game/screens/PausedScreen.h"

namespace {

class FocusPauseTest : public desktoptest::DesktopFixture {
protected:
    ~FocusPauseTest() override { engine::AudioListener::volume = 1.0f; }
};

TEST_F(FocusPauseTest, BackgroundStopsTimeAndTimersMutesAndResumesWhereItWas) {
    Start();
    UntilTubeMayMove();
    engine::AudioListener::volume = 0.37f;
    GAWrapper::StartRewardTimer("ca-app-pub/rewarded/1");
    const float gameTime = engine::Time::time;
    const glm::vec3 tube = field().magTube->transform().position();

    app->SetPaused(true);
    Frames(30);
    EXPECT_FLOAT_EQ(engine::Time::time, gameTime);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_TRUE(hub->analytics().Timers().IsPaused("ca-app-pub/rewarded/1"));
    EXPECT_EQ(field().magTube->transform().position(), tube);
    ASSERT_TRUE(PausedScreen::Instance) << "the pause shows";

    app->SetPaused(false);
    Frames(30);
    EXPECT_EQ(engine::AudioListener::volume, 0.37f);  // exactly the volume from before
    EXPECT_FALSE(hub->analytics().Timers().IsPaused("ca-app-pub/rewarded/1"));
    EXPECT_FLOAT_EQ(engine::Time::time, gameTime) << "the level waits for a tap on the overlay";
    ASSERT_TRUE(PausedScreen::Instance);
    engine::PointerEventData tap;
    PausedScreen::Instance->OnPointerClick(tap);
    Frames(31);
    EXPECT_FALSE(PausedScreen::Instance);
    EXPECT_NEAR(engine::Time::time, gameTime + 0.5f, 0.02f);
    GAWrapper::StopRewardTimer("ca-app-pub/rewarded/1");
}

TEST_F(FocusPauseTest, AVolumeSetWhileInTheBackgroundIsKept) {
    Start();
    Frames(1);
    engine::AudioListener::volume = 1.0f;
    app->SetPaused(true);
    Frames(1);
    engine::AudioListener::volume = 0.5f;  // e.g. the player's sound switch
    app->SetPaused(false);
    EXPECT_EQ(engine::AudioListener::volume, 0.5f);
}

}  // namespace
