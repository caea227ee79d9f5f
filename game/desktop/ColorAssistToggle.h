#pragma once
// The colour-assist switch in the HUD's settings group, beside the sound and
// vibration switches: its face shows on (blue) or off (plain), a click flips
// ColorAssist's stored setting.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class ColorAssistToggle : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    // The C key may flip the setting while the group is open.
    void Update() override;

    void UpdateColorAssistButton();
    void ToggleColorAssist();

    // Adds the switch under the settings group's toggle panel ("Toggles"),
    // below the existing switches, and lengthens the panel to hold it. Null
    // (logged) when the group has no such panel.
    static ColorAssistToggle* AddTo(engine::RectTransform& settingGroup);

    // authored configuration
    engine::Ref<engine::Image> img;
    engine::SpritePtr onSprite;
    engine::SpritePtr offSprite;

private:
    bool m_shownOn = false;
};
