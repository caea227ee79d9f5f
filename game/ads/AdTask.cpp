#include "game/ads/AdTask.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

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
    int attempt = ++m_attempt;
    if (IsFullScreen())
        if (Ads* ads = Ads::Instance.Get()) ads->StartCoroutine(ShownTimeoutCo(self, attempt));
    switch (AdType) {
        case ::AdType::Banner: adapter.ShowBanner(self, Current->IdIdx); break;
        case ::AdType::Interstitial: adapter.ShowInterstitial(self, Current->IdIdx); break;
        case ::AdType::RewardedVideo: adapter.ShowRewardedVideo(self, Current->IdIdx); break;
        default: OnFinished(false, false, ::Advertiser::AdMob); break;
    }
}

bool AdTask::IsFullScreen() const {
    return AdType == ::AdType::Interstitial || AdType == ::AdType::RewardedVideo;
}

void AdTask::OnAdShown(double seconds) {
    if (IsFinished || !Current || m_shownAttempt == m_attempt) return;
    m_shownAttempt = m_attempt;
    double length = seconds > 0.0 ? seconds : kUnknownAdSeconds;
    if (Ads* ads = Ads::Instance.Get())
        ads->StartCoroutine(
            CloseTimeoutCo(shared_from_this(), m_attempt, static_cast<float>(length) + kCloseMarginSeconds));
}

void AdTask::LogTimeout(const std::string& what) const {
    const char* show = AdType == ::AdType::Interstitial ? "ShowInterstitial" : "ShowRewardedVideo";
    Logger::LogWarning(fmt::format("{0}-timeout:{1}_{2} {3}", show, ToString(Current->AdBase->Advertiser()),
                                   Current->IdIdx, what));
}

// A show the network never confirms counts as a failed show: the next entry is tried.
engine::Routine AdTask::ShownTimeoutCo(std::shared_ptr<AdTask> task, int attempt) {
    co_await engine::WaitForSecondsRealtime{kShownWithinSeconds};
    if (!task->IsCurrentAttempt(attempt) || task->m_shownAttempt == attempt) co_return;
    task->LogTimeout(fmt::format("not shown after {} s; trying the next entry", kShownWithinSeconds));
    task->Current->AdBase->CloseFullScreenAd();
    task->ReqNextAd();
}

// A shown ad that never closes is closed here; the viewer gets no reward.
engine::Routine AdTask::CloseTimeoutCo(std::shared_ptr<AdTask> task, int attempt, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    if (!task->IsCurrentAttempt(attempt)) co_return;
    task->LogTimeout(fmt::format("not closed after {} s; closed without the reward", seconds));
    ::Advertiser ad = task->Current->AdBase->Advertiser();
    task->OnFinished(true, false, ad);
    task->Current->AdBase->CloseFullScreenAd();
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
