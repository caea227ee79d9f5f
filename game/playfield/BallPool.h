#pragma once
// The balls of earlier levels, kept for the next load instead of destroyed
// and built again: building a ball (its objects, components, body and
// collider) is most of what a level load costs.
//
// A parked ball is inactive, off every parent, with its routines, delayed
// calls and tweens stopped. Taking one hands back the oldest parked ball of
// the template, put back by the template's `reset` as the template builds it
// (pose, layers, tags, body, materials, the BallController's fields), or a
// new instance when none is parked. Balls are handed out in the order they
// were parked, so the balls of a load keep the order of their creation.
// Trim keeps the pool bounded: balls of templates the levels stop using
// (another shape, another skin pack) are destroyed beyond a count.

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class BallController;
struct BallTemplate;

class BallPool {
public:
    // Takes the ball out of play and keeps it for `ballTemplate`; without
    // reuse (or a template that cannot reset), destroys it.
    void Park(BallController& ball, const BallTemplate* ballTemplate);
    // A ball of the template as it builds one, active, at the scene's root.
    engine::GameObject& Take(engine::Scene& scene, const BallTemplate& ballTemplate);

    // Destroys parked balls, the latest parked first and the first shelves
    // first, until at most `keep` remain.
    void Trim(std::size_t keep);

    std::size_t parkedCount() const;
    // How many balls Take has handed out again so far.
    std::size_t reusedCount() const { return m_reused; }
    // Off: every ball is built anew and parked balls are destroyed (the
    // plain path, for comparison).
    bool reuse = true;

private:
    struct Shelf {
        const void* templateReset;  // the template's reset: its identity
        std::deque<engine::Ref<BallController>> balls;
    };
    Shelf& ShelfOf(const BallTemplate& ballTemplate);

    std::vector<Shelf> m_shelves;
    std::size_t m_reused = 0;
};
