#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenValues.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

class TransformTweensTest : public TweenFixture {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene().CreateGameObject(name, parent).transform();
    }
};

// The heading (degrees about +Y) a rotation gives the +Z axis.
float yaw(const glm::quat& q) {
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::length(a - b) <= eps; }

}  // namespace

TEST_F(TransformTweensTest, MovesInWorldAndLocalSpaceAndAlongOneAxis) {
    Transform& parent = Make("parent");
    parent.SetPosition(glm::vec3(10, 0, 0));
    Transform& child = Make("child", &parent);
    Transform& other = Make("other");
    other.SetPosition(glm::vec3(1, 2, 3));

    DOMove(child, glm::vec3(0, 4, 0), 1.0f).SetEase(Ease::Linear);
    DOMoveY(other, 6.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_TRUE(near(child.position(), glm::vec3(5, 2, 0), 1e-2f));
    EXPECT_TRUE(near(other.position(), glm::vec3(1, 4, 3), 1e-2f));
    Seconds(0.6f);
    EXPECT_TRUE(near(child.position(), glm::vec3(0, 4, 0), 1e-5f));
    EXPECT_TRUE(near(child.localPosition(), glm::vec3(-10, 4, 0), 1e-5f));
    EXPECT_EQ(other.position(), glm::vec3(1, 6, 3));

    DOLocalMove(child, glm::vec3(1, 1, 1), 0.5f);
    DOScale(child, 2.0f, 0.5f);
    Seconds(0.6f);
    EXPECT_EQ(child.localPosition(), glm::vec3(1, 1, 1));
    EXPECT_EQ(child.localScale(), glm::vec3(2));
}

TEST_F(TransformTweensTest, TubeDescentEndsOnTheTargetAfterKill) {
    Transform& tube = Make("tube");
    glm::vec3 target(2, 1, -3);
    tube.SetPosition(target + glm::vec3(0, 10, 0));
    DOMove(tube, target, 0.3f).SetEase(Ease::Linear);
    Seconds(0.15f);
    EXPECT_NEAR(tube.position().y, 6.0f, 0.1f);
    Seconds(0.15f);
    int running = Tweens::IsTweening(tube) ? 1 : 0;  // 0.3 s of frames may end just short of 0.3
    EXPECT_EQ(Tweens::KillTweensOf(tube), running);
    tube.SetPosition(target);
    Frames(2);
    EXPECT_EQ(tube.position(), target);
}

TEST_F(TransformTweensTest, RotateModes) {
    struct Case {
        RotateMode mode;
        float startYaw;
        float endYaw;
        float expectedMidYaw;
    };
    const Case cases[] = {
        {RotateMode::Fast, 0.0f, 270.0f, -45.0f},           // the short way: -90 in all
        {RotateMode::FastBeyond360, 0.0f, 270.0f, 135.0f},  // every degree of the way
        {RotateMode::LocalAxisAdd, 30.0f, 90.0f, 75.0f},    // adds 90 to the start
    };
    for (const Case& c : cases) {
        Transform& t = Make("r");
        t.SetLocalEulerAngles(glm::vec3(0, c.startYaw, 0));
        DOLocalRotate(t, glm::vec3(0, c.endYaw, 0), 1.0f, c.mode).SetEase(Ease::Linear);
        Seconds(0.5f);
        EXPECT_NEAR(yaw(t.localRotation()), c.expectedMidYaw, 0.1f) << static_cast<int>(c.mode);
        Seconds(0.6f);
        float endYaw = c.mode == RotateMode::LocalAxisAdd ? c.startYaw + c.endYaw : c.endYaw;
        EXPECT_NEAR(glm::abs(glm::dot(t.localRotation(), QuaternionFromEuler(glm::vec3(0, endYaw, 0)))), 1.0f, 1e-5f)
            << static_cast<int>(c.mode);
    }
}

TEST_F(TransformTweensTest, IncrementalSpinTurnsSteadilyForever) {
    Transform& emblem = Make("emblem");
    DOLocalRotate(emblem, glm::vec3(0, 60, 0), 1.0f).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
    Seconds(2.5f);
    EXPECT_NEAR(yaw(emblem.localRotation()), 150.0f, 0.1f);
    Seconds(1.0f);
    EXPECT_NEAR(yaw(emblem.localRotation()), -150.0f, 0.1f);  // 210 degrees
    EXPECT_TRUE(Tweens::IsTweening(emblem));
}

TEST_F(TransformTweensTest, PunchScaleSwingsAndEndsExactlyWhereItStarted) {
    Transform& emblem = Make("emblem");
    emblem.SetLocalScale(glm::vec3(6));
    DOPunchScale(emblem, glm::vec3(0, 3, 0), 0.3f, 10, 1.0f);
    float highest = 6.0f, lowest = 6.0f;
    for (int i = 0; i < 17; ++i) {
        Frames(1);
        highest = std::max(highest, emblem.localScale().y);
        lowest = std::min(lowest, emblem.localScale().y);
        EXPECT_EQ(emblem.localScale().x, 6.0f);
    }
    EXPECT_GT(highest, 7.5f);
    EXPECT_LT(lowest, 5.0f);  // elasticity 1 swings past the start
    Frames(2);
    EXPECT_EQ(emblem.localScale(), glm::vec3(6));
    EXPECT_FALSE(Tweens::IsTweening(emblem));

    // Cut short by Complete, it also lands on the start.
    DOPunchPosition(emblem, glm::vec3(1, 0, 0), 1.0f, 5, 0.0f);
    Seconds(0.5f);
    EXPECT_NE(emblem.localPosition(), glm::vec3(0));
    EXPECT_GE(emblem.localPosition().x, 0.0f);  // elasticity 0 never crosses back
    Tweens::CompleteTweensOf(emblem);
    EXPECT_EQ(emblem.localPosition(), glm::vec3(0));
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthEndsOnTheStartAndRepeatsExactly) {
    auto run = [this](const char* name) {
        Transform& camera = Make(name);
        camera.SetLocalPosition(glm::vec3(0, 5, -10));
        DOShakePosition(camera, 0.5f, glm::vec3(0.4f, 0.2f, 0.0f));
        std::vector<glm::vec3> path;
        for (int i = 0; i < 35; ++i) {
            Frames(1);
            path.push_back(camera.localPosition());
        }
        return path;
    };
    std::vector<glm::vec3> first = run("camera");
    bool moved = false;
    for (const glm::vec3& p : first) {
        glm::vec3 d = p - glm::vec3(0, 5, -10);
        EXPECT_LE(std::abs(d.x), 0.4f + 1e-5f);
        EXPECT_LE(std::abs(d.y), 0.2f + 1e-5f);
        EXPECT_EQ(d.z, 0.0f);
        moved = moved || glm::length(d) > 0.05f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(first.back(), glm::vec3(0, 5, -10));

    // A fresh application making the same calls gets the same path.
    app.reset();
    app = std::make_unique<Application>(std::make_unique<VirtualClock>(LocalDateTime::FromParts(2026, 1, 1, 0, 0)));
    TweenManager::Install(*app);
    EXPECT_EQ(run("camera"), first);
}

TEST_F(TransformTweensTest, ShakeAndPunchHelpersAreZeroAtBothEnds) {
    for (float t : {0.0f, 1.0f}) {
        EXPECT_EQ(TweenValues::PunchOffset(glm::vec3(1), t, 3.0f, 1.0f), glm::vec3(0));
        EXPECT_EQ(TweenValues::ShakeOffset(glm::vec3(1), t, 5.0f, 90.0f, false, 7u), glm::vec3(0));
    }
}

TEST_F(TransformTweensTest, DORotateTurnsTheWorldOrientationUnderARotatedParent) {
    Transform& parent = Make("parent");
    parent.SetLocalEulerAngles(glm::vec3(0, 90, 0));
    Transform& child = Make("child", &parent);
    DORotate(child, glm::vec3(0, 180, 0), 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(yaw(child.rotation()), 135.0f, 0.1f);
    Seconds(0.6f);
    EXPECT_NEAR(glm::abs(glm::dot(child.rotation(), QuaternionFromEuler(glm::vec3(0, 180, 0)))), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::abs(glm::dot(child.localRotation(), QuaternionFromEuler(glm::vec3(0, 90, 0)))), 1.0f, 1e-5f);
}
