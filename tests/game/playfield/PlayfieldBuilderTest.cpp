#include "game/playfield/PlayfieldBuilder.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Transform.h"
#include "game/playfield/BallController.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/BoardDefinition.h"
#include "game/playfield/HomeCompartmentController.h"
#include "game/playfield/MagTubeController.h"
#include "tests/game/playfield/PlayfieldTestFixture.h"

namespace {

class PlayfieldBuilderTest : public PlayfieldTestFixture {
protected:
    // Moves the tube in a straight line over `frames` frames, as a drag would.
    void GlideTube(const glm::vec3& to, int frames) {
        engine::Transform& tube = gm->magTube->transform();
        const glm::vec3 from = tube.position();
        for (int f = 1; f <= frames; ++f) {
            const glm::vec3 p = glm::mix(from, to, static_cast<float>(f) / static_cast<float>(frames));
            tube.SetPosition(glm::vec3(p.x, from.y, p.z));
            Frames(1);
        }
    }
    glm::vec3 AreaCenter(int home) const { return gm->board->homeCompartments[static_cast<std::size_t>(home)]->transform().position(); }
};

// Boards are built when first asked for, once each, inactive with their own
// inactive surface; an index without a board gives null.
TEST_F(PlayfieldBuilderTest, BuildsAWakeManagerAndEachBoardWhenFirstAskedFor) {
    content.boards.push_back(nullptr);  // a board that did not load keeps its slot
    Build();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(GameManager::Instance.Get(), gm);
    ASSERT_EQ(gm->boards.size(), content.boards.size());
    for (const auto& board : gm->boards) EXPECT_FALSE(board) << "no board is built before it is needed";
    for (std::size_t i = 0; i + 1 < content.boards.size(); ++i) {
        BoardController* board = gm->Board(static_cast<int>(i));
        ASSERT_NE(board, nullptr) << "board " << i;
        EXPECT_EQ(gm->Board(static_cast<int>(i)), board) << "built once";
        EXPECT_EQ(board->gameObject().name, content.boards[i]->name);
        EXPECT_FALSE(board->gameObject().activeSelf());
        ASSERT_TRUE(board->surface);
        EXPECT_FALSE(board->surface->activeSelf());
        ASSERT_EQ(board->homeCompartments.size(), content.boards[i]->homeCompartments.size());
        for (const auto& home : board->homeCompartments) {
            ASSERT_TRUE(home);
            EXPECT_FALSE(home->dropPoints.empty());
            EXPECT_TRUE(home->TextCount);
        }
    }
    for (int index : {-1, static_cast<int>(content.boards.size()) - 1, static_cast<int>(content.boards.size())})
        EXPECT_EQ(gm->Board(index), nullptr) << "index " << index;
    EXPECT_EQ(gm->ballTemplates.size(), content.ballTemplates.size());
    EXPECT_EQ(gm->skinObjectTemplates.size(), content.skinObjects.size());
    EXPECT_EQ(gm->MagTubeStartPos(), content.tuning.magTubeStartPosition);
    EXPECT_TRUE(gm->transparentDividerMaterial);
}

// Each board has the ground its own data describes; a level plays on the
// surface of its board, coloured as the level says, and no other is active.
TEST_F(PlayfieldBuilderTest, ALevelPlaysOnItsOwnBoardsSurface) {
    ASSERT_GE(content.boards.size(), 2u);
    auto second = std::make_shared<BoardDefinition>(*content.boards[1]);
    second->surface.center = glm::vec3(1.0f, -2.0f, 0.5f);
    second->surface.size = glm::vec3(30.0f, 0.4f, 40.0f);
    content.boards[1] = second;
    Build();
    LevelDefinition level = ShippedLevel(1);
    level.boardIndex = 1;
    level.colorsInLevel.resize(second->homeCompartments.size(), BallColor::Blue);
    for (std::size_t i = 0; i < level.colorsInLevel.size(); ++i) level.colorsInLevel[i] = static_cast<BallColor>(i);
    level.surfaceColor = glm::vec4(0.2f, 0.4f, 0.6f, 1.0f);
    UseLevel(level);
    gm->LoadLevel();

    engine::GameObject* surface = gm->boards[1]->surface.Get();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(gm->Surface.Get(), surface);
    EXPECT_TRUE(surface->activeInHierarchy());
    EXPECT_FALSE(gm->boards[0]) << "only the loaded level's board is built";
    EXPECT_FALSE(gm->Board(0)->surface->activeInHierarchy());
    EXPECT_EQ(surface->transform().position(), second->surface.center);
    EXPECT_EQ(surface->GetComponent<engine::BoxCollider>()->size(), second->surface.size);
    EXPECT_EQ(surface->GetComponent<engine::MeshRenderer>()->sharedMaterial->color, level.surfaceColor);
}

TEST_F(PlayfieldBuilderTest, BallTemplateHasBodyControllerAndColliderOnFirstChild) {
    Build();
    const BallTemplate* sphere = gm->GetBallTemplate(BallShape::Sphere);
    ASSERT_NE(sphere, nullptr);
    engine::GameObject& go = engine::Instantiate(scene(), sphere->objectTemplate, nullptr);
    BallController* ball = go.GetComponent<BallController>();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->body);
    EXPECT_TRUE(ball->mesh);
    EXPECT_TRUE(ball->mesh->castShadows);
    ASSERT_TRUE(ball->collider);
    EXPECT_EQ(ball->collider->gameObject().parentObject(), &go);
    EXPECT_EQ(go.childObject(0), &ball->collider->gameObject());
    EXPECT_EQ(ball->collider->material(), content.GetBallTemplate(BallShape::Sphere)->collider.material);
    EXPECT_GT(ball->collider->material().rollingFriction, 0.0f);  // spheres must not roll on for ever
    EXPECT_EQ(go.layer, content.tuning.Layer("Ball"));
}

