#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ReferenceAreaFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "support/TestLayout.h"

namespace {

class UILayoutTest : public testsupport::EngineFixture {
protected:
    UILayoutTest() {
        engine::UISystem::Install(*app).SetScreenSize({720, 1280});
        engine::AnimationSystem::Install(*app);
    }
};

TEST_F(UILayoutTest, SampleScreenBuildsItsTreeWithComponents) {
    engine::ContentErrors errors;
    int built = 0;
    auto screen = testsupport::TestLayout("sample_screen", errors, [&](engine::GameObject&) { ++built; });
    ASSERT_TRUE(screen.valid());
    EXPECT_TRUE(errors.Empty());
    EXPECT_EQ(screen.name(), "SampleScreen");
    engine::GameObject& root = engine::Instantiate(scene(), screen);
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

// Styles from an imported file and the layout's own: fields merge, children merge by name and a
// child the node adds goes before the style's child it names next; references between nodes resolve.
TEST_F(UILayoutTest, StylesImportsAreasAndPartsBuildWhatTheLayoutMeans) {
    // The imported styles come from a content folder of their own.
    test::TempFolder content;
    std::filesystem::create_directories(content / "ui/layouts");
    std::ofstream(content / "ui/layouts/shared.json") << R"({"styles": {
        "caption": {"text": {"fontSize": 40, "bold": true, "color": "#FFFFFF"}},
        "pill": {"rect": {"sizeDelta": [300, 100]}, "image": {"color": "#00FF00"}, "button": {},
                 "children": [{"name": "Label", "anchor": "stretch", "style": "caption"}]}}})";
    const std::optional<std::filesystem::path> shipped = engine::Resources::AssetsRoot();
    engine::Resources::SetAssetsRoot(content.Path());
    auto json = nlohmann::json::parse(R"({
        "imports": ["ui/layouts/shared"],
        "styles": {"bluePill": {"style": "pill", "image": {"color": "#0000FF"}}},
        "root": {"name": "UI", "canvas": {"scaleMode": "expand", "turnWithWindow": true}, "children": [
            {"name": "Banner", "anchor": "bottom-stretch", "rect": {"sizeDelta": [0, 70]}},
            {"name": "Popup", "anchor": "stretch", "referenceArea": {"referenceSize": [720, 1280], "keepAbove": "Banner"},
             "children": [
                {"name": "Go", "style": "bluePill", "rect": {"anchoredPosition": [0, -200]}, "children": [
                    {"name": "Shine", "anchor": "stretch", "image": {}},
                    {"name": "Label", "text": {"text": "GO", "fontSize": 50}},
                    {"name": "Icon", "image": {}}]}]}
        ]}
    })");
    engine::ContentErrors errors;
    auto made = engine::UILayout::FromJson(json, "ui/layouts/styled.json", errors);
    auto part = engine::UILayout::FromJson(json, "ui/layouts/styled.json", errors, {}, "Go");
    if (shipped)
        engine::Resources::SetAssetsRoot(*shipped);
    else
        engine::Resources::ResetAssetsRoot();
    ASSERT_TRUE(made.valid());
    EXPECT_TRUE(errors.Empty()) << (errors.Empty() ? "" : errors.Messages()[0]);
    engine::GameObject& root = engine::Instantiate(scene(), made);
    auto* canvas = root.GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->scaleMode, engine::Canvas::ScaleMode::Expand);
    EXPECT_TRUE(canvas->turnWithWindow);

    auto* go = root.transform().Find("Popup/Go");
    ASSERT_TRUE(go);
    auto& rect = dynamic_cast<engine::RectTransform&>(*go);
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(300, 100));  // from the imported style
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, -200));  // the node's own
    auto* face = go->gameObject().GetComponent<engine::Image>();
    ASSERT_TRUE(face);
    EXPECT_EQ(face->color, glm::vec4(0, 0, 1, 1));  // the layout's style over the imported one
    EXPECT_TRUE(go->gameObject().GetComponent<engine::Button>());
    ASSERT_EQ(go->childCount(), 3);
    EXPECT_EQ(go->GetChild(0)->gameObject().name, "Shine");  // before the style's Label, as listed
    EXPECT_EQ(go->GetChild(1)->gameObject().name, "Label");
    EXPECT_EQ(go->GetChild(2)->gameObject().name, "Icon");
    auto* label = go->GetChild(1)->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "GO");
    EXPECT_EQ(label->fontSize, 50);
    EXPECT_EQ(label->fontStyle, engine::FontStyle::Bold);  // the style's style
    auto* area = root.transform().Find("Popup")->gameObject().GetComponent<engine::ReferenceAreaFitter>();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->keepAbove.Get(), root.transform().Find("Banner"));

    // A part of the layout alone, styled as in the whole.
    ASSERT_TRUE(part.valid());
    engine::GameObject& alone = engine::Instantiate(scene(), part);
    EXPECT_EQ(alone.name, "Go");
    EXPECT_EQ(alone.transform().childCount(), 3);
}

TEST_F(UILayoutTest, BadStylesImportsAndReferencesAreNamedAndTheRestIsBuilt) {
    auto json = nlohmann::json::parse(R"({
        "imports": ["ui/layouts/nothing_here"],
        "styles": {"loop": {"style": "loop"}, "red": {"image": {"color": "#FF0000"}}},
        "root": {"name": "UI", "children": [
            {"name": "A", "style": ["red", "blue"]},
            {"name": "B", "style": "loop"},
            {"name": "C", "style": 3},
            {"name": "D", "referenceArea": {"keepAbove": "Nobody"}}]}
    })");
    engine::ContentErrors errors;
    auto made = engine::UILayout::FromJson(json, "ui/layouts/bad.json", errors);
    ASSERT_TRUE(made.valid());
    const std::vector<std::string> expected = {
        "ui/layouts/bad.json: field 'imports[0]': no layout 'ui/layouts/nothing_here'",
        "ui/layouts/bad.json: field 'UI/A.style': no style 'blue'",
        "ui/layouts/bad.json: field 'UI/B.style': styles built on one another more than 8 deep",
        "ui/layouts/bad.json: field 'UI/C.style': expected a style name or a list of style names",
        "ui/layouts/bad.json: field 'UI/D.referenceArea.keepAbove': no node 'Nobody' in the layout",
    };
    ASSERT_EQ(errors.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(errors.Messages()[i].rfind(expected[i], 0), 0u) << errors.Messages()[i];
    engine::GameObject& root = engine::Instantiate(scene(), made);
    EXPECT_EQ(root.transform().Find("A")->gameObject().GetComponent<engine::Image>()->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(root.transform().Find("D")->gameObject().GetComponent<engine::ReferenceAreaFitter>());

    engine::ContentErrors missing;
    EXPECT_FALSE(engine::UILayout::FromJson(json, "ui/layouts/bad.json", missing, {}, "Z").valid());
    EXPECT_EQ(missing.Messages().back(), "ui/layouts/bad.json: field 'root': no node 'Z'");
}

}  // namespace
