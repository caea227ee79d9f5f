#include "game/screens/ProgressUI.h"

#include "ScreensFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace screenstest;

namespace {

class ProgressUITest : public ScreensFixture {};

TEST_F(ProgressUITest, ResultCaptionsAndTheBarMappedIntoItsRange) {
    Start(NoFill(), 0.0f);
    gamePlay->GameFail(false);
    Seconds(0.5f);
    ASSERT_TRUE(FailScreen::Instance);
    ProgressUI& progress = *FailScreen::Instance->Progress;

    gamePlay->SetProgress(0.999f);
    progress.RefreshResultUI(false);
    EXPECT_EQ(progress.CompletedText->text, "99% completed");
    EXPECT_EQ(progress.CurrLevelNum1->text, "1");
    EXPECT_EQ(progress.NextLevelNum1->text, "2");
    EXPECT_FALSE(progress.CleardText->gameObject().activeSelf());
    progress.RefreshResultUI(true);
    EXPECT_EQ(progress.CleardText->text, "Level 1 cleared!");
    EXPECT_FALSE(progress.CompletedText->gameObject().activeSelf());

    progress.ProgressBarRange = {0.1f, 0.9f};
    struct Case {
        float p, fill;
    } cases[] = {{0.5f, 0.5f}, {1.4f, 0.9f}, {-1.0f, 0.1f}};
    for (const Case& c : cases) {
        progress.SetProgresss(c.p);
        EXPECT_NEAR(progress.ProgressBar->fillAmount(), c.fill, 1e-5) << c.p;
    }
}

}  // namespace