// A real level, real physics: balls of the tube's kind are picked up in the
// other compartment, carried over their own, released and counted there.
TEST_F(PlayfieldBuilderTest, BallsOfTheTubesKindAreCarriedHomeAndCounted) {
    Build();
    gm->LoadLevel();
    Seconds(3.0f);
    ASSERT_TRUE(gm->CanMoveMagTube());
    const BallColor kind = gm->ballColorsInLevel[0];
    ASSERT_EQ(gm->magTube->ballColor, kind);
    HomeCompartmentController& own = *gm->board->homeCompartments[0];
    const int countedBefore = static_cast<int>(own.ballList.balls.size());
    ASSERT_LT(countedBefore, own.ballsHomeCount) << "the random drop left every ball of kind 0 at home";

    gm->magTube->OnPointerDown();
    ASSERT_FALSE(gm->magTube->MagTubeIsOff);
    // Over each ball of the kind lying away from home, as a player would.
    std::vector<engine::Ref<BallController>> strays;
    for (const auto& ball : gm->balls)
        if (ball->ballColor == kind && !ball->isHome) strays.push_back(ball);
    for (const auto& ball : strays) {
        if (ball->captured) continue;
        GlideTube(ball->transform().position(), 20);
        Frames(10);
    }
    const auto captured = gm->magTube->capturedBalls;
    ASSERT_EQ(captured.size(), strays.size());
    for (const auto& ball : captured) {
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->ballColor, kind);
        EXPECT_TRUE(ball->captured);
    }

    GlideTube(AreaCenter(0), 60);
    Seconds(0.5f);
    gm->magTube->OnPointerUp();
    EXPECT_TRUE(gm->magTube->capturedBalls.empty());
    Seconds(2.0f);
    int countedReleased = 0;
    for (const auto& ball : captured) {
        if (!ball) continue;
        if (ball->isHome && ball->capturedByHome == &own) ++countedReleased;
    }
    // A released ball may land on a wall's edge and roll off; nearly all count.
    EXPECT_GE(countedReleased, static_cast<int>(captured.size()) - 1);
    EXPECT_EQ(static_cast<int>(own.ballList.balls.size()), countedBefore + countedReleased);
}

