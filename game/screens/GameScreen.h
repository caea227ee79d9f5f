#pragma once
// The in-game HUD: level caption, progress bar, skip-level button paid for by
// a rewarded video, reset button, shop button with its badge, tap prompt,
// first-level hint and the settings group. The play field also hangs its
// colour-button panel (ConfigPanel) and win presentation under it.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine
class GameManager;
class UISettingGroup;

class GameScreen : public engine::Behaviour {
public:
    // lifecycle hooks the engine calls
    // Creation: "LEVEL 1" and an empty bar.
    void Awake() override;
    // First frame: hides the play field's big star and win text.
    void Start() override;
    // Polls the skip button at most every 0.5 s while in play.
    void Update() override;

    // operations other objects call
    void SetLevel(int lv);
    // Finishes any running bar tween, then tweens the fill to p over 0.2 s.
    void SetProgresss(float p);
    // The HUD shows no score: these do nothing.
    void SetScore(int score);
    void SetArriveNum(const std::string& text);
    void ShowSkinButton();
    void HideSkinButton(bool anim);
    // A new attempt: shop badge, hidden win text / skip / hint, tap prompt, settings closed.
    void OnGameStart();
    // Hides the skip button.
    void OnGameFinished();
    // Skip button shown exactly when level > 2, ads are on and a skip video is ready.
    void UpdateSkipButton();
    // Tap prompt shown, colour buttons hidden.
    void ShowTextGuide();
    // Tap prompt hidden, colour buttons shown.
    void CloseTextGuide();
    // A light haptic tick, at most every 0.05 s.
    void OnScoreChanged();
    engine::Routine ScaleCh();

    // click handlers bound to the HUD's buttons
    void OnClickSkin();
    void OnClickReset();
    void OnClickSkip();

    // The play-field controller.
    ::GameManager* GameManager() const;

    // Price of a shop unlock; the badge shows once the player can afford one.
    static constexpr int kShopCoinPrice = 300;
    static constexpr float kSkipPollSeconds = 0.5f;
    static constexpr float kSkipHoldSeconds = 2.0f;
    static constexpr float kProgressSeconds = 0.2f;

    // authored configuration (read, never written at run time)
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Image> Progress;
    engine::Ref<engine::GameObject> SkipButton;
    engine::Ref<engine::GameObject> TextGuide;
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::GameObject> ConfigPanel;
    engine::Ref<engine::GameObject> Guide;
    engine::Ref<::UISettingGroup> UISettingGroup;
    engine::Ref<engine::GameObject> ShopRedPoint;

    // run-time state
    float m_lastClickSkipTime = 0.0f;   // game seconds
    float m_lastCheckVideoTime = 0.0f;  // game seconds
    engine::RoutineHandle cor;          // the running score pulse, or empty
    glm::vec2 m_skinBtnPos{0.0f};

private:
    bool ShopBadgeWanted() const;
    void SetActiveIfChanged(engine::GameObject* go, bool active);
};
