#pragma once
// One pending ad request walking its ordered list of (network, id) entries.
//
// The walk: ReqNextAd waits one frame, then asks the next entry's adapter to
// show; an adapter that cannot serve calls ReqNextAd again. When the list is
// exhausted the task reports (false, false, AdMob). There is no second pass.
//
// Time-outs (full-screen ads only, in real seconds, as a shown ad pauses the
// game): a network that has not reported the ad shown within
// kShownWithinSeconds of the show call is treated as a failed show, and the
// walk moves on to the next entry; a shown ad that has not closed
// kCloseMarginSeconds after its length is closed by the task, which reports
// it served without the reward. A network that never answers cannot hold the
// caller's screen for ever.
//
// Completion: the first report wins. The IsFinished latch is set inside the
// reporting call, so a second report in the same frame (a network reporting
// the reward and then the close) is ignored; the callback runs one frame
// later, after the task has been dropped from Ads. Adapters keep a reference
// to their last task and may report to it after it finished: completion
// reports are then ignored, while ReqNextAd still walks the rest of the list
// (its outcome is ignored too).

#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdShow.h"
#include "game/ads/AdType.h"

class AdTask : public std::enable_shared_from_this<AdTask> {
public:
    AdTask(::AdType type, std::shared_ptr<AdShowList> lst, AdCallback cb);

    // Tries the next entry, one frame from now.
    void ReqNextAd();
    // Served without reward (interstitials, banners).
    void OnAdCompletedSuccess(::Advertiser ad);
    // Served, with or without the reward (rewarded videos).
    void OnAdCompletedSuccess(bool isRewarded, ::Advertiser ad);
    void OnFinished(bool isReqSucc, bool isRewarded, ::Advertiser ad);
    // The current entry's network reports its full-screen ad shown, running
    // `seconds` (0: not known). Starts the close time-out.
    void OnAdShown(double seconds);

    static constexpr float kShownWithinSeconds = 3.0f;
    static constexpr float kCloseMarginSeconds = 10.0f;
    static constexpr double kUnknownAdSeconds = 30.0;

    std::optional<AdShow> Current;  // the entry being tried; none before the first attempt
    ::AdType AdType;
    // The requested placement for rewarded videos; Banner for banner and
    // Interstitial for interstitial requests.
    AdPlacement Placement = AdPlacement::Banner;
    AdCallback Callback;
    std::shared_ptr<AdShowList> AdList;  // never null
    int CurrentAdIdx = -1;               // index of Current in AdList
    bool IsFinished = false;             // set by the first completion report

private:
    static engine::Routine ReqNextAdCo(std::shared_ptr<AdTask> task);
    static engine::Routine ReportCo(std::shared_ptr<AdTask> task, bool isReqSucc, bool isRewarded, ::Advertiser ad);
    static engine::Routine ShownTimeoutCo(std::shared_ptr<AdTask> task, int attempt);
    static engine::Routine CloseTimeoutCo(std::shared_ptr<AdTask> task, int attempt, float seconds);
    void ShowCurrent();
    bool IsFullScreen() const;
    bool IsCurrentAttempt(int attempt) const { return !IsFinished && m_attempt == attempt; }
    // "ShowInterstitial-timeout:AdMob_0 ...", in the style of the adapters' show lines.
    void LogTimeout(const std::string& what) const;

    int m_attempt = 0;             // counts show calls; a time-out acts only on its own attempt
    int m_shownAttempt = 0;        // the attempt whose ad was reported shown
};