// Flat balls dropped as the tube releases them (from its height, at the
// release gravity) onto a compartment, in a heap, stay in it and are counted:
// neither through the tray nor bounced over the walls. (The bottom of a heap
// may sink a little into the floor under the release gravity; the
// compartment's volume reaches down to count those.)
TEST_F(PlayfieldBuilderTest, FlatBallsReleasedFastOntoACompartmentStayInIt) {
    Build();
    for (int shapeLevel : {6, 9, 11}) {  // coin, donut, ring
        UseLevel(ShippedLevel(shapeLevel));
        gm->LoadLevel();
        Seconds(3.0f);
        HomeCompartmentController& home = *gm->board->homeCompartments[0];
        const glm::vec3 centre = AreaCenter(0);
        std::vector<engine::Ref<BallController>> dropped;
        for (std::size_t i = 0; i < 24 && i < gm->balls.size(); ++i) {
            BallController& ball = *gm->balls[i];
            // Three layers of a 3 x 3 grid, as the tube holds them: apart, 0.55 between centres.
            const float dx = 0.55f * (static_cast<float>(i % 3) - 1.0f);
            const float dz = 0.55f * (static_cast<float>(i / 3 % 3) - 1.0f);
            ball.transform().SetPosition(centre + glm::vec3(dx, 2.2f + 0.25f * static_cast<float>(i / 9), dz));
            ball.body->SetVelocity(glm::vec3(0.0f));
            ball.SetDefaultGravity();
            ball.gravityScale = -70.0f;
            dropped.emplace_back(&ball);
        }
        Seconds(3.0f);
        int counted = 0;
        for (const auto& ball : dropped) {
            ASSERT_TRUE(ball);
            EXPECT_GT(ball->transform().position().y, -0.25f) << "level " << shapeLevel << ": " << ball->gameObject().name;
            if (ball->capturedByHome == &home) ++counted;
        }
        // One may glance off the heap over a low divider.
        EXPECT_GE(counted, static_cast<int>(dropped.size()) - 1) << "level " << shapeLevel;
    }
}

}  // namespace

namespace {

// A released ball that comes down on the wall between two compartments, a
// little to one side of its middle, ends in the compartment on that side:
// it neither stays on the top nor is thrown over into the other one.
TEST_F(PlayfieldBuilderTest, ABallReleasedOntoADividerTopEndsOnItsOwnSide) {
    Build();
    UseLevel(ShippedLevel(1));
    gm->LoadLevel();
    Seconds(3.0f);
    const BoardDefinition& board = *content.boards.at(static_cast<std::size_t>(ShippedLevel(1).boardIndex));
    // The wall running along z nearest the board's middle: the one between the two compartments.
    const DividerDefinition* inner = nullptr;
    for (const DividerDefinition& d : board.dividers)
        if (d.box.size.z > d.box.size.x && (!inner || std::abs(d.box.center.x) < std::abs(inner->box.center.x)))
            inner = &d;
    ASSERT_NE(inner, nullptr);
    const float top = inner->box.Max().y;
    const auto& homes = gm->board->homeCompartments;
    ASSERT_EQ(homes.size(), 2u);
    for (const float offset : {-0.06f, -0.03f, 0.03f, 0.06f}) {
        for (const float along : {-2.0f, 0.0f, 2.0f}) {
            SCOPED_TRACE("offset " + std::to_string(offset) + " along " + std::to_string(along));
            BallController& ball = *gm->balls.front();
            ball.transform().SetPosition(glm::vec3(inner->box.center.x + offset, top + 2.0f, inner->box.center.z + along));
            ball.body->SetVelocity(glm::vec3(0.0f));
            ball.SetDefaultGravity();
            ball.gravityScale = -70.0f;
            Seconds(1.5f);
            const float side = ball.transform().position().x - inner->box.center.x;
            EXPECT_LT(ball.transform().position().y, top) << "left lying on the top";
            EXPECT_GT(side * offset, 0.0f) << "thrown to the other side: x " << ball.transform().position().x;
            const HomeCompartmentController* expected =
                (homes[0]->transform().position().x - inner->box.center.x) * offset > 0.0f ? homes[0].Get() : homes[1].Get();
            EXPECT_EQ(ball.capturedByHome.Get(), expected);
        }
    }
}

}  // namespace
