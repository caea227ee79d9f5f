#include "game/foundation/AutoDesactive.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/foundation/AnimationEvent.h"
#include "support/EngineFixture.h"

namespace {

class AutoDesactiveTest : public testsupport::EngineFixture {
protected:
    AutoDesactiveTest() {
        engine::AnimationSystem::Install(*app);
        go = &scene().CreateGameObject("Toast");
        self = &go->AddComponent<AutoDesactive>();
        ref = go;
    }
    // An animator on the object whose 0.2 s clip ends with `function`.
    void PlayClipEndingWith(const std::string& function) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->AddEvent(0.2f, function);
        auto& animator = go->AddComponent<engine::Animator>();
        animator.AddState("Play", clip);
        animator.Play("Play");
    }
    engine::GameObject* go;
    AutoDesactive* self;
    engine::Ref<engine::GameObject> ref;
};

TEST_F(AutoDesactiveTest, InitDestroysAfterTheDelayInGameOrRealTime) {
    self->Delay = 0.5f;
    self->Init();
    Seconds(0.4f);
    EXPECT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref);

    auto& other = scene().CreateGameObject("Other");
    engine::Ref<engine::GameObject> otherRef(other);
    auto& real = other.AddComponent<AutoDesactive>();
    real.IgnoreTimeScale = true;
    engine::Time::timeScale = 0.0f;
    real.Init();
    Seconds(1.1f);
    engine::Time::timeScale = 1.0f;
    EXPECT_FALSE(otherRef);
}

TEST_F(AutoDesactiveTest, AnimationEndDestroysOnlyWhenAskedTo) {
    PlayClipEndingWith("OnAnimationPlayFinished");
    Seconds(0.5f);
    EXPECT_TRUE(ref);
    self->DismissByAnimEvent = true;
    go->GetComponent<engine::Animator>()->Play("Play");
    Seconds(0.5f);
    EXPECT_FALSE(ref);
}

TEST_F(AutoDesactiveTest, HidingDestroysWhenDismissWhenInvisible) {
    self->Desactive();
    Frames(1);
    EXPECT_TRUE(ref);  // hidden but kept
    go->SetActive(true);
    self->DismissWhenInvisible = true;
    go->SetActive(false);
    Frames(1);
    EXPECT_FALSE(ref);
}

// Every subscriber hears the end; a later one does not replace an earlier one.
TEST_F(AutoDesactiveTest, AnimationEventRelaysTheEndOfAClipToEverySubscriber) {
    int first = 0, second = 0;
    auto& relay = go->AddComponent<AnimationEvent>();
    relay.onAnimFinished.Add([&] { ++first; });
    relay.onAnimFinished.Add([&] { ++second; });
    PlayClipEndingWith("OnAnimFinished");
    Seconds(0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    app.reset();  // the subscriber's counter dies with this test
}

}  // namespace
