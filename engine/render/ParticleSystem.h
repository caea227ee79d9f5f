#pragma once
// Bursts of coloured particles (the win confetti, sparkles): each particle
// flies from the object's position with a random speed inside a cone around
// the object's up axis, falls with gravity, shrinks and fades, and dies after
// its lifetime. Simulated on game time in Update; sizes and speeds follow the
// transform's scale. The look (tint, texture) comes from an optional
// ParticleSystemRenderer on the same object; without one, particles are soft
// round dots.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};  // world
    glm::vec3 velocity{0.0f};  // world units per second
    glm::vec4 color{1.0f};
    float startSize = 0.1f;    // world units, diameter
    float age = 0.0f;          // seconds
    float lifetime = 1.0f;     // seconds

    float size(float endSizeFactor) const { return startSize * (1.0f + (endSizeFactor - 1.0f) * age / lifetime); }
};

class ParticleSystem : public Behaviour {
public:
    void Awake() override;
    void Update() override;

    // Starts emitting: the burst at once, then `rateOverTime` while playing.
    void Play();
    // Stops emitting; live particles finish their flight.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now.
    void Emit(int count);
    // Advances the simulation by `seconds` (Update does this with game time).
    void Simulate(float seconds);

    bool isPlaying() const { return m_playing; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }

    // Settings (authored).
    bool playOnAwake = false;
    bool loop = false;
    float duration = 1.0f;        // seconds of emission per play
    int burstCount = 40;          // emitted at Play
    float rateOverTime = 0.0f;    // particles per second while playing
    int maxParticles = 1000;
    glm::vec2 startLifetime{0.8f, 1.4f};  // min, max seconds
    glm::vec2 startSpeed{2.0f, 5.0f};     // min, max units per second
    glm::vec2 startSize{0.08f, 0.16f};    // min, max diameter
    float endSizeFactor = 0.6f;           // size at death relative to the start
    float gravityModifier = 1.0f;         // times 9.81 downwards
    float coneAngle = 35.0f;              // degrees around the object's up axis; 180 = every direction
    bool fadeOut = true;                  // alpha goes to 0 over the last third of life
    std::vector<glm::vec4> colors{glm::vec4(1.0f)};  // each particle picks one
    std::uint32_t seed = 0;               // 0 = derived from the object's creation order

private:
    void Spawn(std::mt19937& rng);
    float Uniform(glm::vec2 range);

    std::vector<Particle> m_particles;
    std::mt19937 m_rng;
    bool m_playing = false;
    float m_playTime = 0.0f;
    float m_emitDebt = 0.0f;
};

}  // namespace engine
