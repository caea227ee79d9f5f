#pragma once
// A stand-alone popup that offers a fixed coin amount for a rewarded video,
// with a decline button shown after 2 s and a scripted big-coin animation
// while claiming.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/screens/UIScreen.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class AnimationEvent;

class CoinReward : public UIScreen {
public:
    void Start() override;
    // Refreshes the claim button at most every 0.5 s.
    void Update() override;

    void ShowNoThank();
    void UpdateVideoButton();
    void OnClickGet();
    void OnClickNoThank();
    engine::Routine FlyCoinsCo();
    // End of the burst: mask off, temporary counter gone.
    void CoinFlyEnd();
    // Does nothing.
    void NextLevel();

    // Coins per reward unit.
    static constexpr int kCoinsPerUnit = 5;

    // authored configuration
    engine::Ref<engine::RectTransform> TopCanvas;
    engine::Ref<engine::Button> BtnGet;
    engine::Ref<engine::GameObject> BtnShine;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> BtnNoThank;
    engine::Ref<engine::Text> Num;
    engine::Ref<engine::Animator> FlyCoins;
    engine::Ref<engine::Animator> BigCoin;
    engine::Ref<engine::GameObject> TouchMask;
    engine::Ref<AnimationEvent> FlyCoinEvent;

    // run-time state
    float m_lastCheckVideoTime = 0.0f;  // game seconds
    int m_num = 0;
    engine::Ref<engine::GameObject> m_coinui;
};
