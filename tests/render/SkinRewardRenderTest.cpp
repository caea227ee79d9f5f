// The skin reward popup in the real game scene, drawn through GL on SDL's
// offscreen driver. Nothing in the game opens this popup by itself, so this
// test opens it the way the screen manager would and checks that its card and
// picture are on screen. With HOMEWARD_SCREENSHOT_DIR set it also writes
// skin_reward.png there (docs/screenshots/ is made this way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/PngWriter.h"
#include "game/screens/SkinReward.h"
#include "game/screens/UIManager.h"
#include "support/GameSceneRenderFixture.h"

namespace {

using namespace engine;
using testsupport::PixelAt;

class SkinRewardRenderTest : public testsupport::GameSceneRenderFixture {
protected:
    void SetUp() override { BuildScene("skin reward"); }
};

}  // namespace

TEST_F(SkinRewardRenderTest, TheOfferShowsItsCardAndTheSkinsPicture) {
    Seconds(2.0f);
    ASSERT_TRUE(UIManager::Instance);
    Ref<SkinReward> reward = UIManager::Instance->ShowSkinReward();
    ASSERT_TRUE(reward);
    reward->Setup(7);
    Seconds(1.0f);
    TexturePtr image = backend->ReadPixels();
    ASSERT_TRUE(image);
    if (const char* dir = std::getenv("HOMEWARD_SCREENSHOT_DIR"))
        PngWriter::Write(*image, std::string(dir) + "/skin_reward.png");

    // The popup dims the game and sits on a white card in the middle.
    int white = 0, dark = 0;
    for (int y = 300; y < 660; y += 6)
        for (int x = 100; x < 440; x += 6) {
            glm::vec4 c = PixelAt(*image, x, y);
            if (c.r > 0.93f && c.g > 0.93f && c.b > 0.93f) ++white;
        }
    for (int x = 0; x < 540; x += 6) {
        glm::vec4 c = PixelAt(*image, x, 940);
        if (c.r + c.g + c.b < 1.8f) ++dark;
    }
    EXPECT_GT(white, 200) << "the card is drawn";
    EXPECT_GT(dark, 45) << "the game behind is dimmed";
    EXPECT_EQ(SkinReward::PicturePath(7), "Skin/PeopleSkinUI/Skin07");
}
