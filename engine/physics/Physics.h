#pragma once
// Scene-wide physics settings and queries: the layer collision matrix, world
// gravity and ray casts against the running PhysicsWorld.

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    // Whether colliders on layers a and b stop touching and reporting each
    // other (contacts and triggers alike). Takes effect at the next step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Every layer collides with every other again.
    static void ResetLayerCollisions();

    // The layers layer `layer` collides with, as a bit mask.
    static std::uint32_t CollisionMask(int layer);
    // Bumped on every matrix change; the world re-reads the matrix when it moves.
    static std::uint64_t matrixVersion() { return s_matrixVersion; }

    // World gravity in metres per second squared; read at every step.
    static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // Threads besides the stepping one that share out a step's contact
    // searches and islands: -1 (the default) as many as the process has
    // spare cores (its CPU affinity), up to three; 0 for none. The outcome
    // of a step is the same either way.
    static inline int contactThreads = -1;

    // The closest solid (non-trigger) collider on a layer in layerMask hit by
    // the ray within maxDistance; none without a running world or a hit.
    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = 1e6f, std::uint32_t layerMask = kAllLayers);

private:
    static bool ValidLayer(int layer, const char* operation);

    static std::uint32_t s_masks[kLayerCount];
    static inline std::uint64_t s_matrixVersion = 0;
};

}  // namespace engine
