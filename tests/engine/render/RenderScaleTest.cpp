// The adaptive render scale against simulated frame costs: a frame costs a
// fixed part plus a part that grows with the scene's pixels (more with
// multisampling), as a software driver's frames do.
#include "engine/render/RenderScale.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderScale;

struct Load {
    double fixedMs;
    double pixelMs;  // the scene's cost at full size without samples
};

double frame_seconds(const RenderScale& s, const Load& load) {
    const double cost = s.value() * s.value() * (s.multisampled() ? RenderScale::kMultisampleCost : 1.0);
    return (load.fixedMs + load.pixelMs * cost) / 1000.0;
}

// Plays `frames` frames under `load`; returns how often the scale changed.
int play(RenderScale& s, const Load& load, int frames) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) {
        const float before = s.value();
        const bool samplesBefore = s.multisampled();
        s.NoteFrame(frame_seconds(s, load));
        if (s.value() != before || s.multisampled() != samplesBefore) ++changes;
    }
    return changes;
}

TEST(RenderScale, FixedScalesAreClampedAndIgnoreFrameTimes) {
    EXPECT_EQ(RenderScale::Fixed(0.2f).value(), RenderScale::kLowest);
    EXPECT_EQ(RenderScale::Fixed(1.5f).value(), 1.0f);
    RenderScale s = RenderScale::Fixed(0.75f);
    play(s, {40, 40}, 600);
    EXPECT_EQ(s.value(), 0.75f);
    EXPECT_TRUE(s.multisampled());
    EXPECT_FALSE(s.adaptive());
}

TEST(RenderScale, SettlesAtTheLargestStepThatFitsAndStaysThere) {
    struct Case {
        const char* name;
        Load load;
        float scale;
        bool multisampled;
    };
    const Case cases[] = {
        {"light frames stay whole", {3, 5}, 1.0f, true},
        {"a moderate load gives up some size", {3, 7}, 0.85f, true},
        {"a heavy load drops the samples", {3, 20}, 0.7f, false},
        {"the heaviest stops at the lowest step", {10, 60}, RenderScale::kLowest, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScale s = RenderScale::Adaptive();
        play(s, c.load, 2000);
        EXPECT_EQ(s.value(), c.scale);
        EXPECT_EQ(s.multisampled(), c.multisampled);
        EXPECT_EQ(play(s, c.load, 3000), 0) << "the scale keeps moving under a steady load";
    }
}

TEST(RenderScale, RisesBackWhenTheLoadEases) {
    RenderScale s = RenderScale::Adaptive();
    play(s, {10, 60}, 2000);
    ASSERT_EQ(s.value(), RenderScale::kLowest);
    play(s, {2, 4}, 2000);
    EXPECT_EQ(s.value(), 1.0f);
    EXPECT_TRUE(s.multisampled());
}

TEST(RenderScale, ALoadAtTheEdgeOfAStepBacksOffInsteadOfSwinging) {
    // Frames that fit at 0.85 only now and then: each rise is taken back, and
    // the wait before the next try doubles.
    RenderScale s = RenderScale::Adaptive();
    int frame = 0;
    int changes = 0;
    for (; frame < 20000; ++frame) {
        const float before = s.value();
        const double jitter = (frame / 40) % 2 == 0 ? 0.0 : 6.0;
        s.NoteFrame(frame_seconds(s, {2 + jitter, 5.2}));
        if (s.value() != before) ++changes;
    }
    EXPECT_LT(changes, 60) << "one change every " << frame / std::max(changes, 1) << " frames";
}

TEST(RenderScale, StartsCheapAndSporadicLongFramesDoNotLowerIt) {
    RenderScale s = RenderScale::Adaptive();
    EXPECT_EQ(s.value(), RenderScale::kLowest);
    EXPECT_FALSE(s.multisampled());
    for (int i = 0; i < 600; ++i) s.NoteFrame(0.004);
    ASSERT_EQ(s.value(), 1.0f);
    for (int i = 0; i < 600; ++i) s.NoteFrame(i % 50 == 0 ? 0.25 : 0.008);
    EXPECT_EQ(s.value(), 1.0f);
}

}  // namespace
