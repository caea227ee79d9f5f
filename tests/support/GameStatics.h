#pragma once
// Everything the game keeps in statics between two runs in one process (the
// service locator, ad mediation state, the analytics front's flags, the
// published play field, device and seed sources, input, time scale, volume),
// put back as a fresh program has it. Game fixtures call it before they start
// and after they are torn down, so no test sees another's leftovers.

#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/random/SystemRandom.h"
#include "engine/time/Time.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsHost.h"
#include "game/ads/AdsRemoteConfig.h"
#include "game/ads/FirebaseAnalytics.h"
#include "game/ads/ToastMessage.h"
#include "game/analytics/GAWrapper.h"
#include "game/foundation/DeviceUtil.h"
#include "game/foundation/Game.h"
#include "game/playfield/GameManager.h"

namespace testsupport {

// The ad side alone: mediation hosts, remote orders, banner metrics, the ad log, toasts.
inline void ResetAdStatics() {
    AdsHost::Reset();
    AdsRemoteConfig::Reset();
    Ads::ResetBannerMetrics();
    FirebaseAnalytics::Clear();
    ToastMessage::Instance().Reset();
}

inline void ResetGameStatics() {
    ResetAdStatics();
    GameManager::Instance = nullptr;
    GGame::Game::Reset();
    GAWrapper::Inited = false;
    GAWrapper::currentRewardedVideoPlacement.reset();
    DeviceUtil::SetDeviceSource(nullptr);
    engine::SystemRandom::SetDefaultSeedSource({});
    engine::Input::Reset();
    engine::AudioListener::volume = 1.0f;
    engine::Time::timeScale = 1.0f;
}

}  // namespace testsupport
