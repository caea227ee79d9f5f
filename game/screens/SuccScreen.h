#pragma once
// The level-won popup: pays the level's coin reward on a tap, or five times
// as much for a rewarded video (coins fly to the counter; a video that fails
// or is skipped pays the level's reward), then starts the next level, with an
// interstitial on the tap path when pacing allows.

#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "game/screens/UISingletonScreen.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class CoinFly;

class SuccScreen : public UISingletonScreen<SuccScreen>, public engine::IPointerClickHandler {
public:
    // First frame: reward text, video offer or continue, coin effect on.
    void Start() override;

    // A tap on the screen outside its buttons.
    void OnPointerClick(engine::PointerEventData& eventData) override;

    void ShowContinue();
    void OnClickVideo();
    void ClickNextLevel();
    void NextLevel();
    void OnCoinFlyEnd();

    static constexpr int kVideoMultiplier = 5;
    static constexpr float kContinueDelaySeconds = 2.0f;

    // authored configuration
    engine::Ref<engine::GameObject> TouchMask;
    engine::Ref<engine::Text> CoinText;  // the tap's amount, "+N", beside the video's
    engine::Ref<engine::Text> CoinText5;
    engine::Ref<engine::GameObject> BtnVideo;
    engine::Ref<engine::GameObject> BtnContinue;
    engine::Ref<::CoinFly> CoinFly;

    // Read access for tests and tools.
    bool canClick() const { return m_canClick; }
    bool isRewarding() const { return m_isRewarding; }

private:
    static int RewardCoins();

    bool m_canClick = false;
    bool m_isRewarding = false;
};
