#pragma once
// The level-lost popup: a five-second revive offer by rewarded video with a
// decline button from 2 s, then a restart offer; restarts show an
// interstitial when pacing allows.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/screens/UISingletonScreen.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class ProgressUI;
class ResultScoreUI;

class FailScreen : public UISingletonScreen<FailScreen> {
public:
    // First frame: arrive / no-arrive artwork, progress and score displays.
    void Start() override;

    // Lays the screen out for a revive offer (starting the countdown) or a restart offer.
    void Show(bool canRevive);
    engine::Routine CountDown();
    void ClickVideoRevive();
    void ClickNoThanks();
    void ClickRestart();
    void Restart(bool needAds);
    engine::Routine DoReviveDelay();
    engine::Routine DoReviveFailDelay();

    static constexpr float kCountdownSeconds = 5.0f;
    static constexpr float kNoThanksAfterSeconds = 2.0f;
    static constexpr float kReviveDelaySeconds = 0.1f;

    // authored configuration
    engine::Ref<ProgressUI> Progress;
    std::vector<engine::Ref<ResultScoreUI>> ResultScoreUi;
    engine::Ref<engine::GameObject> ArriveUI;
    engine::Ref<engine::GameObject> NoArriveUI;
    engine::Ref<engine::GameObject> BtnRestart;
    engine::Ref<engine::GameObject> NetworkFail;
    engine::Ref<engine::GameObject> BtnRevive;
    engine::Ref<engine::GameObject> BtnNoThanks;
    engine::Ref<engine::GameObject> NodeScore;
    engine::Ref<engine::GameObject> NodeProgress;
    engine::Ref<engine::GameObject> NodeCountdown;
    engine::Ref<engine::Text> CountdownText;
    engine::Ref<engine::Image> CountdownProgress;

    // Set by the game flow right after creation; true suppresses the revive offer.
    bool IsArrive = false;

private:
    engine::RoutineHandle m_countdown;
    // The countdown's clock, game seconds.
    float m_countdownStart = 0.0f;
    float m_countdownDuration = kCountdownSeconds;
    float m_countdownElapsed = 0.0f;
};
