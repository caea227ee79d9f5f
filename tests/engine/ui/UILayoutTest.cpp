#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace {

class UILayoutTest : public testsupport::EngineFixture {
protected:
    UILayoutTest() {
        engine::UISystem::Install(*app).SetScreenSize({720, 1280});
        engine::AnimationSystem::Install(*app);
    }
};

TEST_F(UILayoutTest, SampleScreenBuildsItsTreeWithComponents) {
    engine::ScopedLogCapture log;
    int built = 0;
    auto screen = engine::UILayout::BuildTemplate("ui/layouts/sample_screen", [&](engine::GameObject&) { ++built; });
    ASSERT_TRUE(screen.valid());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0) << (log->Entries().empty() ? "" : log->Entries()[0].message);
    EXPECT_EQ(screen.name(), "SampleScreen");
    engine::GameObject& root = engine::Instantiate(scene(), screen);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(root.GetComponent<engine::Canvas>()->sortingOrder, 10);
    auto* fill = root.transform().Find("Panel/ProgressFrame/ProgressFill");
    ASSERT_TRUE(fill);
    auto* image = fill->gameObject().GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->type, engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    auto& fillRect = dynamic_cast<engine::RectTransform&>(*fill);
    EXPECT_FLOAT_EQ(fillRect.rect().width, 472.0f);  // stretched inside its 480-wide frame, 4 each side
    auto* button = root.transform().Find("Panel/NextButton");
    ASSERT_TRUE(button && button->gameObject().GetComponent<engine::Button>());
    auto* label = button->Find("Label")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "NEXT");
    EXPECT_TRUE(label->outline.enabled);
    auto* animator = root.transform().Find("Panel")->gameObject().GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->HasState("Open") && animator->HasState("Close"));
    EXPECT_TRUE(engine::UISystem::FindObjectCenter(scene(), "NextButton"));
}

TEST_F(UILayoutTest, BadFieldsAreNamedByFileTreePathAndFieldAndTheRestIsKept) {
    auto json = nlohmann::json::parse(R"({
        "root": {"name": "HUD", "anchor": "stretch", "children": [
            {"name": "TopBar", "anchor": "sideways", "children": [
                {"name": "Coin", "image": {"sprite": "ui/sprites/coinz", "color": "gold", "fillAmount": 2},
                 "text": {"alignment": "Middle", "fontSize": 40}},
                {"image": {}},
                7
            ]},
            {"name": "Anim", "animator": {"states": {"Open": "ui/anim/missing"}, "default": "Shut"}}
        ]}
    })");
    engine::ContentErrors errors;
    auto made = engine::UILayout::FromJson(json, "ui/layouts/hud.json", errors);
    ASSERT_TRUE(made.valid());
    const std::vector<std::string> expected = {
        "ui/layouts/hud.json: field 'HUD/TopBar.anchor': unknown preset 'sideways'",
        "ui/layouts/hud.json: field 'HUD/TopBar/Coin.image.sprite': no sprite 'ui/sprites/coinz'",
        "ui/layouts/hud.json: field 'HUD/TopBar/Coin.image.color'",
        "ui/layouts/hud.json: field 'HUD/TopBar/Coin.image.fillAmount': must be within 0..1",
        "ui/layouts/hud.json: field 'HUD/TopBar/Coin.text.alignment': unknown value 'Middle'",
        "ui/layouts/hud.json: field 'HUD/TopBar/children[1].name': missing",
        "ui/layouts/hud.json: field 'HUD/TopBar.children[2]': expected a node object",
        "ui/layouts/hud.json: field 'HUD/Anim.animator.states.Open': no clip 'ui/anim/missing'",
        "ui/layouts/hud.json: field 'HUD/Anim.animator.default': no state 'Shut'",
    };
    ASSERT_EQ(errors.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(errors.Messages()[i].rfind(expected[i], 0), 0u) << errors.Messages()[i];
    engine::GameObject& root = engine::Instantiate(scene(), made);
    auto* coin = root.transform().Find("TopBar/Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->gameObject().GetComponent<engine::Text>()->fontSize, 40);  // valid fields kept

    engine::ContentErrors none;
    EXPECT_FALSE(engine::UILayout::FromJson(nlohmann::json::object(), "ui/layouts/empty.json", none).valid());
    EXPECT_EQ(none.Messages().at(0), "ui/layouts/empty.json: field 'root': missing: a layout needs a root node");
}

}  // namespace
