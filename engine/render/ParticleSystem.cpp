#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
std::uint32_t s_nextSeed = 1;
}

void ParticleSystem::Awake() {
    m_rng.seed(seed ? seed : s_nextSeed++);
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Play() {
    m_playing = true;
    m_playTime = 0.0f;
    m_emitDebt = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() { m_playing = false; }

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) Spawn(m_rng);
}

float ParticleSystem::Uniform(glm::vec2 range) {
    std::uniform_real_distribution<float> d(std::min(range.x, range.y), std::max(range.x, range.y));
    return d(m_rng);
}

void ParticleSystem::Spawn(std::mt19937& rng) {
    const Transform& t = transform();
    glm::vec3 scale = t.lossyScale();
    float s = (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3.0f;
    // A direction inside the cone around local up, uniform over the cap's area.
    float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float cosTheta = 1.0f - unit(rng) * (1.0f - cosMax);
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = unit(rng) * glm::two_pi<float>();
    glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));

    Particle p;
    p.position = t.position();
    p.velocity = t.TransformDirection(local) * Uniform(startSpeed) * s;
    p.startSize = Uniform(startSize) * s;
    p.lifetime = std::max(0.01f, Uniform(startLifetime));
    if (!colors.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, colors.size() - 1);
        p.color = colors[pick(rng)];
    }
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    if (m_playing) {
        m_playTime += dt;
        m_emitDebt += rateOverTime * dt;
        int due = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(due);
        Emit(due);
        if (m_playTime >= duration) {
            if (loop) {
                m_playTime = std::fmod(m_playTime, std::max(0.001f, duration));
                Emit(burstCount);
            } else {
                m_playing = false;
            }
        }
    }
    glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
