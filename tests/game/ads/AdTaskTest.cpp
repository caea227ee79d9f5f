/*
 * Runs single ad requests through their possible endings in simulated time. Each table row puts
 * one network alone in the order with a scripted outcome; the test waits for loading, makes the
 * request with the fixture's recording callback, then checks the recorded outcome, the log, the
 * count of pending tasks and whether an ad is still up. The two tests after it use a two-entry
 * order to cover the hand-over to the next network and an ad that outlasts the limit for showing.
 */
#include "game/ads/AdTask.h"

#include <gmock/gmock.h>

#include "AdsTestFixture.h"

using namespace adstest;
using ::testing::ElementsAre;

namespace {

// One network alone in the order, behaving as `outcome` says, for one kind of
// full-screen ad: what the caller hears, and by when.
struct OutcomeCase {
    const char* network;  // stand-in name
    const char* order;    // the one-entry order string
    AdType kind;
    const char* outcome;
    Outcome expected;
    // Counted from the request, not from the start. 3.2 lies just past the 3 s limit and 15.2 just
    // past the 15 s one, so a time-out that comes late fails its row.
    float withinSeconds;  // the callback has come by then
};

// The ad log's line for a time-out, if the outcome has one.
std::string timeout_line(const OutcomeCase& c) {
    std::string show = c.kind == AdType::Interstitial ? "ShowInterstitial" : "ShowRewardedVideo";
    // The index is zero-based and each order holds one entry, hence "_0". For FBAd, a video and
    // "never" the line starts "[ads]ShowRewardedVideo-timeout:FBAd_0 not shown after 3 s".
    std::string head = "[ads]" + show + "-timeout:" + c.network + "_0 ";
    if (std::string(c.outcome) == "never") return head + "not shown after 3 s; trying the next entry";
    if (std::string(c.outcome) == "stuck") return head + "not closed after 15 s; closed without the reward";
    return "";
}

// GoogleTest finds this operator through the namespace of OutcomeCase and prints a failing row as
// readable text instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const OutcomeCase& c) {
    return os << c.network << " " << ToString(c.kind) << " " << c.outcome;
}

constexpr auto kInter = AdType::Interstitial;
constexpr auto kVideo = AdType::RewardedVideo;
// A served AdMob request carries the same value, so only the first flag tells the two apart.
constexpr auto kNone = Advertiser::AdMob;  // the network named by an unserved request

// The first flag tells whether an ad was shown, the second whether the reward was earned. A
// "stuck" ad counts as shown but pays nothing, and an interstitial earns no reward even when
// complete.
const OutcomeCase kOutcomeCases[] = {
    {"AdMob", "a1", kVideo, "complete", {true, true, Advertiser::AdMob}, 7},
    {"AdMob", "a1", kVideo, "skip", {true, false, Advertiser::AdMob}, 4},
    {"AdMob", "a1", kVideo, "fail", {false, false, kNone}, 1},
    {"AdMob", "a1", kVideo, "never", {false, false, kNone}, 3.2f},
    {"AdMob", "a1", kVideo, "stuck", {true, false, Advertiser::AdMob}, 15.2f},
    {"AdMob", "a1", kInter, "complete", {true, false, Advertiser::AdMob}, 7},
    {"AdMob", "a1", kInter, "never", {false, false, kNone}, 3.2f},
    {"AdMob", "a1", kInter, "stuck", {true, false, Advertiser::AdMob}, 15.2f},
    {"FBAd", "f1", kVideo, "complete", {true, true, Advertiser::FBAd}, 7},
    {"FBAd", "f1", kVideo, "skip", {true, false, Advertiser::FBAd}, 4},
    {"FBAd", "f1", kVideo, "never", {false, false, kNone}, 3.2f},
    {"FBAd", "f1", kVideo, "stuck", {true, false, Advertiser::FBAd}, 15.2f},
    {"FBAd", "f1", kInter, "fail", {false, false, kNone}, 1},
    {"FBAd", "f1", kInter, "never", {false, false, kNone}, 3.2f},
    {"UnityAd", "u", kVideo, "complete", {true, true, Advertiser::UnityAd}, 7},
    {"UnityAd", "u", kVideo, "skip", {true, false, Advertiser::UnityAd}, 4},
    {"UnityAd", "u", kVideo, "fail", {false, false, kNone}, 1},
    {"UnityAd", "u", kVideo, "never", {false, false, kNone}, 3.2f},
    {"UnityAd", "u", kVideo, "stuck", {true, false, Advertiser::UnityAd}, 15.2f},
    {"UnityAd", "u", kInter, "never", {false, false, kNone}, 3.2f},
    {"UnityAd", "u", kInter, "stuck", {true, false, Advertiser::UnityAd}, 15.2f},
};

