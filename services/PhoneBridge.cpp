#include "services/PhoneBridge.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "services/MainThreadQueue.h"
#include "services/ServicesConfig.h"

namespace services {

namespace {

DevicePlatform platform_from_text(const std::string& text) {
    if (text == "ios") return DevicePlatform::IOS;
    if (text == "desktop") return DevicePlatform::Desktop;
    return DevicePlatform::Android;
}

// Percent-encodes everything but the unreserved characters of an address.
std::string encode_query_value(const std::string& value) {
    std::string out;
    for (unsigned char c : value) {
        bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        out += unreserved ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return out;
}

}  // namespace

PhoneBridge::PhoneBridge(const ServicesConfig& config, MainThreadQueue& queue)
    : m_queue(queue),
      m_localeAvailable(config.Bool("bridge.localeAvailable")),
      m_storeUrlBase(config.String("bridge.storeUrlBase")),
      m_toastSeconds(config.Number("bridge.toastSeconds")) {
    m_device.platform = platform_from_text(config.String("device.platform"));
    m_device.model = config.String("device.model");
    const auto& screen = config.At("device.screen");
    m_device.screen = {screen[0].get<int>(), screen[1].get<int>()};
    const auto& safe = config.At("device.safeArea");
    m_device.safeArea = {safe[0].get<float>(), safe[1].get<float>(), safe[2].get<float>(), safe[3].get<float>()};
    m_device.displayScale = static_cast<float>(config.Number("device.displayScale"));
    m_device.country = config.String("device.country");
    m_device.language = config.String("device.language");
    m_device.packageId = config.String("device.packageId");
}

std::optional<PhoneLocale> PhoneBridge::DefaultLocale() const {
    if (!m_localeAvailable) return std::nullopt;
    return PhoneLocale{m_device.country, m_device.language};
}

void PhoneBridge::ShowToast(const std::string& text) {
    engine::Debug::Log("[toast] " + text);
    m_toasts.push_back({text, m_queue.Now(), m_toastSeconds});
}

std::vector<Toast> PhoneBridge::VisibleToasts() const {
    std::vector<Toast> visible;
    double now = m_queue.Now();
    std::copy_if(m_toasts.begin(), m_toasts.end(), std::back_inserter(visible),
                 [now](const Toast& t) { return now >= t.shownAt && now < t.shownAt + t.seconds; });
    return visible;
}

bool PhoneBridge::SetVibrator(const VibrationRequest& request) {
    bool negative = std::any_of(request.pattern.begin(), request.pattern.end(), [](auto ms) { return ms < 0; });
    bool badRepeat = request.repeat < -1 || request.repeat >= static_cast<int>(request.pattern.size());
    if (request.pattern.empty() || negative || badRepeat) {
        engine::Debug::LogWarning(fmt::format("[vibrate] refused pattern [{}] repeat {} from {}",
                                              fmt::join(request.pattern, ", "), request.repeat, request.caller));
        return false;
    }
    ++m_vibrations;
    m_vibrationLog.Add(request);
    engine::Debug::Log(fmt::format("[vibrate] pattern [{}] repeat {}", fmt::join(request.pattern, ", "),
                                   request.repeat));
    if (m_vibrationHook) m_vibrationHook(request);
    return true;
}

std::string PhoneBridge::StorePageAddress() const {
    std::string base = m_storeUrlBase;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/store/apps/details?id=" + encode_query_value(m_device.packageId);
}

void PhoneBridge::OpenStorePage() {
    std::string address = StorePageAddress();
    engine::Debug::Log("[store] open " + address);
    m_opened.push_back(std::move(address));
}

}  // namespace services
