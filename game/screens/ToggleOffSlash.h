#pragma once
// The one look of every settings switch when it is off: the switch shows its
// grey off face (the toggle's own offSprite) and this lays a slash over its
// icon, so off reads as off at a glance. It follows the face the toggle
// shows, whichever toggle it is (sound, vibration, colour assist).

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class ToggleOffSlash : public engine::Behaviour {
public:
    void LateUpdate() override;

    // Adds the slash (drawn over the toggle's children) and this component to the toggle's object.
    static ToggleOffSlash& Attach(engine::GameObject& toggle, engine::Ref<engine::Image> face,
                                  engine::SpritePtr offSprite);

    static constexpr const char* kOffSprite = "ui/sprites/button_round_off";

    engine::Ref<engine::Image> face;
    engine::SpritePtr offSprite;
    engine::Ref<engine::GameObject> slash;
};
