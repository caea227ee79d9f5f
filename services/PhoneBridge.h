#pragma once
// Stand-in for the app's bridge to the phone's runtime: device information,
// the default locale, toasts, the maker's support class for patterned
// vibration, and opening the app's store page.
//
// Nothing here reaches the operating system: toasts are kept for the window
// to draw, vibrations are counted and handed to an optional hook (the
// application may turn them into a gamepad rumble), and addresses are only
// recorded and logged, never opened through a shell.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/DeviceInfo.h"
#include "services/RecentHistory.h"

namespace services {

class MainThreadQueue;
class ServicesConfig;

struct PhoneLocale {
    std::string country;
    std::string language;
};

struct Toast {
    std::string text;
    double shownAt = 0.0;  // real time, seconds
    double seconds = 0.0;  // how long it stays
};

struct VibrationRequest {
    std::string caller;                  // the object that asked (the support class takes its name)
    std::vector<std::int64_t> pattern;   // milliseconds: pause, vibrate, pause, ...
    int repeat = -1;                     // index to repeat from; -1 once
};

class PhoneBridge {
public:
    PhoneBridge(const ServicesConfig& config, MainThreadQueue& queue);

    const DeviceInfo& Device() const { return m_device; }
    // The default locale; nothing when the runtime gives none
    // (bridge.localeAvailable = false).
    std::optional<PhoneLocale> DefaultLocale() const;

    // Shows a short message: logged and kept for bridge.toastSeconds.
    void ShowToast(const std::string& text);
    // Every toast shown so far, in order, and those still on screen now.
    const std::vector<Toast>& Toasts() const { return m_toasts; }
    std::vector<Toast> VisibleToasts() const;

    // The maker's support class: a patterned vibration. Patterns with a
    // negative duration or a repeat index outside the pattern are refused
    // (logged), as the phone refuses them.
    bool SetVibrator(const VibrationRequest& request);
    int VibrationCount() const { return m_vibrations; }
    // The most recent accepted vibrations (the game vibrates many times a level).
    static constexpr std::size_t kKeptVibrations = 256;
    const RecentHistory<VibrationRequest>& Vibrations() const { return m_vibrationLog; }
    // Called for every accepted vibration (e.g. to rumble a connected gamepad).
    void SetVibrationHook(std::function<void(const VibrationRequest&)> hook) { m_vibrationHook = std::move(hook); }

    // The store's app-details address for this application:
    // "{bridge.storeUrlBase}/store/apps/details?id={device.packageId}".
    std::string StorePageAddress() const;
    // Records and logs the store page address as opened.
    void OpenStorePage();
    const std::vector<std::string>& OpenedAddresses() const { return m_opened; }

private:
    MainThreadQueue& m_queue;
    DeviceInfo m_device;
    bool m_localeAvailable;
    std::string m_storeUrlBase;
    double m_toastSeconds;
    std::vector<Toast> m_toasts;
    int m_vibrations = 0;
    RecentHistory<VibrationRequest> m_vibrationLog{kKeptVibrations};
    std::function<void(const VibrationRequest&)> m_vibrationHook;
    std::vector<std::string> m_opened;
};

}  // namespace services
