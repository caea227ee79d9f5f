#include "game/screens/CoinFly.h"

#include <memory>
#include <vector>

#include "ScreensFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace screenstest;

namespace {

class CoinFlyTest : public ScreensFixture {
protected:
    // A coin group of `coins` images without a burst animation: a flight launches at once.
    CoinFly& MakeFly(int coins) {
        auto& go = scene().CreateGameObject("Fly", manager().Popup.Get(), std::make_unique<engine::RectTransform>());
        for (int i = 0; i < coins; ++i)
            scene()
                .CreateGameObject("Coin" + std::to_string(i), &go.transform(), std::make_unique<engine::RectTransform>())
                .AddComponent<engine::Image>();
        auto& fly = go.AddComponent<CoinFly>();
        fly.onCoinFlyEnd.AddListener([this] { endedAt = engine::Time::time; });
        Frames(1);  // start-up: the temporary counter
        return fly;
    }

    // Flies and records (time, balance) at every change until the end event.
    std::vector<std::pair<float, int>> Fly(CoinFly& fly, int coins) {
        std::vector<std::pair<float, int>> changes;
        const int start = Coins();
        fly.FlyCoin(coins);
        launchedAt = engine::Time::time;
        int last = Coins();
        for (int i = 0; i < 120 && endedAt < 0; ++i) {
            Frames(1);
            if (Coins() != last) changes.emplace_back(engine::Time::time - launchedAt, Coins() - start);
            last = Coins();
        }
        return changes;
    }

    float launchedAt = 0;
    float endedAt = -1;
};

TEST_F(CoinFlyTest, EachLandingPaysItsPortionAndTheEndFollowsTheLastCoin) {
    Start(NoFill(), 0.0f);
    SetCoins(0);
    CoinFly& fly = MakeFly(10);
    ASSERT_TRUE(fly.m_coinui);
    const auto changes = Fly(fly, 100);
    ASSERT_EQ(changes.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(changes[i].second, 10 * (i + 1));
        EXPECT_NEAR(changes[i].first, 0.3f + 0.05f * i, 1.5f / 60.0f) << "coin " << i;
    }
    ASSERT_GT(endedAt, 0);
    EXPECT_NEAR(endedAt - launchedAt - changes.back().first, 0.1f, 1.5f / 60.0f);
}

TEST_F(CoinFlyTest, PortionsAddUpToTheFlight) {
    Start(NoFill(), 0.0f);
    struct Case {
        int coins;
        std::vector<int> portions;
    } cases[] = {
        {7, {1, 1, 1, 1, 1, 1, 0, 0, 0, 1}},
        {5, {1, 1, 1, 1, 0, 0, 0, 0, 0, 1}},
        {125, {12, 12, 12, 12, 12, 12, 12, 12, 12, 17}},
        {0, {}},
    };
    for (const Case& c : cases) {
        CoinFly& fly = MakeFly(10);
        fly.FlyCoin(c.coins);
        EXPECT_EQ(fly.m_coinGets, c.portions) << c.coins;
        const int before = Coins();
        endedAt = -1;
        Seconds(1.5f);
        EXPECT_EQ(Coins() - before, c.coins);
        EXPECT_GT(endedAt, 0) << "a flight of " << c.coins << " still ends";
        engine::Destroy(fly.gameObject());
    }
}

TEST_F(CoinFlyTest, DismissRemovesTheTemporaryCounterOnce) {
    Start(NoFill(), 0.0f);
    CoinFly& fly = MakeFly(3);
    ASSERT_TRUE(fly.m_coinui);
    fly.Dismiss();
    Frames(1);
    EXPECT_FALSE(fly.m_coinui);
    EXPECT_TRUE(fly.m_dismissed);
    fly.Dismiss();
    Frames(1);
    EXPECT_EQ(PopupCount(), 1) << "only the effect's own object is left";
}

TEST_F(CoinFlyTest, AGroupWithoutCoinsPaysAtOnceAndStillEnds) {
    Start(NoFill(), 0.0f);
    SetCoins(0);
    CoinFly& fly = MakeFly(0);
    fly.FlyCoin(30);
    Seconds(0.2f);
    EXPECT_EQ(Coins(), 30);
    EXPECT_GT(endedAt, 0);
}

}  // namespace
