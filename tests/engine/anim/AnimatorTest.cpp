#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

// Counts the events it receives, with the game time of each.
class EventCounter : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    EventCounter() {
        RegisterAnimationEvent("OnCoinFlyAnimEnd", [this] { times.push_back(engine::Time::time); });
    }
    std::vector<float> times;
};

class AnimatorTest : public testsupport::EngineFixture {
protected:
    AnimatorTest() {
        engine::AnimationSystem::Install(*app);
        root = &scene().CreateGameObject("Coin");
        child = &scene().CreateGameObject("Icon", &root->transform());
        counter = &root->AddComponent<EventCounter>();
        // 0.5 s: the icon grows from 0 to 1 and the event fires at the end.
        clip = std::make_shared<engine::AnimationClip>();
        clip->name = "CoinFly";
        clip->AddCurve("Icon", engine::AnimProperty::Scale, {{0, glm::vec3(0)}, {0.5f, glm::vec3(1)}});
        clip->AddEvent(0.5f, "OnCoinFlyAnimEnd");
    }
    engine::GameObject* root;
    engine::GameObject* child;
    EventCounter* counter;
    std::shared_ptr<engine::AnimationClip> clip;
};

TEST_F(AnimatorTest, StatePosesItsObjectsAndFiresItsEndEventOnceAtTheEnd) {
    auto& animator = root->AddComponent<engine::Animator>();
    animator.AddState("CoinFly", clip);
    animator.Play("CoinFly");
    Seconds(0.25f);
    EXPECT_NEAR(child->transform().localScale().x, 0.5f, 0.02f);
    EXPECT_TRUE(counter->times.empty());
    Seconds(1.0f);
    ASSERT_EQ(counter->times.size(), 1u);  // a clamped clip raises its events once
    EXPECT_NEAR(counter->times[0], 0.5f, 1.0f / 60 + 1e-4f);
    EXPECT_EQ(child->transform().localScale(), glm::vec3(1));
    EXPECT_TRUE(animator.finished());
    animator.Play("CoinFly");  // a new pass raises it again
    Seconds(0.6f);
    EXPECT_EQ(counter->times.size(), 2u);
}

TEST_F(AnimatorTest, LoopingClipFiresOncePerPass) {
    auto looping = std::make_shared<engine::AnimationClip>(*clip);
    looping->loop = true;
    looping->AddEvent(0.0f, "OnCoinFlyAnimEnd");  // at the start of every pass as well
    auto& animator = root->AddComponent<engine::Animator>();
    animator.AddState("Play", looping);
    animator.Play("Play");
    Seconds(1.2f);  // passes start at 0, 0.5, 1.0; ends at 0.5 and 1.0
    EXPECT_EQ(counter->times.size(), 5u);
}

TEST_F(AnimatorTest, DisabledAnimatorNeitherMovesNorFires) {
    auto& animator = root->AddComponent<engine::Animator>();
    animator.AddState("CoinFly", clip);
    animator.Play("CoinFly");
    Seconds(0.1f);
    animator.SetEnabled(false);
    float scale = child->transform().localScale().x;
    Seconds(1.0f);
    EXPECT_EQ(child->transform().localScale().x, scale);
    EXPECT_TRUE(counter->times.empty());
    animator.SetEnabled(true);
    Seconds(1.0f);
    EXPECT_EQ(counter->times.size(), 1u);
}

TEST_F(AnimatorTest, PlayFromTheMiddleAndUnknownStates) {
    auto& animator = root->AddComponent<engine::Animator>();
    animator.AddState("CoinFly", clip, "Idle");
    auto idle = std::make_shared<engine::AnimationClip>();
    idle->AddCurve("Icon", engine::AnimProperty::Active, {{0, glm::vec3(0)}});
    animator.AddState("Idle", idle);
    engine::ScopedLogCapture log;
    animator.Play("Get");
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Warning, "Animator on 'Coin': no state 'Get'"));
    animator.Play("CoinFly", -1, 0.8f);
    Frames(1);
    EXPECT_NEAR(child->transform().localScale().x, 0.8f + 1.0f / 30, 1e-3f);
    Seconds(0.2f);
    EXPECT_EQ(counter->times.size(), 1u);
    EXPECT_EQ(animator.currentState(), "Idle");  // the next state follows the end
    Frames(1);
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTimeIsStopped) {
    auto& animator = root->AddComponent<engine::Animator>();
    animator.AddState("CoinFly", clip);
    animator.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator.Play("CoinFly");
    engine::Time::timeScale = 0.0f;
    Seconds(0.6f);
    engine::Time::timeScale = 1.0f;
    EXPECT_EQ(counter->times.size(), 1u);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReported) {
    clip->AddEvent(0.1f, "OnHightLightEnd");
    auto& animator = root->AddComponent<engine::Animator>();
    animator.AddState("CoinFly", clip);
    animator.Play("CoinFly");
    engine::ScopedLogCapture log;
    Seconds(0.2f);
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Warning, "animation event 'OnHightLightEnd' on 'Coin' has no receiver"));
}

TEST_F(AnimatorTest, SingleClipAnimationSamplesStopsAndRewinds) {
    auto& anim = root->AddComponent<engine::Animation>();
    anim.clip = clip;
    anim.SetNormalizedTime(0.5f);
    anim.Play();
    anim.Sample();
    anim.Stop();
    EXPECT_NEAR(child->transform().localScale().x, 0.5f, 1e-4f);  // posed, then stopped
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(anim.normalizedTime(), 0.0f);
    Seconds(1.0f);
    EXPECT_NEAR(child->transform().localScale().x, 0.5f, 1e-4f);
    anim.Play();
    Seconds(1.0f);
    EXPECT_EQ(counter->times.size(), 1u);
    EXPECT_FALSE(anim.isPlaying());  // a finished clip stops by itself
}

TEST(AnimationClipTest, JsonClipsReportBadFieldsAndKeepTheRest) {
    auto json = nlohmann::json::parse(R"({
        "name": "Open", "length": 0.4,
        "curves": [
            {"path": "Panel", "property": "scale", "interpolation": "smooth", "keys": [[0, 0.8, 0.8, 1], [0.3, 1, 1, 1]]},
            {"path": "Panel", "property": "rotation", "keys": [[0, 0], [0.2, 90]]},
            {"path": "Panel", "property": "wobble", "keys": [[0, 1]]},
            {"path": "", "property": "alpha", "keys": [[0, 0], [0.2, 1, 1]]}
        ],
        "events": [{"time": 0.4, "function": "OnAnimFinished"}]
    })");
    engine::ContentErrors errors;
    auto clip = engine::AnimationClip::FromJson(json, "ui/anim/open.json", errors);
    EXPECT_EQ(clip->curves.size(), 3u);
    EXPECT_FLOAT_EQ(clip->length, 0.4f);
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_EQ(clip->curves[1].Evaluate(0.1f).z, 45.0f);
    EXPECT_NEAR(clip->curves[0].Evaluate(0.15f).x, 0.9f, 1e-5f);  // smooth is symmetric at the middle
    ASSERT_EQ(errors.Count(), 2u);
    EXPECT_NE(errors.Messages()[0].find("ui/anim/open.json: field 'curves[2].property': unknown property 'wobble'"),
              std::string::npos)
        << errors.Messages()[0];
    EXPECT_NE(errors.Messages()[1].find("curves[3].keys[1]"), std::string::npos) << errors.Messages()[1];
}

}  // namespace
