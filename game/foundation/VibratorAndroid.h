#pragma once
// The phone's haptics on Android: asks the maker's support class (through the
// phone bridge) for one short patterned vibration, and drops requests that
// come within vibratorTimeDelay of the last one. The guard re-opens by a
// delayed call on scaled game time, so while the game is paused (time scale
// 0) it stays closed and requests are dropped. One per run: a second copy
// destroys its object; the first survives scene changes.
//
// On other platforms the guard still runs but nothing is sent.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "services/PhoneBridge.h"

class VibratorAndroid : public engine::Behaviour {
public:
    // The support class as the phone bridge offers it. The real call is
    // GetInstance(name of the asking object) then SetVibrator(pattern, repeat)
    // on the result; one request carries all three.
    using SupportClass = std::function<void(const services::VibrationRequest&)>;
    // Replaces the support class (tests); unset, requests go to the phone
    // bridge of services::Services::Current(), and without one nowhere.
    static void SetSupportClass(SupportClass support);
    // Sends `request` when running on Android; false when nothing was sent.
    static bool SendToSupportClass(const services::VibrationRequest& request);

    // The light shake: a 15 ms pause, then 30 ms of vibration, not repeated.
    static constexpr std::int64_t kLightPauseMs = 15;
    static constexpr std::int64_t kLightVibrateMs = 30;
    static constexpr int kNoRepeat = -1;

    // lifecycle hooks the engine calls
    void Awake() override;
    void OnDestroy() override;

    // operations other objects call
    // Vibrates unless a vibration was asked for less than vibratorTimeDelay ago.
    void ShowLightShake();
    void PlayLightShake();
    // Re-opens the guard (the delayed call of PlayLightShake).
    void InvokeTime();
    // True when ready to vibrate.
    bool isVibratoring() const { return m_isVibratoring; }

    static inline engine::Ref<VibratorAndroid> Instance;

    // authored configuration
    float vibratorTimeDelay = 0.15f;  // seconds of scaled game time

private:
    bool m_isVibratoring = true;  // true: ready; false: within vibratorTimeDelay of the last request
};
