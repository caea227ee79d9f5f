#pragma once
// The sound switch of the settings. The stored switch takes effect only here:
// whenever the button is shown it sets the engine's master volume to 1 (on) or
// 0 (off). A fresh install starts silent.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

class SoundButton : public engine::Behaviour {
public:
    // First frame: refresh, then listen to the button on this object.
    void Start() override;
    void OnEnable() override;

    // Master volume and picture from User.SoundEnable.
    void UpdateSoundButton();
    // The master volume from User.SoundEnable alone (1 on, 0 off).
    static void ApplySoundSwitch();
    // Decided by the current master volume: 0 turns sound on, 1 turns it
    // off, any other volume leaves the switch alone; then refreshes.
    void ToggleSound();

    // authored configuration
    engine::Ref<engine::Image> img;
    engine::SpritePtr onSprite;
    engine::SpritePtr offSprite;
};
