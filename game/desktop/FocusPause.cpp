#include "game/desktop/FocusPause.h"

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

void FocusPause::OnApplicationPause(bool paused) {
    if (!paused) {
        Restore();
        return;
    }
    if (m_muted) return;
    m_savedVolume = engine::AudioListener::volume;
    engine::AudioListener::volume = 0.0f;
    m_muted = true;
    engine::Debug::Log(fmt::format("Game paused in the background (volume {:g} muted)", m_savedVolume));
}

void FocusPause::OnDestroy() { Restore(); }

void FocusPause::Restore() {
    if (!m_muted) return;
    m_muted = false;
    if (engine::AudioListener::volume == 0.0f) engine::AudioListener::volume = m_savedVolume;
    engine::Debug::Log(fmt::format("Game resumed (volume {:g})", engine::AudioListener::volume));
}
