// Colour assist in the real game scene, drawn through GL on SDL's offscreen
// driver: with the setting on, the compartment floors and the colour buttons
// carry white glyphs that are not there with it off. With
// HOMEWARD_SCREENSHOT_DIR set it writes colour_assist_off.png and
// colour_assist_on.png there (docs/screenshots/ is made this way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/desktop/ColorAssist.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/HomeCompartmentController.h"
#include "support/GameSceneRenderFixture.h"

namespace {

using namespace engine;

constexpr int kShownLevel = 10;  // a level with several colours

using testsupport::PixelAt;

// Near-white pixels in a square of `half` pixels around a window point.
int white_around(const Texture& image, glm::vec2 centre, int half) {
    int n = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
            const glm::vec4 c = PixelAt(image, x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++n;
        }
    return n;
}

class ColourAssistRenderTest : public testsupport::GameSceneRenderFixture {
protected:
    void SetUp() override {
        store->SetInt("LevelNum", kShownLevel);
        BuildScene("colour assist");
    }

    TexturePtr Shoot(const char* name) {
        Seconds(0.2f);
        TexturePtr image = backend->ReadPixels();
        if (image)
            if (const char* dir = std::getenv("HOMEWARD_SCREENSHOT_DIR"))
                PngWriter::Write(*image, std::string(dir) + "/" + name);
        return image;
    }

};

}  // namespace

TEST_F(ColourAssistRenderTest, GlyphsAppearOnFloorsAndButtonsOnlyWithTheSettingOn) {
    PlayUntilSettled();
    GameManager& gm = *GameManager::Instance;
    ASSERT_TRUE(gm.board);
    ASSERT_TRUE(gm.CurrUIButtonConfig);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);

    std::vector<glm::vec2> floors, buttons;
    for (const auto& home : gm.board->homeCompartments) {
        const Bounds b = home->colorMeshes.front()->worldBounds();
        floors.push_back(glm::vec2(camera->WorldToScreenPoint({b.center.x, b.max().y, b.center.z})));
    }
    for (const auto& button : gm.CurrUIButtonConfig->buttons)
        buttons.push_back(static_cast<RectTransform&>(button->transform()).WorldCenter());
    ASSERT_GE(floors.size(), 3u);

    TexturePtr off = Shoot("colour_assist_off.png");
    ASSERT_TRUE(off);
    ColorAssist::Instance->SetOn(true);
    TexturePtr on = Shoot("colour_assist_on.png");
    ASSERT_TRUE(on);

    for (std::size_t i = 0; i < floors.size(); ++i) {
        SCOPED_TRACE("compartment " + std::to_string(i));
        // A floor glyph is some 60 pixels wide here; balls lying on it hide a part.
        EXPECT_GT(white_around(*on, floors[i], 24), white_around(*off, floors[i], 24) + 40);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        EXPECT_GT(white_around(*on, buttons[i], 14), white_around(*off, buttons[i], 14) + 40);
    }
}
