// The banner layout, the notch adjustment and the tutorial overlay.
#include <gtest/gtest.h>

#include <memory>

#include "ShopFixture.h"
#include "engine/ui/Canvas.h"
#include "game/screens/GuideScreen.h"
#include "game/screens/UIBanner.h"
#include "game/screens/UIRectLayout.h"

namespace shoptest {
namespace {

class LayoutComponentsTest : public ShopFixture {
protected:
    UIBanner& banner() { return *ui.bannerRect->gameObject().GetComponent<UIBanner>(); }
    static Json Scale(float s) { return Json{{"device", {{"displayScale", s}}}}; }
};

TEST_F(LayoutComponentsTest, TheFixedBannerIsScaledAndSizedOneFrameLater) {
    Start(Scale(2.5f), 0.5f);
    ASSERT_EQ(GamePlay::Instance->UIBanner.Get(), nullptr) << "the fixture wires no flow reference";
    banner().ResetSize(35.0f);
    EXPECT_FLOAT_EQ(Ads::BannerHeight, 87.5f);
    // 87.5 + 2.5 x 20 device pixels; the 720-unit canvas at one pixel a unit shows the phone's 1080-pixel width.
    const float expected = 137.5f * 720.0f / 1080.0f;
    const float before = ui.bannerRect->sizeDelta().y;
    EXPECT_NE(before, expected);
    Frames(1);
    EXPECT_FLOAT_EQ(ui.bannerRect->sizeDelta().y, expected);
    EXPECT_FLOAT_EQ(ui.bannerRect->anchoredPosition().y, expected * 0.5f);
}

TEST_F(LayoutComponentsTest, AnUnknownScaleCountsAsOne) {
    Start(NoFill(), 0.5f);
    services::Services::SetCurrent(nullptr);  // no phone bridge: the scale reads 0
    banner().ResetSize(35.0f);
    EXPECT_FLOAT_EQ(Ads::BannerHeight, 35.0f);
    banner().UpdateSize();
    EXPECT_FLOAT_EQ(ui.bannerRect->sizeDelta().y, 55.0f);
    services::Services::SetCurrent(hub.get());
}

TEST_F(LayoutComponentsTest, AnInactiveBannerLayoutIsNotResized) {
    Start(Scale(2.0f), 0.5f);
    const float before = ui.bannerRect->sizeDelta().y;
    banner().SetHolderActive(false);
    banner().ResetSize(35.0f);
    banner().SetHolderActive(true);
    Frames(2);
    EXPECT_FLOAT_EQ(ui.bannerRect->sizeDelta().y, before);
}

TEST_F(LayoutComponentsTest, TheNotchLowersAStretchedRectangleByFortyFourUnits) {
    struct Case {
        glm::ivec2 screen;
        glm::vec2 anchorMax;
        float expectedTop;
    } cases[] = {
        {{1125, 2436}, {1, 1}, -44.0f},
        {{1080, 1920}, {1, 1}, 0.0f},
        {{1125, 2436}, {0.5f, 1}, 0.0f},  // not stretched to the right edge
    };
    Start(NoFill(), 0.1f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        DeviceUtil::SetDeviceSource([c] {
            services::DeviceInfo device;
            device.screen = c.screen;
            return device;
        });
        engine::GameObject& go = scene().CreateGameObject("Rect", &ui.canvas->gameObject().transform(),
                                                          std::make_unique<engine::RectTransform>());
        auto& rect = static_cast<engine::RectTransform&>(go.transform());
        rect.SetAnchors({0, 0}, c.anchorMax);
        rect.SetSizeDelta({0, 0});
        go.AddComponent<UIRectLayout>();
        EXPECT_FLOAT_EQ(rect.offsetMax().y, c.expectedTop);
    }
}

TEST_F(LayoutComponentsTest, TheGuideShowsStepOneForwardsTouchesAndCleansUp) {
    Start(NoFill(), 0.5f);
    manager().ShowGuideScreen();
    ASSERT_TRUE(GuideScreen::Instance);
    GuideScreen& guide = *GuideScreen::Instance;
    Frames(1);
    ASSERT_TRUE(guide.Guide);
    engine::Transform& art = guide.Guide->transform();
    EXPECT_TRUE(art.Find("Step1")->gameObject().activeSelf());
    EXPECT_FALSE(art.Find("Step2")->gameObject().activeSelf());
    engine::GameObject& finger = art.Find("Step1/finger")->gameObject();
    EXPECT_TRUE(finger.activeSelf());
    engine::PointerEventData press;
    guide.OnPointerDown(press);
    guide.OnPointerUp(press);
    EXPECT_FALSE(finger.activeSelf());
    guide.SetInControl(false);
    EXPECT_FALSE(guide.gameObject().GetComponent<engine::Image>()->enabled());

    engine::Ref<engine::GameObject> artwork(guide.Guide);
    engine::Destroy(guide.gameObject());
    Frames(2);
    EXPECT_FALSE(GuideScreen::Instance);
    EXPECT_FALSE(artwork);
}

}  // namespace
}  // namespace shoptest
