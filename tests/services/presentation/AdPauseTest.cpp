#include "services/presentation/AdPause.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/time/Time.h"

namespace services {
namespace {

// What the game does to a value while the ad is up, and what must stand after it.
struct Case {
    const char* name;
    float before;
    std::optional<float> gameWritesDuringAd;
    float after;
};

class AdPauseTest : public ::testing::Test {
protected:
    ~AdPauseTest() override {
        engine::Time::Reset();
        engine::AudioListener::volume = 1.0f;
    }
};

TEST_F(AdPauseTest, RestoresTheValueFromBeforeTheAdUnlessTheGameChangedItMeanwhile) {
    const Case cases[] = {
        {"running game", 1.0f, std::nullopt, 1.0f},
        {"slowed game", 0.5f, std::nullopt, 0.5f},
        {"already paused (pause screen)", 0.0f, std::nullopt, 0.0f},
        {"the game resumed itself during the ad", 0.0f, 1.0f, 1.0f},
        {"the game set another value during the ad", 1.0f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::timeScale = c.before;
        engine::AudioListener::volume = c.before;
        {
            AdPause pause;
            pause.Begin();
            EXPECT_EQ(engine::Time::timeScale, 0.0f);
            EXPECT_EQ(engine::AudioListener::volume, 0.0f);
            pause.Begin();  // every frame of the ad: the first values stay saved
            if (c.gameWritesDuringAd) {
                engine::Time::timeScale = *c.gameWritesDuringAd;
                engine::AudioListener::volume = *c.gameWritesDuringAd;
            }
            pause.End();
            pause.End();  // a second end changes nothing
            EXPECT_EQ(engine::Time::timeScale, c.after);
            EXPECT_EQ(engine::AudioListener::volume, c.after);
        }
        EXPECT_EQ(engine::Time::timeScale, c.after);  // the destructor of an ended pause leaves the values
    }
}

TEST_F(AdPauseTest, EndsWhenDestroyedDuringTheAd) {
    engine::AudioListener::volume = 0.7f;
    {
        AdPause pause;
        pause.Begin();
    }
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.7f);
}

}  // namespace
}  // namespace services
