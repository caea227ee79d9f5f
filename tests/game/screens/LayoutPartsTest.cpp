// Finding a built layout's parts by name or path, and what a missing one does.
#include "game/screens/LayoutParts.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class Counter : public engine::Behaviour {
public:
    void Hit() { ++hits; }
    int hits = 0;
};

class LayoutPartsTest : public testsupport::EngineFixture {
protected:
    GameObject& Node(const std::string& name, GameObject* parent) {
        return scene().CreateGameObject(name, parent ? &parent->transform() : nullptr,
                                        std::make_unique<engine::RectTransform>());
    }
};

TEST_F(LayoutPartsTest, PartsAreFoundByNameOrPathAndAMissingOneIsNamedOnce) {
    GameObject& root = Node("Card", nullptr);
    GameObject& video = Node("BtnVideo", &Node("Row", &root));
    GameObject& coin = Node("Coin", &video);
    Node("Coin", &root);  // another coin, nearer the root
    coin.AddComponent<engine::Text>();
    video.AddComponent<engine::Button>();
    LayoutParts parts(root, "ui/layouts/card.json");

    EXPECT_EQ(parts.Object("Card"), &root);
    EXPECT_EQ(parts.Object("BtnVideo/Coin"), &coin);  // the path picks the button's own coin
    EXPECT_NE(parts.Rect("BtnVideo"), nullptr);
    EXPECT_NE(parts.Get<engine::Text>("BtnVideo/Coin"), nullptr);

    engine::ScopedLogCapture log;
    EXPECT_EQ(parts.Object("BtnClose"), nullptr);
    EXPECT_EQ(parts.Rect("BtnClose"), nullptr);
    EXPECT_EQ(parts.Get<engine::Text>("BtnVideo"), nullptr);  // there, without a caption
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log->Contains("ui/layouts/card.json: no 'BtnClose' under 'Card'; the screen goes on without it"));
    EXPECT_TRUE(log->Contains("ui/layouts/card.json: 'BtnVideo' under 'Card' lacks the picture, caption, button or "
                              "clip the game uses; the screen goes on without it"));

    // A handler runs while its screen lives; a missing button wires nothing.
    Counter& counter = root.AddComponent<Counter>();
    parts.OnClick("BtnVideo", counter, &Counter::Hit);
    parts.OnClick("BtnClose", counter, &Counter::Hit);
    video.GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(counter.hits, 1);
}

}  // namespace
