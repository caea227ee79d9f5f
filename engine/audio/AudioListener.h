#pragma once
// The ear of the scene. Only its master volume exists here: every source is
// heard at its own volume × AudioListener::volume.

namespace engine {

class AudioListener {
public:
    // Master volume, 0..1 (values outside are clamped when applied). The
    // player's sound switch sets it to 1 or 0.
    static inline float volume = 1.0f;
};

}  // namespace engine
