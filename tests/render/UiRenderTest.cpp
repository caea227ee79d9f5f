// A sample screen (dimmer, rounded panel, filled progress bar, green button,
// texts) drawn through the real GL back end on SDL's offscreen driver: the
// pixels must show each piece where the layout puts it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/GlRenderBackend.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayout.h"
#include "support/Pixels.h"
#include "support/TestLayout.h"
#include "support/UiRenderFixture.h"

namespace {

using namespace engine;

using testsupport::CountPixelsIn;
using testsupport::PixelAt;

class UiRenderTest : public testsupport::UiRenderFixture {
protected:
    UiRenderTest() : UiRenderFixture("ui render test") {}
};

// 540 x 960 window, reference 720 x 1280: 0.75 window pixels per canvas unit.
TEST_F(UiRenderTest, SampleScreenShowsPanelBarButtonAndTexts) {
    ContentErrors errors;
    ObjectTemplate screen = testsupport::TestLayout("sample_screen", errors);
    ASSERT_TRUE(screen.valid());
    EXPECT_TRUE(errors.Empty());
    Instantiate(scene(), screen);
    Frames(2);
    TexturePtr image = backend->ReadPixels();
    ASSERT_TRUE(image);
    if (const char* out = std::getenv("HOMEWARD_UI_SHOT")) PngWriter::Write(*image, out);

    // The dimmer halves the background outside the panel.
    glm::vec4 corner = PixelAt(*image, {10, 10});
    EXPECT_NEAR(corner.b, 0.45f, 0.05f);
    EXPECT_NEAR(corner.r, 0.10f, 0.05f);

    // The panel (450 x 480 px around the centre) is white where nothing covers it.
    glm::vec4 panel = PixelAt(*image, {120, 420});
    EXPECT_GT(panel.r, 0.95f);
    EXPECT_GT(panel.b, 0.95f);

    // The bar fills its left half with the bright gradient; the right half shows the dark frame.
    glm::vec4 filled = PixelAt(*image, {150, 540});
    glm::vec4 empty = PixelAt(*image, {400, 540});
    EXPECT_GT(filled.g, 0.7f);
    EXPECT_LT(empty.g, 0.4f);
    EXPECT_LT(empty.r, 0.45f);  // the frame's dark blue at 80% over the white panel

    // The green button sits near the panel's bottom, its white label in the middle.
    glm::vec4 button = PixelAt(*image, {170, 326});
    EXPECT_GT(button.g, button.r + 0.3f);
    EXPECT_GT(CountPixelsIn(*image, {200, 300}, {340, 350}, [](glm::vec4 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }), 80);

    // The title's dark letters on the white panel.
    EXPECT_GT(CountPixelsIn(*image, {120, 630}, {420, 700}, [](glm::vec4 c) { return c.r < 0.4f && c.b < 0.5f; }), 200);

    // Emptying the bar shows the frame where the fill was.
    scene().Find("SampleScreen/Panel/ProgressFrame/ProgressFill")->GetComponent<Image>()->SetFillAmount(0.0f);
    Frames(1);
    image = backend->ReadPixels();
    EXPECT_LT(PixelAt(*image, {150, 540}).g, 0.4f);
}

}  // namespace
