#include "game/screens/SoundButton.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/Game.h"

void SoundButton::Start() {
    UpdateSoundButton();
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        engine::Ref<SoundButton> self(this);
        button->onClick.AddListener([self] {
            if (self) self->ToggleSound();
        });
    }
}

void SoundButton::OnEnable() { UpdateSoundButton(); }

void SoundButton::ApplySoundSwitch() {
    engine::AudioListener::volume = GGame::Game::User().SoundEnable.Value() ? 1.0f : 0.0f;
}

void SoundButton::UpdateSoundButton() {
    ApplySoundSwitch();
    const bool on = GGame::Game::User().SoundEnable.Value();
    if (img) img->sprite = on ? onSprite : offSprite;
}

void SoundButton::ToggleSound() {
    auto& enabled = GGame::Game::User().SoundEnable;
    if (engine::AudioListener::volume == 0.0f) {
        engine::AudioListener::volume = 1.0f;
        enabled.SetValue(true);
    } else if (engine::AudioListener::volume == 1.0f) {
        engine::AudioListener::volume = 0.0f;
        enabled.SetValue(false);
    }
    UpdateSoundButton();
}
