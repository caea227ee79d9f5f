#include "game/analytics/GAWrapper.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/random/EngineRandom.h"
#include "engine/random/SystemRandom.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/Services.h"

using services::ProgressionStatus;
using services::ResourceFlow;

namespace {

bool is_white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A 32-bit decimal integer with optional surrounding white space and one
// leading sign; nothing else (no fraction, no exponent, no hex).
std::optional<int> parse_int32(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_white(text[begin])) ++begin;
    while (end > begin && is_white(text[end - 1])) --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
    if (begin == end) return std::nullopt;
    long long value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(value);
}

// The millisecond part (0..999) of the clock, as the seed source gives it:
// the wall clock, or the run's fixed seed under --seed, so a seeded run draws
// the same test group every time.
int clock_millisecond() {
    const int seed = engine::SystemRandom::DefaultSeed() % 1000;
    return seed < 0 ? seed + 1000 : seed;
}

std::string text(int number) { return std::to_string(number); }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void GAWrapper::Awake() {
    if (Instance && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    Instance = this;

    if (auto* service = Service()) {
        service->Initialize();
        m_remoteListenerId = service->AddRemoteConfigsUpdatedListener([] { onCommandCenterUpdate(); });
    }
    onCommandCenterUpdate();
    InitABTest();
    Inited = true;
}

void GAWrapper::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    if (auto* service = Service(); service && m_remoteListenerId != 0)
        service->RemoveRemoteConfigsUpdatedListener(m_remoteListenerId);
    m_remoteListenerId = 0;
}

// A rewarded video's timer does not count the time the game spends in the background.
void GAWrapper::OnApplicationPause(bool paused) {
    auto* service = Service();
    if (!service || !currentRewardedVideoPlacement) return;
    if (paused)
        service->PauseTimer(*currentRewardedVideoPlacement);
    else
        service->ResumeTimer(*currentRewardedVideoPlacement);
}

// ---------------------------------------------------------------- service and remote tuning

services::AnalyticsService* GAWrapper::Service() {
    services::Services* hub = services::Services::Current();
    return hub ? &hub->analytics() : nullptr;
}

void GAWrapper::onCommandCenterUpdate() {
    engine::Debug::Log("onCommandCenterUpdate");
    auto* service = Service();
    if (!service || !service->IsRemoteConfigsReady()) engine::Debug::Log("IsCommandCenterReady false");
}

int GAWrapper::GetRemoteInt(const std::string& key, int defaultValue) {
    auto* service = Service();
    if (!service || !service->IsRemoteConfigsReady()) return defaultValue;
    return parse_int32(service->GetRemoteConfigsValueAsString(key, text(defaultValue))).value_or(defaultValue);
}

std::string GAWrapper::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    auto* service = Service();
    if (!service || !service->IsRemoteConfigsReady()) return defaultValue;
    return service->GetRemoteConfigsValueAsString(key, defaultValue);
}

// ---------------------------------------------------------------- banner test group

void GAWrapper::InitABTest() {
    ABTest = std::make_unique<::ABTest>();
    engine::EngineRandom::InitState(clock_millisecond());
    const float draw = engine::EngineRandom::Value();
    ABTest->ShowBanner.Default = draw < 0.5f;
    ABTest->ShowBanner.Init();  // a stored group wins over the draw
    if (auto* service = Service()) service->SetCustomDimension01(ABTest->ShowBanner.Value() ? "banner-a" : "banner-b");
}

// ---------------------------------------------------------------- rewarded-video timing and ad events

void GAWrapper::StartRewardTimer(const std::string& adid) {
    currentRewardedVideoPlacement = adid;
    if (auto* service = Service()) service->StartTimer(adid);
}

std::int64_t GAWrapper::StopRewardTimer(const std::string& adid) {
    auto* service = Service();
    const std::int64_t elapsed = service ? service->StopTimer(adid) : 0;
    currentRewardedVideoPlacement.reset();
    return elapsed;
}

