#include "game/foundation/EngineExtension.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class EngineExtensionTest : public testsupport::EngineFixture {
protected:
    engine::GameObject& Ui(const std::string& name, engine::Transform* parent = nullptr) {
        return scene().CreateGameObject(name, parent, std::make_unique<engine::RectTransform>());
    }
};

TEST_F(EngineExtensionTest, InteractableColorSpreadsTheButtonsAlphaToImagesElseTexts) {
    auto& button = Ui("Skip");
    button.AddComponent<engine::Image>().color = {1, 1, 1, 0.4f};
    auto& b = button.AddComponent<engine::Button>();
    auto& icon = Ui("Icon", &button.transform()).AddComponent<engine::Image>();
    auto& label = Ui("Label", &button.transform()).AddComponent<engine::Text>();
    auto& both = Ui("Both", &label.transform());
    auto& bothImage = both.AddComponent<engine::Image>();
    auto& bothText = both.AddComponent<engine::Text>();
    EngineExtension::SetInteractableColor(b);
    EXPECT_EQ(icon.color.a, 0.4f);
    EXPECT_EQ(label.color.a, 0.4f);
    EXPECT_EQ(bothImage.color.a, 0.4f);
    EXPECT_EQ(bothText.color.a, 1.0f);  // an image takes it, so the text keeps its own

    auto& bare = Ui("Bare");
    auto& bareButton = bare.AddComponent<engine::Button>();
    auto& bareText = Ui("T", &bare.transform()).AddComponent<engine::Text>();
    bareText.color.a = 0.9f;
    EngineExtension::SetInteractableColor(bareButton);  // no image: nothing
    EXPECT_EQ(bareText.color.a, 0.9f);
    EXPECT_EQ(EngineExtension::SetAlpha({0.1f, 0.2f, 0.3f, 1}, 0.5f), glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST_F(EngineExtensionTest, CoinCounterAnimationPosesAndRestarts) {
    engine::AnimationSystem::Install(*app);
    auto& coin = scene().CreateGameObject("Icon");
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "coin_icon";
    clip->AddCurve("", engine::AnimProperty::Scale, {{0, glm::vec3(1)}, {1, glm::vec3(2)}});
    auto& anim = coin.AddComponent<engine::Animation>();
    anim.clip = clip;

    EngineExtension::MoveToNormalizedTime(anim, 0.5f);
    EXPECT_NEAR(coin.transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_FALSE(anim.isPlaying());
    Seconds(0.5f);
    EXPECT_NEAR(coin.transform().localScale().x, 1.5f, 1e-4f);

    EngineExtension::PlayFromStart(anim);
    EXPECT_TRUE(anim.isPlaying());
    Seconds(0.25f);
    EXPECT_NEAR(coin.transform().localScale().x, 1.25f, 0.02f);
}

}  // namespace
