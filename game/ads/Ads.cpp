#include "game/ads/Ads.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/ads/AdBase.h"
#include "game/ads/AdMob.h"
#include "game/ads/AdTask.h"
#include "game/ads/AdsHost.h"
#include "game/ads/AdsRemoteConfig.h"
#include "game/ads/FBAd.h"
#include "game/ads/Logger.h"
#include "game/ads/ToastMessage.h"
#include "game/ads/UnityAd.h"

namespace {

bool is_blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// A decimal 32-bit integer with optional surrounding white space and sign.
std::optional<std::int32_t> parse_int32(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Advertiser> network_of(char c) {
    switch (c) {
        case 'a': return Advertiser::AdMob;
        case 'f': return Advertiser::FBAd;
        case 'u': return Advertiser::UnityAd;
        default: return std::nullopt;
    }
}

}  // namespace

void Ads::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    Init();
}

void Ads::OnDestroy() {
    for (auto& ad : m_ads)
        if (ad) ad->OnDestroy();
}

void Ads::Init() {
    ToastMessage::Instance().Init();
    AdsRemoteConfig::Init();
    m_ads.clear();
    std::shared_ptr<AdBase> adapters[] = {std::make_shared<AdMob>(), std::make_shared<FBAd>(),
                                          std::make_shared<UnityAd>()};
    for (auto& ad : adapters) {
        m_ads.push_back(ad);
        ad->InitSdkParams();
        StartCoroutine(ad->Init());
    }
    SortBanner();
    SortInterstitial();
    SortRewardedVideo();
    InitControl();
}

