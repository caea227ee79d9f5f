#include "services/presentation/AdPause.h"

#include "engine/audio/AudioListener.h"
#include "engine/time/Time.h"

namespace services {

namespace {
constexpr float kPaused = 0.0f;
}

// A run that ends during an ad leaves the static values as they were before it.
AdPause::~AdPause() { End(); }

void AdPause::Begin() {
    if (m_active) return;
    m_active = true;
    m_savedTimeScale = engine::Time::timeScale;
    m_savedVolume = engine::AudioListener::volume;
    engine::Time::timeScale = kPaused;
    engine::AudioListener::volume = kPaused;
}

void AdPause::End() {
    if (!m_active) return;
    m_active = false;
    if (engine::Time::timeScale == kPaused) engine::Time::timeScale = m_savedTimeScale;
    if (engine::AudioListener::volume == kPaused) engine::AudioListener::volume = m_savedVolume;
}

}  // namespace services
