#include "game/playfield/ItemMove.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

class ItemMoveTest : public testsupport::EngineFixture {
protected:
    // An item between a point at x = -2 (height 5) and one at x = 2 (height -3, z = 1).
    ItemMove& Place(glm::vec3 at) {
        auto& a = scene().CreateGameObject("Start");
        a.transform().SetPosition({-2, 5, 0});
        auto& b = scene().CreateGameObject("End");
        b.transform().SetPosition({2, -3, 1});
        item = &scene().CreateGameObject("Cloud");
        item->transform().SetPosition(at);
        auto& move = item->AddComponent<ItemMove>();
        move.StartPoint = a.transform();
        move.EndPoint = b.transform();
        return move;
    }
    glm::vec3 Position() const { return item->transform().position(); }

    engine::GameObject* item = nullptr;
};

TEST_F(ItemMoveTest, StartsOnTheSegmentAtItsOwnHeightAndMovesAtSpeed) {
    auto& move = Place({1, 1, 7});
    Frames(1);  // Start, then one step of 1/60 unit
    EXPECT_FLOAT_EQ(move.StartPoint->position().y, 1.0f);
    EXPECT_FLOAT_EQ(move.EndPoint->position().y, 1.0f);
    // Three quarters of the way from x = -2 to x = 2, one step further towards EndPoint.
    glm::vec3 startAt(1.0f, 1.0f, 0.75f);
    glm::vec3 dir = glm::normalize(glm::vec3(2, 1, 1) - startAt);
    glm::vec3 expected = startAt + dir / 60.0f;
    EXPECT_NEAR(Position().x, expected.x, 1e-5f);
    EXPECT_NEAR(Position().y, 1.0f, 1e-6f);
    EXPECT_NEAR(Position().z, expected.z, 1e-5f);
    EXPECT_TRUE(move.Forward);
}

TEST_F(ItemMoveTest, BeyondEndPointStartsThereAndTurnsRoundAtOnce) {
    auto& move = Place({5, 2, 0});
    Frames(1);
    EXPECT_NEAR(Position().x, 2.0f, 1e-6f);
    EXPECT_NEAR(Position().y, 2.0f, 1e-6f);
    EXPECT_NEAR(Position().z, 1.0f, 1e-6f);
    EXPECT_FALSE(move.Forward);
    Frames(60);  // one unit back towards StartPoint
    EXPECT_NEAR(glm::length(Position() - glm::vec3(2, 2, 1)), 1.0f, 1e-3f);
}

TEST_F(ItemMoveTest, GoesBackAndForthAndStopsWhenToldTo) {
    auto& move = Place({-2, 0, 0});
    move.Speed = 3.0f;
    const float length = glm::length(glm::vec3(4, 0, 1));
    Seconds(length / 3.0f + 0.1f);  // past EndPoint's arrival
    EXPECT_FALSE(move.Forward);
    Seconds(length / 3.0f);  // back at StartPoint
    EXPECT_TRUE(move.Forward);
    EXPECT_LT(glm::length(Position() - glm::vec3(-2, 0, 0)), 0.35f);
    move.Move = false;
    glm::vec3 held = Position();
    Frames(10);
    EXPECT_EQ(Position(), held);
}

TEST_F(ItemMoveTest, MissingPointsAreReportedAndTheItemStays) {
    engine::ScopedLogCapture log;
    auto& go = scene().CreateGameObject("Boat");
    go.transform().SetPosition({1, 2, 3});
    go.AddComponent<ItemMove>();
    Frames(5);
    EXPECT_EQ(go.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Error,
                                   "ItemMove on 'Boat': StartPoint and EndPoint must both be set; the item stays put"));
}

}  // namespace