class AdOutcomeTest : public AdsFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdOutcomeTest, EveryOutcomeReachesTheCallerOnceAndInTime) {
    const OutcomeCase& c = GetParam();
    std::string order = std::string(R"({"default": ")") + c.order + "\"}";
    Ads& ads = StartAds(Merged(RemoteOrders("", order, order), {{"ads", {{c.network, {{"outcome", c.outcome}}}}}}));
    Seconds(10);  // loaded, and the remote orders in force
    if (c.kind == AdType::Interstitial)
        ads.ShowInterstitial(Record());
    else
        ads.ShowRewardedVideo(Record(), AdPlacement::CoinReward);
    Seconds(c.withinSeconds);
    EXPECT_THAT(outcomes, ElementsAre(c.expected));
    if (std::string line = timeout_line(c); !line.empty()) {
        EXPECT_TRUE(log->Contains(line)) << line;
    }
    EXPECT_EQ(ads.pendingTaskCount(), 0u);
    Seconds(1);
    EXPECT_FALSE(hub->adNetwork(c.network)->IsFullScreenAdShowing()) << "no ad is left up";
    // Longer than the 15 s limit for closing, so a time-out left running after the first outcome
    // would show up here as a second one.
    Seconds(20);
    EXPECT_EQ(outcomes.size(), 1u) << "one outcome per request";
}

INSTANTIATE_TEST_SUITE_P(Table, AdOutcomeTest, ::testing::ValuesIn(kOutcomeCases));

class AdTaskTest : public AdsFixture {};

TEST_F(AdTaskTest, ANetworkThatNeverShowsHandsOverToTheNextEntry) {
    Ads& ads = StartAds(Merged(RemoteOrders("", "", R"({"default": "a1,u"})"),
                               {{"ads", {{"AdMob", {{"outcome", "never"}}}}}}));
    Seconds(10);
    ads.ShowRewardedVideo(Record(), AdPlacement::CoinReward);
    Seconds(2.9f);
    EXPECT_TRUE(outcomes.empty());
    // 2.9 + 6 = 8.9 seconds in all, enough for the 3 of waiting and the 5 of video.
    Seconds(6);  // three seconds of waiting on AdMob, then Unity's five-second video
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, true, Advertiser::UnityAd}));
}

// Twelve seconds is past the 3 s limit for showing and short of the 15 s limit for closing. If the
// first limit kept counting once the ad was up, the request would move on to Unity.
TEST_F(AdTaskTest, AShownAdRunsItsFullLengthWithoutATimeOut) {
    // AdMob shows within the time allowed: no time-out fires while it runs.
    Ads& ads = StartAds(Merged(RemoteOrders("", "", R"({"default": "a1,u"})"),
                               {{"ads", {{"AdMob", {{"showSeconds", 12.0}}}}}}));
    Seconds(10);
    ads.ShowRewardedVideo(Record(), AdPlacement::CoinReward);
    Seconds(13);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, true, Advertiser::AdMob}));
    EXPECT_FALSE(log->Contains("-timeout:"));
}

}  // namespace
