#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

class SequenceTest : public TweenFixture {
protected:
    Tween Linear(float& v, float end, float duration) {
        return Tweens::To(nullptr, [&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    // Records the event's name in `events` when called.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.push_back(name); };
    }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(SequenceTest, ItemsPlayInTimeOrderWithIntervalsAndCallbacks) {
    float a = 0, b = 0;
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Linear(a, 1.0f, 0.5f).OnComplete(Mark("a done")))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("after interval"))
        .Append(Linear(a, 3.0f, 0.5f).OnStart(Mark("second start")))
        .Join(Linear(b, 2.0f, 0.25f))
        .InsertCallback(0.1f, Mark("at 0.1"))
        .OnComplete(Mark("sequence done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

    Seconds(0.25f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0.1"}));
    Seconds(0.45f);  // 0.7: in the interval
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0.1", "a done"}));
    Seconds(0.3f);  // 1.0: the second tween runs from where the first ended, the joined one with it
    EXPECT_NEAR(a, 2.0f, 1e-2f);
    EXPECT_NEAR(b, 2.0f, 1e-3f);
    Seconds(0.3f);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0.1", "a done", "after interval", "second start", "sequence done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreOwnedByTheSequence) {
    ScopedLogCapture log;
    float a = 0;
    Tween inner = Linear(a, 1.0f, 1.0f);
    Sequence seq = Tweens::CreateSequence();
    seq.AppendInterval(0.5f).Append(inner);
    Seconds(0.25f);
    EXPECT_EQ(a, 0.0f);  // not updated on its own
    inner.Kill();
    inner.Complete();
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
    Seconds(0.75f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // only the sequence counts

    seq.Kill();
    EXPECT_FALSE(inner.IsActive());
    Seconds(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, CompleteEndsEveryItemAndRunsPlacedCallbacksOnlyWhenAsked) {
    float a = 0, b = 0;
    Sequence quiet = Tweens::CreateSequence();
    quiet.Append(Linear(a, 1.0f, 1.0f).OnComplete(Mark("a done")))
        .AppendCallback(Mark("placed"))
        .Append(Linear(a, 5.0f, 1.0f))
        .OnComplete(Mark("sequence done"));
    Seconds(0.5f);
    quiet.Complete();
    quiet.Complete();
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a done", "sequence done"}));

    events.clear();
    Sequence loud = Tweens::CreateSequence();
    loud.Append(Linear(b, 1.0f, 1.0f)).AppendCallback(Mark("placed")).Append(Linear(b, 2.0f, 1.0f));
    loud.Complete(true);  // before it ever ran
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"placed"}));
}

TEST_F(SequenceTest, RestartLoopsRewindTheItemsAndRunTheCallbacksEachLoop) {
    float a = 0;
    Sequence seq = Tweens::CreateSequence();
    seq.AppendCallback(Mark("begin"))
        .Append(Linear(a, 1.0f, 0.5f))
        .Append(Linear(a, 2.0f, 0.5f))
        .AppendCallback(Mark("end"))
        .SetLoops(2);
    Seconds(0.75f);
    EXPECT_NEAR(a, 1.5f, 1e-3f);
    Seconds(0.5f);  // 1.25: a quarter into the second loop
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    Seconds(1.0f);
    EXPECT_EQ(a, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "begin", "end"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    float a = 0;
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Linear(a, 1.0f, 0.5f)).Append(Linear(a, 3.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Seconds(1.25f);  // a quarter back: in the second tween
    EXPECT_NEAR(a, 2.0f, 1e-2f);
    Seconds(0.5f);  // 1.75: in the first tween, going back
    EXPECT_NEAR(a, 0.5f, 1e-2f);
    Seconds(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, InsertPrependAndTheSequenceEase) {
    float a = 0, b = 0;
    Sequence seq = Tweens::CreateSequence();
    seq.Insert(0.5f, Linear(a, 1.0f, 0.5f)).Prepend(Linear(b, 1.0f, 0.5f)).SetEase(Ease::InQuad);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Seconds(0.75f);  // eased: the timeline is at 1.5 * 0.25 = 0.375
    EXPECT_NEAR(b, 0.75f, 1e-2f);
    EXPECT_EQ(a, 0.0f);
    Seconds(0.8f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, BuildingMistakesAreReported) {
    ScopedLogCapture log;
    float a = 0;
    Tween inner = Linear(a, 1.0f, 0.5f);
    Sequence first = Tweens::CreateSequence();
    first.Append(inner);
    Sequence second = Tweens::CreateSequence();
    second.Append(inner);
    EXPECT_TRUE(log->ContainsLevel(LogLevel::Error, "Sequence: cannot add the tween: the tween is already in a sequence"));
    Frames(1);
    first.Append(Linear(a, 2.0f, 0.5f));
    EXPECT_TRUE(log->ContainsLevel(LogLevel::Error,
                                   "Sequence: adding a tween after the sequence started is ignored; build it first"));
    first.Append(Tween());
    EXPECT_TRUE(log->ContainsLevel(LogLevel::Error,
                                   "Sequence: Append ignored: the tween is not active in this sequence's manager"));
    Sequence endless = Tweens::CreateSequence();
    endless.Append(Linear(a, 1.0f, 0.5f).SetLoops(-1));
    EXPECT_TRUE(log->ContainsLevel(LogLevel::Warning, "Sequence: a tween with endless loops plays one loop inside a sequence"));
    EXPECT_FLOAT_EQ(endless.Duration(), 0.5f);
}

TEST_F(SequenceTest, AnItemWhoseTargetIsDestroyedIsSkippedAndTheRestPlaysOn) {
    ScopedLogCapture log;
    GameObject& coin = scene().CreateGameObject("coin");
    float a = 0;
    Sequence seq = Tweens::CreateSequence();
    seq.Append(DOMove(coin.transform(), glm::vec3(1, 0, 0), 0.5f)).Join(Linear(a, 1.0f, 1.0f)).OnComplete(Mark("done"));
    Frames(3);
    Destroy(coin);
    Seconds(1.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(SequenceTest, ASequenceWithATargetDiesQuietlyWithIt) {
    GameObject& ball = scene().CreateGameObject("ball");
    float a = 0;
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Linear(a, 1.0f, 1.0f)).SetTarget(ball).OnComplete(Mark("done")).OnKill(Mark("kill"));
    Frames(3);
    Destroy(ball);
    Seconds(1.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_LT(a, 0.2f);
}

TEST_F(SequenceTest, NestedSequencesAndRestartReplayFromTheStart) {
    float a = 0, b = 0;
    Sequence inner = Tweens::CreateSequence();
    inner.AppendCallback(Mark("inner begin")).Append(Linear(b, 1.0f, 0.5f));
    Sequence outer = Tweens::CreateSequence();
    outer.AppendCallback(Mark("outer begin"))
        .Append(Linear(a, 1.0f, 0.5f))
        .Append(inner)
        .SetAutoKill(false)
        .OnComplete(Mark("outer done"));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Seconds(0.75f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-2f);
    Seconds(0.5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_TRUE(outer.IsComplete());

    outer.Restart();
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    Seconds(1.1f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"outer begin", "inner begin", "outer done", "outer begin",
                                                "inner begin", "outer done"}));
}
