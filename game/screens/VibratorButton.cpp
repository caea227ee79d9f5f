#include "game/screens/VibratorButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/Game.h"

void VibratorButton::Start() {
    UpdateVibratorButton();
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        engine::Ref<VibratorButton> self(this);
        button->onClick.AddListener([self] {
            if (self) self->ToggleVibrator();
        });
    }
}

void VibratorButton::OnEnable() { UpdateVibratorButton(); }

void VibratorButton::UpdateVibratorButton() {
    const bool on = GGame::Game::User().VibratorEnable.Value();
    if (img) img->sprite = on ? onSprite : offSprite;
}

void VibratorButton::ToggleVibrator() {
    auto& enabled = GGame::Game::User().VibratorEnable;
    enabled.SetValue(!enabled.Value());
    UpdateVibratorButton();
}
