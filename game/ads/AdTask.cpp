#include "game/ads/AdTask.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "game/ads/AdBase.h"
#include "game/ads/Ads.h"
#include "game/ads/Logger.h"

AdTask::AdTask(::AdType type, std::shared_ptr<AdShowList> lst, AdCallback cb)
    : AdType(type), Callback(std::move(cb)), AdList(lst ? std::move(lst) : std::make_shared<AdShowList>()) {}

void AdTask::ReqNextAd() {
    Ads* ads = Ads::Instance.Get();
    if (!ads) {
        Logger::LogWarning("AdTask: no Ads instance to walk the list on");
        return;
    }
    ads->StartCoroutine(ReqNextAdCo(shared_from_this()));
}

void AdTask::OnAdCompletedSuccess(::Advertiser ad) { OnFinished(true, false, ad); }

void AdTask::OnAdCompletedSuccess(bool isRewarded, ::Advertiser ad) { OnFinished(true, isRewarded, ad); }

void AdTask::OnFinished(bool isReqSucc, bool isRewarded, ::Advertiser ad) {
    if (IsFinished) return;
    Ads* ads = Ads::Instance.Get();
    if (!ads) {
        IsFinished = true;
        Logger::LogWarning("AdTask: no Ads instance to deliver the outcome on");
        return;
    }
    ads->StartCoroutine(ReportCo(shared_from_this(), isReqSucc, isRewarded, ad));
}

engine::Routine AdTask::ReqNextAdCo(std::shared_ptr<AdTask> task) {
    co_await engine::NextFrame{};
    task->CurrentAdIdx += 1;
    if (task->CurrentAdIdx < static_cast<int>(task->AdList->size())) {
        task->Current = (*task->AdList)[task->CurrentAdIdx];
        task->ShowCurrent();
        co_await engine::NextFrame{};
    } else {
        task->OnFinished(false, false, ::Advertiser::AdMob);
    }
}

void AdTask::ShowCurrent() {
    auto self = shared_from_this();
    ::AdBase& adapter = *Current->AdBase;
    switch (AdType) {
        case ::AdType::Banner: adapter.ShowBanner(self, Current->IdIdx); break;
        case ::AdType::Interstitial: adapter.ShowInterstitial(self, Current->IdIdx); break;
        case ::AdType::RewardedVideo: adapter.ShowRewardedVideo(self, Current->IdIdx); break;
        default: OnFinished(false, false, ::Advertiser::AdMob); break;
    }
}

// The first step runs inside the reporting call, so the latch closes at once.
engine::Routine AdTask::ReportCo(std::shared_ptr<AdTask> task, bool isReqSucc, bool isRewarded, ::Advertiser ad) {
    if (task->IsFinished) co_return;
    task->IsFinished = true;
    co_await engine::NextFrame{};
    if (Ads* ads = Ads::Instance.Get()) ads->OnTaskCompleted(task);
    try {
        if (!task->Callback) throw std::runtime_error("no callback was given");
        task->Callback(isReqSucc, isRewarded, ad);
    } catch (const std::exception& e) {
        Logger::LogWarning(std::string("AdTask callback failed: ") + e.what());
    } catch (...) {
        Logger::LogWarning("AdTask callback failed: unknown exception");
    }
    co_await engine::NextFrame{};
}