void GAWrapper::NewAdEvent(services::AdAction action, services::AdKind adType, const std::string& sdkName,
                           const std::string& placement, std::optional<std::int64_t> duration) {
    if (auto* service = Service()) service->AddAdEvent(action, adType, sdkName, placement, duration);
}

// ---------------------------------------------------------------- senders

void GAWrapper::Design(const std::string& eventId) {
    if (auto* service = Service()) service->AddDesignEvent(eventId);
}

void GAWrapper::Progression(ProgressionStatus status, const std::string& p1, const std::string& p2,
                            std::optional<std::string> p3) {
    if (auto* service = Service()) service->AddProgressionEvent(status, p1, p2, p3);
}

void GAWrapper::Resource(ResourceFlow flow, const std::string& currency, int amount, const std::string& itemType,
                         const std::string& itemId) {
    if (auto* service = Service()) service->AddResourceEvent(flow, currency, amount, itemType, itemId);
}

// ---------------------------------------------------------------- design events

void GAWrapper::DE_Enter() { Design("homepage:enter"); }
void GAWrapper::DE_Sound() { Design("homepage:set:sound"); }
void GAWrapper::DE_Vibrate() { Design("homepage:set:vibrate"); }
void GAWrapper::DE_Shop() { Design("homepage:shop"); }
void GAWrapper::DE_ShopRandom() { Design("homepage:shop:random"); }
void GAWrapper::DE_ShopSelect(int id) { Design(fmt::format("homepage:shop:skin_{0}", id)); }
void GAWrapper::DE_PushEnter() { Design("push:enter"); }

void GAWrapper::HomePageGamePageLevelRepeatDead(int level, int dead) {
    Design(fmt::format("homePage:gamePage:repeat:repeat_{1}:{0}", dead, level));
}

void GAWrapper::OnUserEnterMainPageClickButtonDesignEvent() { Design("homePage: enter"); }

// ---------------------------------------------------------------- progression events

void GAWrapper::OnProgressionStart(int levelNumber) {
    Progression(ProgressionStatus::Start, "game", "level", text(levelNumber));
}
void GAWrapper::OnProgressionComplete(int levelNumber) {
    Progression(ProgressionStatus::Complete, "game", "level", text(levelNumber));
}
void GAWrapper::OnProgressionFailScore(int levelNumber) {
    Progression(ProgressionStatus::Fail, "game", "level", text(levelNumber));
}
void GAWrapper::OnProgressionClickNextLevel(int levelNumber) {
    engine::Debug::Log("next level:" + text(levelNumber));
    Progression(ProgressionStatus::Complete, "resultPage", "next level", text(levelNumber));
}
void GAWrapper::PE_GoldClick(int level, bool click) {
    Progression(ProgressionStatus::Complete, "gold_get", click ? "rewardVideo" : "no", text(level));
}
void GAWrapper::PE_SuccessPageInterstitialOnClickNext(int level) {
    Progression(ProgressionStatus::Complete, "ReplayPage", "carry", text(level));
}
void GAWrapper::PE_FailPageInterstitialOnClickRestart(int level) {
    Progression(ProgressionStatus::Fail, "ReplayPage2", "replay", text(level));
}
void GAWrapper::PE_VideoReviveClick(bool b, int level) {
    Progression(ProgressionStatus::Fail, "Continue_get", b ? "video" : "no", text(level));
}
void GAWrapper::PE_VideoRevive(int level) {
    Progression(ProgressionStatus::Fail, "ContinueGet_page", "life_video", text(level));
}
void GAWrapper::PE_ResetClick(int level) {
    Progression(ProgressionStatus::Complete, "continuePage", "replay", text(level));
}
void GAWrapper::PE_ResetClickCount(int level, int count) {
    Progression(ProgressionStatus::Complete, "continuePage2", text(count), text(level));
}
void GAWrapper::PE_UndoClick(int level) {
    Progression(ProgressionStatus::Complete, "continuePage3", "Undo", text(level));
}
void GAWrapper::PE_SkinRewardClick(bool b, int level) {
    Progression(ProgressionStatus::Complete, "Skin_get", b ? "use" : "no", text(level));
}
void GAWrapper::PE_SKinRewardGet(int level) {
    Progression(ProgressionStatus::Complete, "SkinGet_page", text(level), std::nullopt);
}
void GAWrapper::PE_SkipClick(int level) {
    Progression(ProgressionStatus::Complete, "skip_get", "click", text(level));
}
void GAWrapper::PE_CoinReviveClick(bool b, int level) {
    Progression(ProgressionStatus::Fail, "continuePage", b ? "gold" : "no", text(level));
}
void GAWrapper::PE_DoubleCoinClick(bool b, int level) {
    Progression(ProgressionStatus::Complete, "resultPage", b ? "rewardVideo" : "no", text(level));
}
void GAWrapper::PE_TreasureClick(bool b, int level) {
    Progression(ProgressionStatus::Complete, "treasurePage", b ? "video" : "no", text(level));
}
void GAWrapper::PE_DoubleCoinGet(int level) {
    Progression(ProgressionStatus::Complete, "rewardVideo_page", text(level), std::nullopt);
}
void GAWrapper::PE_TreasureGet(int level) {
    Progression(ProgressionStatus::Complete, "treasureGet_page", text(level), std::nullopt);
}
void GAWrapper::PE_CoinReive(int level) {
    Progression(ProgressionStatus::Fail, "continuePage", "life_get", text(level));
}
void GAWrapper::PE_ParkClick(int level) {
    Progression(ProgressionStatus::Complete, "park_get", "click", text(level));
}
void GAWrapper::PE_Skip(int level) {
    Progression(ProgressionStatus::Complete, "skip_get", "videoAd", text(level));
}
void GAWrapper::PE_ReviveTimeClick(bool b, int level) {
    Progression(ProgressionStatus::Fail, "timePage", b ? "timevideo" : "no", text(level));
}
void GAWrapper::PE_ReviveTime(int level) {
    Progression(ProgressionStatus::Fail, "timevideo_Page", "time_video", text(level));
}
void GAWrapper::PE_ChallengeFail(int level, bool isTimeout) {
    Progression(ProgressionStatus::Fail, "continuePage3", isTimeout ? "time" : "bomb", text(level));
}

