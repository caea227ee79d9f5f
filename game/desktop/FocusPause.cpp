#include "game/desktop/FocusPause.h"

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/MagTubeController.h"
#include "game/screens/GameScreen.h"
#include "game/screens/UIManager.h"

void FocusPause::OnApplicationPause(bool paused) {
    if (!paused) {
        Restore();
        return;
    }
    ShowPauseOverlay();
    if (m_muted) return;
    m_savedVolume = engine::AudioListener::volume;
    engine::AudioListener::volume = 0.0f;
    m_muted = true;
    engine::Debug::Log(fmt::format("Game paused in the background (volume {:g} muted)", m_savedVolume));
}

void FocusPause::OnDestroy() { Restore(); }

void FocusPause::ShowPauseOverlay() {
    // Only over the plain HUD: a popup already holds the game.
    UIManager* ui = UIManager::Instance.Get();
    if (!ui || !ui->GameScreen || !ui->GameScreen->gameObject().activeInHierarchy()) return;
    if (!ui->Popup || ui->Popup->childCount() > 0) return;
    // A button held when the focus went keeps no hold on the tube; the overlay takes the next touches.
    if (GameManager* gm = GameManager::Instance.Get(); gm && gm->magTube) gm->magTube->OnPointerUp();
    ui->ShowPausedScreen();
}

void FocusPause::Restore() {
    if (!m_muted) return;
    m_muted = false;
    if (engine::AudioListener::volume == 0.0f) engine::AudioListener::volume = m_savedVolume;
    engine::Debug::Log(fmt::format("Game resumed (volume {:g})", engine::AudioListener::volume));
}
