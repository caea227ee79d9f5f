#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : m_backend(std::move(backend)) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Install(Application& app, std::unique_ptr<AudioBackend> backend) {
    if (AudioSystem* existing = app.scene().GetSystem<AudioSystem>()) {
        Debug::LogWarning("[audio] AudioSystem already installed; keeping the " + existing->backend().Name() +
                          " back end");
        return *existing;
    }
    AudioSystem& system = app.scene().AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    // Looked up at each call rather than captured, so the hook never outlives the system.
    app.AddFrameHook(FramePhase::Input, [&app] {
        if (AudioSystem* s = app.scene().GetSystem<AudioSystem>()) s->Advance(Time::unscaledDeltaTime);
    });
    return system;
}

int AudioSystem::PlayingSourceCount() const {
    return static_cast<int>(std::count_if(m_sources.begin(), m_sources.end(),
                                          [](const Ref<AudioSource>& s) { return s && s->m_voice != kNoVoice; }));
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) m_sources.emplace_back(source);
}

void AudioSystem::Advance(double realDeltaSeconds) {
    m_backend->Update(realDeltaSeconds);
    std::erase_if(m_sources, [this](const Ref<AudioSource>& s) { return !s || !s->Follow(*m_backend); });
}

}  // namespace engine
