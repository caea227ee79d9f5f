#pragma once
// The game-flow controller: one scene component for the whole run. It holds
// the current level number and the flow state (Hall -> Gaming -> Result ->
// Gaming ...), loads the player data at creation, starts and restarts levels
// through the play field, runs the short timed sequences after a won or lost
// level, and takes the touches of the full-screen touch surface.
//
// The play field reports progress and completion here; the screens call back
// to start the next level, restart, revive or forward touches. Everything is
// reached through the static Instance.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "game/flow/GameState.h"
#include "game/playfield/BallColor.h"

namespace engine {
class ParticleSystem;
}
class GameManager;
class HomeCompartmentController;
class UIBanner;

class GamePlay : public engine::Behaviour {
public:
    // lifecycle hooks the engine calls
    // Creation step: single instance, random seed, profile, stage table, skins.
    void Awake() override;
    // First frame: straight into play.
    void Start() override;
    void OnDestroy() override;

    // properties
    bool IsStageReady() const { return m_isStageReady; }
    void SetIsStageReady(bool value) { m_isStageReady = value; }
    float Progress() const { return m_progress; }
    // Stores the value and animates the HUD's progress bar to it over 0.2 s.
    void SetProgress(float value);
    int Score() const { return m_score; }
    // Stores the value and shows it on the HUD.
    void SetScore(int value);
    int CurrentLevel() const { return m_currentLevel; }
    void SetCurrentLevel(int value) { m_currentLevel = value; }
    // True while in Gaming.
    bool IsGameState() const;
    // True while in Hall or Gaming.
    bool IsPlaying() const;

    // operations other objects call
    void Play();
    void Restart();
    void NextLevel();
    void EnterHallState();
    // Back into Gaming without touching the board.
    void Revive();
    // Resets the attempt and rebuilds the level `User.LevelNum`; the level is
    // built before this returns. `isHall` has no effect.
    void ResetGame(bool isHall);
    void EnterGameState();
    // Both arguments have no effect.
    void EnterResultState(bool isSucc, bool arrive);
    // The level is won; ignored while in Result.
    void GameSuccess();
    // The level is lost; `arrive` suppresses the revive offer. Ignored in Result.
    void GameFail(bool arrive);
    // Builds the level alone, without the reset steps.
    void LoadLevel();
    bool HasDoubleReward() const;
    int GetLevelPoint() const;
    // First-level hint: may show it when `home` has just completed.
    void CheckShowGuide(HomeCompartmentController& home);
    // First-level hint: dismisses it once a colour other than the completed one is chosen.
    void CheckCloseGuide(BallColor c);

    // touch forwarding from the touch surface
    void OnPointerDown(engine::PointerEventData& eventData);
    void OnPointerUp(engine::PointerEventData& eventData);
    void OnDrag(engine::PointerEventData& eventData);

    // Read by the AdMob adapter; nothing sets it.
    static inline bool DEBUG = false;
    static inline engine::Ref<GamePlay> Instance;

    // authored configuration (read, never written at run time)
    engine::Ref<engine::ParticleSystem> ResultParticle;
    engine::Ref<::UIBanner> UIBanner;
    engine::Ref<::GameManager> GameManager;

    // run-time state
    ::GameState GameState = ::GameState::Hall;
    // Set when the level ended with a score above the stored best.
    bool IsNewRecord = false;
    // Level resets pressed since the last success.
    int ResetCount = 0;
    // Wins whose level number was stored (raised, or held at the top of its
    // range); a reset in the first moment of a win cancels it before that.
    int WinsStored = 0;

private:
    engine::Routine ResetGameCo();
    engine::Routine GameSuccessCo();
    engine::Routine GameFailCo(bool arrive);
    void StopResultParticle(bool clear);
    // Whether a finger other than `pointerId` is still on the screen.
    static bool OtherFingerDown(int pointerId);

    bool m_isStageReady = false;
    float m_progress = 0.0f;
    int m_score = 0;
    int m_currentLevel = 1;
    bool m_hasShowGuide = false;
    bool m_isGuideDone = false;
    BallColor m_guideCompleteColor{};
    engine::RoutineHandle m_successRoutine;  // the running success sequence, if any
};
