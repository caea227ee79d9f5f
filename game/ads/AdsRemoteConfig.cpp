#include "game/ads/AdsRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonExcerpt.h"
#include "engine/resources/JsonParse.h"
#include "engine/time/Clock.h"
#include "game/ads/AdsHost.h"
#include "game/ads/FirebaseAnalytics.h"
#include "game/ads/Logger.h"
#include "services/Services.h"

const std::string AdsRemoteConfig::local_banner_order_str =
    "{\r\n"
    "  \"default\": \"a1,a2,f1,f2,u\",\r\n"
    "  \"tr\": \"a1,a2,f1,f2,u\",\r\n"
    "  \"br\": \"a1,a2,f1,f2,u\",\r\n"
    "  \"local\": \"\"\r\n"
    "}";
const std::string AdsRemoteConfig::local_interstitial_order_str =
    "{\r\n"
    "  \"default\": \"a1,a2,a3,f1,f2,u,f3\",\r\n"
    "  \"tr\": \"f2,f1,u,a1,a2,a3,f3,\",\r\n"
    "  \"br\": \"a2,a1,a3,u,f1,f2,f3\",\r\n"
    "  \"local\": \"\"\r\n"
    "}";
const std::string AdsRemoteConfig::local_rewarded_video_order_str =
    "{\r\n"
    "  \"default\": \"a1,a2,f1,f2,u\",\r\n"
    "  \"tr\": \"f2,f1,a1,a2,u\",\r\n"
    "  \"br\": \"a2,a1,f2,f1,u\",\r\n"
    "  \"local\": \"\"\r\n"
    "}";

namespace {

bool is_blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A document member's order string; anything but a text is a bad document.
std::string member_text(const nlohmann::json& doc, const std::string& name) {
    const auto& value = doc.at(name);
    if (!value.is_string()) throw std::runtime_error("member \"" + name + "\" is not a text");
    return value.get<std::string>();
}

}  // namespace

void AdsRemoteConfig::Init() {
    auto* hub = services::Services::Current();
    if (!hub) {
        Logger::LogError("AdsRemoteConfig: no services are running; the built-in ad orders are used");
        return;
    }
    hub->remoteConfig().CheckAndFixDependenciesAsync([](services::DependencyStatus status) {
        dependencyStatus = status;
        if (status == services::DependencyStatus::Available)
            InitializeFirebase();
        else
            Logger::LogError("Could not resolve all Firebase dependencies: " + std::string(services::ToString(status)));
    });
}

void AdsRemoteConfig::InitializeFirebase() {
    auto* hub = services::Services::Current();
    if (!hub) return;
    std::map<std::string, std::string> defaults{{ad_banner, local_banner_order_str},
                                                {ad_inter, local_interstitial_order_str},
                                                {ad_config, local_rewarded_video_order_str}};
    hub->remoteConfig().SetDefaultsAsync(std::move(defaults));
    Logger::Log("RemoteConfig configured and ready!");
    isFirebaseInitialized = true;
    FirebaseAnalytics::LogEvent("[qv]init ads");
    FetchDataAsync();
}

void AdsRemoteConfig::FetchDataAsync() {
    auto* hub = services::Services::Current();
    if (!hub) return;
    Logger::Log("Fetching data...");
    hub->remoteConfig().FetchAsync(0.0, [](services::TaskOutcome outcome) { FetchComplete(outcome); });
}

void AdsRemoteConfig::FetchComplete(services::TaskOutcome fetchTask) {
    switch (fetchTask) {
        case services::TaskOutcome::Cancelled: Logger::Log("Fetch canceled."); break;
        case services::TaskOutcome::Faulted: Logger::Log("Fetch encountered an error."); break;
        case services::TaskOutcome::Completed: Logger::Log("Fetch completed successfully!"); break;
    }
    auto* hub = services::Services::Current();
    if (!hub) return;
    const services::FetchInfo& info = hub->remoteConfig().Info();
    switch (info.lastFetchStatus) {
        case services::LastFetchStatus::Success: {
            hub->remoteConfig().ActivateAsync();
            // The fetch time is kept in real seconds; shown as the local wall-clock moment.
            auto fetchedAt =
                engine::WallClock::Now().AddSeconds(info.fetchTimeSeconds - engine::WallClock::RealSeconds());
            Logger::Log(fmt::format("Remote data loaded and ready (last fetch time {0}).", fetchedAt.ToIso()));
            break;
        }
        case services::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == services::FetchFailureReason::Throttled)
                Logger::Log("Fetch throttled until " + info.throttledEndTime);
            else if (info.lastFetchFailureReason == services::FetchFailureReason::Error)
                Logger::Log("Fetch failed for unknown reason");
            break;
        case services::LastFetchStatus::Pending: Logger::Log("Latest Fetch call still pending."); break;
    }
}

