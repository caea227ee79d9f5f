#pragma once
// The coin flight effect: a group of coin images bursts out (authored
// "CoinFly" animation), then each coin flies to the coin counter, fading as
// it arrives, and the reward is paid in portions, one per landing coin, so
// the counter counts up while the coins arrive.
//
// The component sits on the animated coin group itself (the animation's end
// event calls OnCoinFlyAnimEnd on it); its direct children are the coins.

#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class CoinFly : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    CoinFly();

    // First frame: the temporary counter (when CreateCoinUi), then rest invisible at the first pose.
    void Start() override;

    // Starts a flight paying coinNum coins.
    void FlyCoin(int coinNum);
    // Shows or hides every coin image (every direct child of the FlyCoinsAnim object).
    void SetCoinVisible(bool b);
    // End of the burst animation: launch the coins and share out the portions.
    void OnCoinFlyAnimEnd();
    // One coin has landed: pay its portion.
    void OnOneCoinFlyEnd();
    // Raises onCoinFlyEnd.
    void OnCoinFlyEnd();
    // Destroys the temporary counter, once.
    void Dismiss();

    static constexpr float kFlightSeconds = 0.3f;
    static constexpr float kLaunchStepSeconds = 0.05f;
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kEndDelaySeconds = 0.1f;

    // authored configuration
    bool CreateCoinUi = true;
    engine::Ref<engine::Animator> FlyCoinsAnim;
    // Raised 0.1 s after the last coin has landed.
    engine::UIEvent onCoinFlyEnd;

    // run-time state
    engine::Ref<engine::GameObject> m_coinui;
    int m_num = 0;
    std::vector<engine::Ref<engine::Transform>> m_coins;
    std::vector<int> m_coinGets;
    bool m_dismissed = false;

private:
    std::vector<engine::Transform*> CoinImages() const;
};
