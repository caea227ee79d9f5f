#pragma once
// The haptics switch of the settings: a button whose picture shows whether
// vibration is on. The haptics calls read the stored switch themselves.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

class VibratorButton : public engine::Behaviour {
public:
    // First frame: refresh, then listen to the button on this object.
    void Start() override;
    void OnEnable() override;

    // The picture follows User.VibratorEnable.
    void UpdateVibratorButton();
    // Flips and stores the switch.
    void ToggleVibrator();

    // authored configuration
    engine::Ref<engine::Image> img;
    engine::SpritePtr onSprite;
    engine::SpritePtr offSprite;
};
