#pragma once
// One pending ad request walking its ordered list of (network, id) entries.
//
// The walk: ReqNextAd waits one frame, then asks the next entry's adapter to
// show; an adapter that cannot serve calls ReqNextAd again. When the list is
// exhausted the task reports (false, false, AdMob). There is no time-out and
// no second pass.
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
    void ShowCurrent();
};