std::string AdsRemoteConfig::GetBannerOrder() {
    return GetOrder(ad_banner, local_banner_order_str, AdPlacement::Banner);
}

std::string AdsRemoteConfig::GetInterstitialOrder() {
    return GetOrder(ad_inter, local_interstitial_order_str, AdPlacement::Interstitial);
}

std::string AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement placement) {
    return GetOrder(ad_config, local_rewarded_video_order_str, placement);
}

std::string AdsRemoteConfig::GetOrder(const std::string& key, const std::string& localDocument, AdPlacement placement) {
    auto* hub = services::Services::Current();
    if (isFirebaseInitialized && hub)
        return PickOrder(hub->remoteConfig().GetValue(key).value, placement, "remote value \"" + key + "\"");
    return PickOrder(localDocument, placement, "built-in document \"" + key + "\"");
}

std::string AdsRemoteConfig::GetConfigStr(const std::string& jsonText, AdPlacement placement) {
    return PickOrder(jsonText, placement, "document");
}

std::string AdsRemoteConfig::PickOrder(const std::string& jsonText, AdPlacement placement, const std::string& source) {
    std::string country = lower(GetISOCode());
    Logger::Log("country: " + country);
    try {
        if (auto deep = engine::JsonNestingError(jsonText, "the document")) throw std::runtime_error(*deep);
        auto doc = nlohmann::json::parse(jsonText);
        if (!doc.is_object()) throw std::runtime_error("the document is not a JSON object");
        ConfigGetEvent(!doc.contains(local), placement);
        if (doc.contains(country)) return member_text(doc, country);
        if (doc.contains("default")) return member_text(doc, "default");
        ConfigGetEvent(false, placement);
        return default_config;
    } catch (const std::exception& e) {
        Logger::LogError(
            fmt::format("ad order {} cannot be read ({}); using the order {}", source, engine::ParserMessageExcerpt(e.what()), default_config));
        ConfigGetEvent(false, placement);
        return default_config;
    }
}

void AdsRemoteConfig::ConfigGetEvent(bool remote, AdPlacement placement) {
    if (isFirebaseInitialized) FirebaseAnalytics::LogEvent(remote ? "remote ad config" : "local ad config");
    if (AdsHost::AnalyticsInited()) {
        if (auto* hub = services::Services::Current())
            hub->analytics().AddDesignEvent(fmt::format(
                fmt::runtime(remote ? "ads:config:remote:{0}" : "ads:config:local:{0}"), ToString(placement)));
    }
    Logger::Log(remote ? "got remote config" : "got local config");
}

std::string AdsRemoteConfig::GetISOCode() {
    std::optional<std::string> code;
    auto* hub = services::Services::Current();
    auto platform = hub ? hub->bridge().Device().platform : services::DevicePlatform::Desktop;
    if (platform == services::DevicePlatform::Android)
        code = GetISOCodeOnAndroid();
    else if (platform == services::DevicePlatform::IOS)
        code = GetISOCodeOnIOS();
    else
        code = RuntimeRegion();
    if (!code || is_blank(*code)) return "unknown";
    return *code;
}

std::optional<std::string> AdsRemoteConfig::GetISOCodeOnAndroid() {
    auto* hub = services::Services::Current();
    if (!hub) {
        engine::Debug::Log("cls null");
        return std::nullopt;
    }
    auto locale = hub->bridge().DefaultLocale();
    if (!locale) {
        engine::Debug::Log("locale null");
        return std::nullopt;
    }
    engine::Debug::Log("Android lang: " + locale->language + "_" + locale->country);
    return locale->country;
}

// The region of the process locale ("de_DE.UTF-8" -> "DE"); none for C/POSIX.
std::optional<std::string> AdsRemoteConfig::RuntimeRegion() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string text(value);
        auto underscore = text.find('_');
        if (underscore == std::string::npos) return std::nullopt;
        std::string region = text.substr(underscore + 1, 2);
        bool letters = region.size() == 2 &&
                       std::all_of(region.begin(), region.end(), [](unsigned char c) { return std::isalpha(c); });
        if (!letters) return std::nullopt;
        std::transform(region.begin(), region.end(), region.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return region;
    }
    return std::nullopt;
}

void AdsRemoteConfig::Reset() {
    isFirebaseInitialized = false;
    dependencyStatus = services::DependencyStatus::UnavailableOther;
}