// ---------------------------------------------------------------- resource events

void GAWrapper::RE_VideoSkin() { Resource(ResourceFlow::Source, "skin", 1, "Skin_get", "videoAd"); }
void GAWrapper::RE_VideRevive() { Resource(ResourceFlow::Source, "life", 1, "Continue", "videoAd"); }
void GAWrapper::RE_ShopBuySkin(int skinid, int cost) {
    Resource(ResourceFlow::Sink, "gold", cost, "skin", fmt::format("skin_{0}", skinid));
}
void GAWrapper::RE_ShopVideoCoin() { Resource(ResourceFlow::Source, "gold", 100, "gold_get", "rewardVideo"); }
void GAWrapper::RE_TimeRevive() { Resource(ResourceFlow::Source, "time", 5, "continue", "videoAd"); }
void GAWrapper::RE_VideoDoubleCoin() { Resource(ResourceFlow::Source, "chance", 1, "bonus_coins", "videoAd"); }
void GAWrapper::RE_VideoTwoKey() { Resource(ResourceFlow::Source, "key", 2, "key_get", "videoAd"); }
void GAWrapper::RE_ShopVideoSkin() { Resource(ResourceFlow::Source, "skin", 1, "skin_get", "ramdom_video"); }
void GAWrapper::RE_CoinRevive() { Resource(ResourceFlow::Source, "life", 1, "continue", "gold"); }
void GAWrapper::RE_VideoSkip() { Resource(ResourceFlow::Source, "skip", 1, "skip_get", "videoAd"); }

// ---------------------------------------------------------------- business events

void GAWrapper::NewBusinessEvent(const std::string&, int, const std::string&, const std::string&, const std::string&,
                                 const std::string&, const std::string&) {}

void GAWrapper::NewBusinessEvent(const std::string&, int, const std::string&, const std::string&, const std::string&,
                                 const std::string&) {}
