#include "services/AdNetworkSdk.h"

#include <algorithm>
#include <cmath>

#include "services/MainThreadQueue.h"

namespace services {

namespace {

AdNotification notice(AdNotificationKind kind, AdFormat format, const std::string& unitId, std::string message = {}) {
    AdNotification n;
    n.kind = kind;
    n.format = format;
    n.unitId = unitId;
    n.message = std::move(message);
    return n;
}

}  // namespace

AdNetworkSdk::AdNetworkSdk(std::string network, const ServicesConfig& config, MainThreadQueue& queue,
                           std::uint64_t seed)
    : m_network(std::move(network)),
      m_config(config),
      m_queue(queue),
      m_random(seed),
      m_supported(config.Bool("ads." + m_network + ".supported")),
      m_screen(config.At("device.screen")[0].get<int>(), config.At("device.screen")[1].get<int>()),
      m_displayScale(config.Number("device.displayScale")) {}

void AdNetworkSdk::Initialize(std::function<void(bool)> onComplete) {
    m_queue.PostAfter(
        0.0,
        [this, onComplete = std::move(onComplete)] {
            m_initialized = m_supported;
            if (onComplete) onComplete(m_initialized);
        },
        m_alive);
}

void AdNetworkSdk::Load(AdFormat format, const std::string& unitId) {
    UnitKey key{format, unitId};
    Unit& unit = m_units[key];
    if (unit.state == UnitState::Loading) return;
    if (unit.state == UnitState::Ready && format != AdFormat::Banner) return;
    ++m_loadRequests;
    if (!m_supported) {
        NotifyLater(notice(AdNotificationKind::FailedToLoad, format, unitId, "the network is not supported on this device"));
        return;
    }
    AdUnitSettings settings = Settings(unitId);
    double latency = m_random.Range(settings.loadSecondsMin, settings.loadSecondsMax);
    bool filled = m_random.NextDouble() < settings.fill;
    unit.state = UnitState::Loading;
    std::uint64_t generation = unit.generation;
    m_queue.PostAfter(latency, [this, key, generation, filled] { FinishLoad(key, generation, filled); }, m_alive);
}

void AdNetworkSdk::FinishLoad(const UnitKey& key, std::uint64_t generation, bool filled) {
    Unit& unit = m_units[key];
    if (unit.generation != generation || unit.state != UnitState::Loading) return;
    unit.state = filled ? UnitState::Ready : UnitState::Empty;
    if (filled)
        Notify(notice(AdNotificationKind::Loaded, key.first, key.second));
    else
        Notify(notice(AdNotificationKind::FailedToLoad, key.first, key.second, "No fill"));
}

bool AdNetworkSdk::IsReady(AdFormat format, const std::string& unitId) const {
    auto it = m_units.find({format, unitId});
    return it != m_units.end() && it->second.state == UnitState::Ready;
}

bool AdNetworkSdk::IsLoading(AdFormat format, const std::string& unitId) const {
    auto it = m_units.find({format, unitId});
    return it != m_units.end() && it->second.state == UnitState::Loading;
}

bool AdNetworkSdk::Show(AdFormat format, const std::string& unitId) {
    if (format == AdFormat::Banner) return ShowBanner(unitId);
    if (m_showing) {
        NotifyLater(notice(AdNotificationKind::FailedToShow, format, unitId, "another full-screen ad is showing"));
        return false;
    }
    if (!IsReady(format, unitId)) {
        NotifyLater(notice(AdNotificationKind::FailedToShow, format, unitId, "the ad is not loaded"));
        return false;
    }
    m_units[{format, unitId}].state = UnitState::Empty;  // a shown ad is used up
    AdUnitSettings settings = Settings(unitId);
    if (settings.outcome == AdOutcome::Fail) {
        NotifyLater(notice(AdNotificationKind::FailedToShow, format, unitId, "the ad failed to show"));
        return true;
    }
    if (settings.outcome == AdOutcome::Never) return true;

    std::uint64_t showId = m_nextShowId++;
    bool rewarded = format == AdFormat::RewardedVideo;
    m_showing = Showing{{m_network, format, unitId, settings.showSeconds, settings.showSeconds, rewarded},
                        m_queue.Now(), showId};
    NotifyLater(notice(AdNotificationKind::Opened, format, unitId));
    if (!m_personPresent) MaybeClick(format, unitId);
    if (m_personPresent || settings.outcome == AdOutcome::Stuck) return true;
    bool complete = settings.outcome == AdOutcome::Complete;
    double after = complete ? settings.showSeconds : settings.showSeconds * 0.5;
    m_queue.PostAfter(after, [this, showId, complete] { FinishShow(showId, complete, true); }, m_alive);
    return true;
}

std::optional<FullScreenAdInfo> AdNetworkSdk::CurrentFullScreenAd() const {
    if (!m_showing) return std::nullopt;
    FullScreenAdInfo info = m_showing->info;
    info.secondsLeft = std::max(0.0, m_showing->startedAt + info.seconds - m_queue.Now());
    return info;
}

void AdNetworkSdk::UserClose() {
    if (!m_showing) return;
    bool watchedToTheEnd = m_queue.Now() >= m_showing->startedAt + m_showing->info.seconds;
    FinishShow(m_showing->id, watchedToTheEnd, false);
}

void AdNetworkSdk::UserCompleted() {
    if (m_showing) FinishShow(m_showing->id, true, false);
}

void AdNetworkSdk::UserClick() {
    if (m_showing) NotifyLater(notice(AdNotificationKind::Clicked, m_showing->info.format, m_showing->info.unitId));
}

void AdNetworkSdk::MaybeClick(AdFormat format, const std::string& unitId) {
    double chance = Settings(unitId).clickChance;
    if (chance > 0.0 && m_random.NextDouble() < chance) NotifyLater(notice(AdNotificationKind::Clicked, format, unitId));
}

void AdNetworkSdk::CloseFullScreenAd() {
    if (m_showing) FinishShow(m_showing->id, false, false);
}

// Ends the show. The reward and the close reach the listener together, reward
// first: at once when called from the queue, else at the next pump.
void AdNetworkSdk::FinishShow(std::uint64_t showId, bool rewardEarned, bool fromQueue) {
    if (!m_showing || m_showing->id != showId) return;
    FullScreenAdInfo info = m_showing->info;
    m_showing.reset();
    if (fromQueue) {
        DeliverEnd(info, rewardEarned);
        return;
    }
    m_queue.PostAfter(0.0, [this, info, rewardEarned] { DeliverEnd(info, rewardEarned); }, m_alive);
}

void AdNetworkSdk::DeliverEnd(const FullScreenAdInfo& info, bool rewardEarned) {
    if (rewardEarned && info.rewarded) {
        AdUnitSettings settings = Settings(info.unitId);
        AdNotification reward = notice(AdNotificationKind::RewardEarned, info.format, info.unitId);
        reward.rewardAmount = settings.rewardAmount;
        reward.rewardType = settings.rewardType;
        std::weak_ptr<int> alive = m_alive;
        Notify(reward);
        if (alive.expired()) return;  // the listener destroyed the SDK
    }
    Notify(notice(AdNotificationKind::Closed, info.format, info.unitId));
}

bool AdNetworkSdk::ShowBanner(const std::string& unitId) {
    if (!IsReady(AdFormat::Banner, unitId)) return false;
    m_units[{AdFormat::Banner, unitId}].visible = true;
    NotifyLater(notice(AdNotificationKind::Opened, AdFormat::Banner, unitId));
    if (!m_personPresent) MaybeClick(AdFormat::Banner, unitId);
    return true;
}

bool AdNetworkSdk::UserClickBanner(const std::string& unitId) {
    if (!IsBannerVisible(unitId)) return false;
    NotifyLater(notice(AdNotificationKind::Clicked, AdFormat::Banner, unitId));
    return true;
}

void AdNetworkSdk::HideBanner(const std::string& unitId) {
    auto it = m_units.find({AdFormat::Banner, unitId});
    if (it != m_units.end()) it->second.visible = false;
}

void AdNetworkSdk::DestroyBanner(const std::string& unitId) {
    auto it = m_units.find({AdFormat::Banner, unitId});
    if (it == m_units.end()) return;
    it->second.state = UnitState::Empty;
    it->second.visible = false;
    ++it->second.generation;
}

bool AdNetworkSdk::IsBannerVisible(const std::string& unitId) const {
    auto it = m_units.find({AdFormat::Banner, unitId});
    return it != m_units.end() && it->second.visible;
}

glm::ivec2 AdNetworkSdk::BannerSizePixels(const std::string& unitId) const {
    int height = static_cast<int>(std::lround(Settings(unitId).bannerHeight * m_displayScale));
    return {m_screen.x, height};
}

void AdNetworkSdk::Notify(AdNotification notification) {
    if (m_listener) m_listener(notification);
}

void AdNetworkSdk::NotifyLater(AdNotification notification) {
    m_queue.PostAfter(0.0, [this, notification = std::move(notification)] { Notify(notification); }, m_alive);
}

}  // namespace services
