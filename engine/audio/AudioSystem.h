#pragma once
// The scene's audio: owns the back end and follows every playing source.
//
// At the start of each frame (the Input phase, after the clock has moved)
// the back end advances by the frame's real seconds, sources whose voice has
// ended stop, and playing sources get their current volume × master volume.
// So within one frame every reader sees the same isPlaying.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Application;
class AudioSource;

class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // Adds the system to the application's scene and hooks it into the frame.
    // Installing again keeps the first system (and its back end), with a warning.
    static AudioSystem& Install(Application& app, std::unique_ptr<AudioBackend> backend);

    AudioBackend& backend() { return *m_backend; }
    // Sources holding a voice now.
    int PlayingSourceCount() const;

    // One frame's step (see the top of the file).
    void Advance(double realDeltaSeconds);

private:
    friend class AudioSource;
    void Register(AudioSource& source);

    std::unique_ptr<AudioBackend> m_backend;
    std::vector<Ref<AudioSource>> m_sources;
};

}  // namespace engine