void Ads::ParseCfg(const std::string& cs) {
    m_tmp.clear();
    std::size_t start = 0;
    while (start <= cs.size()) {
        std::size_t comma = cs.find(',', start);
        if (comma == std::string::npos) comma = cs.size();
        std::string token = cs.substr(start, comma - start);
        start = comma + 1;
        std::transform(token.begin(), token.end(), token.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (token.empty()) continue;
        auto network = network_of(token[0]);
        if (!network) continue;
        auto n = parse_int32(std::string_view(token).substr(1));
        std::int64_t idIdx = n ? static_cast<std::int64_t>(*n) - 1 : -1;
        idIdx = std::max<std::int64_t>(0, idIdx);
        auto adapter = std::find_if(m_ads.begin(), m_ads.end(), [&](const std::shared_ptr<AdBase>& ad) {
            return ad && ad->Advertiser() == *network;
        });
        if (adapter == m_ads.end()) continue;
        m_tmp.push_back(AdShow{*adapter, static_cast<int>(idIdx)});
    }
}

void Ads::RemoveDisabled(const std::vector<Advertiser>& disabled) {
    std::erase_if(m_tmp, [&](const AdShow& show) {
        return std::find(disabled.begin(), disabled.end(), show.AdBase->Advertiser()) != disabled.end();
    });
}

// Rebuilds `into` in place from `order` unless the order is blank or unchanged.
bool Ads::SortList(const std::string& name, const std::string& order, std::optional<std::string>& last,
                   const std::vector<Advertiser>& disabled, AdShowList& into) {
    Logger::Log(name + ": " + order);
    if (is_blank(order) || (last && *last == order)) return false;
    ParseCfg(order);
    RemoveDisabled(disabled);
    into = m_tmp;
    last = order;
    return true;
}

void Ads::SortBanner() {
    SortList("SortBanner", AdsRemoteConfig::GetBannerOrder(), m_lastBannerCfg, bannerDisabled, *m_bannerAds);
}

void Ads::SortInterstitial() {
    SortList("SortInterstitial", AdsRemoteConfig::GetInterstitialOrder(), m_lastInterstitialCfg, interstitialDisabled,
             *m_interstitialAds);
}

// Each rebuilt placement gets a new list object, so running tasks keep theirs.
void Ads::SortRewardedVideo() {
    for (AdPlacement p : rewardedVideoPlacements) {
        std::string s = AdsRemoteConfig::GetRewardedVideoOrder(p);
        Logger::Log("SortRewardedVideo: " + s);
        const std::string* last = m_lastRewardedVideoCfg.Find(p);
        if (is_blank(s) || (last && *last == s)) continue;
        ParseCfg(s);
        RemoveDisabled(rewardedVideoDisabled);
        m_rewardedVideoAds.Set(p, std::make_shared<AdShowList>(m_tmp));
        m_lastRewardedVideoCfg.Set(p, s);
    }
}

std::string Ads::Join(const AdShowList& list) {
    std::string out;
    for (const AdShow& show : list) {
        if (!out.empty()) out += ',';
        out += std::string(ToString(show.AdBase->Advertiser())) + "_" + std::to_string(show.IdIdx);
    }
    return out;
}

void Ads::StartTask(const std::shared_ptr<AdTask>& task) {
    m_tasks.push_back(task);
    task->ReqNextAd();
}

void Ads::ShowBanner(AdCallback callback) {
    engine::Debug::Log("ShowBanner");
    SortBanner();
    Logger::Log("ShowBanner: " + Join(*m_bannerAds));
    auto task = std::make_shared<AdTask>(AdType::Banner, m_bannerAds, std::move(callback));
    task->Placement = AdPlacement::Banner;
    StartTask(task);
}

void Ads::HideBanner() {
    AdShowList entries = *m_bannerAds;  // an adapter's hide may not reorder what we walk
    for (const AdShow& show : entries) show.AdBase->HideBanner();
}

void Ads::ShowInterstitial(AdCallback callback) {
    engine::Debug::Log("ShowInterstitial");
    SortInterstitial();
    Logger::Log("ShowInterstitial: " + Join(*m_interstitialAds));
    auto task = std::make_shared<AdTask>(AdType::Interstitial, m_interstitialAds, std::move(callback));
    task->Placement = AdPlacement::Interstitial;
    StartTask(task);
}

void Ads::ShowRewardedVideo(AdCallback callback, AdPlacement placement) {
    engine::Debug::Log("ShowRewardedVideo");
    SortRewardedVideo();
    std::shared_ptr<AdShowList> list;
    if (auto* own = m_rewardedVideoAds.Find(placement))
        list = *own;
    else if (auto* first = m_rewardedVideoAds.First())
        list = *first;
    else
        list = std::make_shared<AdShowList>();
    Logger::Log("ShowRewardedVideo<" + std::string(ToString(placement)) + ">: " + Join(*list));
    auto task = std::make_shared<AdTask>(AdType::RewardedVideo, list, std::move(callback));
    task->Placement = placement;
    StartTask(task);
}

bool Ads::IsRewardedVideoReady(AdPlacement placement) {
    auto* list = m_rewardedVideoAds.Find(placement);
    if (!list) return false;
    for (const AdShow& show : **list)
        if (show.AdBase->IsRewardedVideoReady(placement)) return true;
    return false;
}

const AdShowList* Ads::rewardedVideoAds(AdPlacement placement) const {
    auto* list = m_rewardedVideoAds.Find(placement);
    return list ? list->get() : nullptr;
}

bool Ads::CanPlayInterstitial() const {
    if (!AdsHost::ShowAd()) return false;
    int level = AdsHost::CurrentLevel();
    if (level == LastRewardVideoLevel || level < AdsHost::InterstitialStartLevel()) return false;
    if (AdsHost::InterstitialRuler() != 0) {
        // 32-bit signed arithmetic, wrapping as the stored level numbers would.
        auto since = static_cast<std::int32_t>(static_cast<std::uint32_t>(level) -
                                               static_cast<std::uint32_t>(m_lastInterstitialLevel));
        auto needed = static_cast<std::int32_t>(static_cast<std::uint32_t>(AdsHost::InterstitialLevel()) - 1u);
        return since > needed;
    }
    double elapsed = static_cast<double>(engine::WallClock::Now().millis - m_lastInterstitialTime.millis) / 1000.0;
    return elapsed > AdsHost::InterstitialInterval();
}

void Ads::PlayedInterstitialAds() {
    m_lastInterstitialTime = engine::WallClock::Now();
    m_lastInterstitialLevel = AdsHost::CurrentLevel();
}

void Ads::InitControl() {
    m_lastInterstitialTime = engine::WallClock::Now();
    m_lastInterstitialLevel = -100;
}

void Ads::OnTaskCompleted(const std::shared_ptr<AdTask>& task) { std::erase(m_tasks, task); }

void Ads::ResetBannerMetrics() {
    BannerHeight = 50;
    BannerTopMargin = 10;
    BannerBottomMargin = 10;
}
