#pragma once
// The coin counter: the player's balance in decimal next to a coin icon. It
// follows every change of the balance through the profile's change callback,
// and widens its number rectangle with the number of digits. A temporary
// copy shown over a popup is kept exactly over the HUD's counter (`Over`),
// wherever the popup container is and however it is scaled.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/foundation/Multicast.h"

namespace engine {
class Animation;
class Text;
class Transform;
}  // namespace engine

class CoinUI : public engine::Behaviour {
public:
    // First frame: show the balance, subscribe to its changes, rest the icon.
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Number rectangle width = 160 + 20 * max(0, characters - 1), then the text.
    void SetNum(int num);
    void PlayIconAnim();
    void StopIconAnim();
    void PlayNumAnim();
    void StopNumAnim();

    static constexpr float kBaseWidth = 160.0f;
    static constexpr float kWidthPerCharacter = 20.0f;

    // authored configuration
    engine::Ref<engine::Animation> Icon;
    engine::Ref<engine::Animation> Num;
    engine::Ref<engine::Text> CoinNum;
    engine::Ref<engine::Transform> Over;  // the HUD's counter, for a temporary copy; null on the HUD's own

private:
    static void StopAnim(engine::Animation& anim);

    Multicast<const int&>::Token m_coinsToken = 0;  // 0: not subscribed
};
