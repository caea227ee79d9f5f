#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/input/InputSource.h"

namespace {

using engine::Input;
using engine::PointerEvent;
using engine::TouchPhase;
using Type = PointerEvent::Type;

class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }
    static void Pointer(Type type, int id, glm::vec2 p) { Input::QueuePointer({type, id, p}); }
};

TEST_F(InputTest, MouseIsFingerZeroWithDownHeldAndUpForOneFrameEach) {
    Pointer(Type::Down, 0, {100, 200});
    Input::Update();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::Update();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Pointer(Type::Move, 0, {110, 190});
    Input::Update();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, -10));

    Pointer(Type::Up, 0, {110, 190});
    Input::Update();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);  // an ended touch is still reported in its frame
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Input::Update();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenOverTwoFrames) {
    Pointer(Type::Down, 0, {5, 5});
    Pointer(Type::Up, 0, {5, 5});
    Input::Update();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    Input::Update();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].type, Type::Up);
}

TEST_F(InputTest, SeveralFingersKeepTheirIdsAndOrder) {
    Pointer(Type::Down, 0, {10, 10});
    Pointer(Type::Down, 1, {50, 60});
    Input::Update();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(50, 60));
    ASSERT_EQ(Input::pointerEvents().size(), 2u);

    Pointer(Type::Up, 0, {10, 10});
    Pointer(Type::Move, 1, {55, 60});
    Input::Update();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Input::Update();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 10, 0));  // finger 1 does not move the mouse
}

TEST_F(InputTest, StrayEventsAreIgnoredAndHoverMovesOnlyTheMouse) {
    Pointer(Type::Up, 3, {1, 1});    // release without press
    Pointer(Type::Move, 2, {1, 1});  // move of a finger that is not down
    Input::QueueHover({42, 24});
    Input::Update();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_EQ(Input::mousePosition(), glm::vec3(42, 24, 0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysAndOtherButtonsReportDownHeldAndUp) {
    Input::QueueKey(engine::KeyCode::Space, true);
    Input::QueueMouseButton(1, true);
    Input::Update();
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Input::QueueKey(engine::KeyCode::Space, true);  // a repeat is not a new press
    Input::Update();
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::Space));
    Input::QueueKey(engine::KeyCode::Space, false);
    Input::Update();
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::None));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, SourcesArePolledAtTheStartOfEachUpdate) {
    struct Source : engine::InputSource {
        int polls = 0;
        void Poll() override {
            ++polls;
            Input::QueuePointer({Type::Down, 0, {1, 2}});
        }
    } source;
    Input::AddSource(&source);
    Input::AddSource(&source);  // once only
    Input::Update();
    EXPECT_EQ(source.polls, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::RemoveSource(&source);
    Input::Update();
    EXPECT_EQ(source.polls, 1);
}

}  // namespace
