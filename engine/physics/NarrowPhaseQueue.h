#pragma once
// The contact searches of a step that may run on helper threads. Internal to
// engine/physics.
//
// While the near callback walks the step's pairs, it hands over the pairs
// whose search touches nothing but the pair's own manifold: two convex shapes
// on Bullet's plain GJK path whose manifold already exists. Creating
// algorithms and manifolds, compounds, meshes and triggers stay on the walk.
// Helper threads take the handed-over searches as they come, so they run
// while the walk goes on; once it is over the stepping thread joins them on
// what is left. Each search writes only its own manifold, so the step comes
// out the same on any number of threads, and the solver sees the manifolds
// in the dispatcher's order as before.
//
// Helpers are woken only when the last step handed over enough searches to
// be worth it; otherwise every search runs on the walk.
//
// What this relies on in Bullet 3.24, each with the test that fails when it
// no longer holds (Bullet's own accesses are invisible to the thread
// sanitizer, so a breach shows as results that differ):
// - A pair's search through ConvexPairAlgorithm, once its manifold exists,
//   reads the two objects and shapes and writes only that algorithm and its
//   manifold: no manifold or algorithm is created or freed, nothing of the
//   dispatcher is touched. SearchesAlone says when that holds.
//   NarrowPhaseQueueTest (searches on helpers give every manifold, point for
//   point, in the dispatcher's order, as the walk does).
// - The walk does not move, add or free a pair while it runs (Bullet's
//   pair array is fixed during dispatchAllCollisionPairs), so the pointers
//   handed over stay valid until EndWalk. NarrowPhaseQueueTest, PhysicsThreadsTest.

#include <atomic>
#include <memory>
#include <vector>

class btBroadphasePair;
class btCollisionObject;
struct btDispatcherInfo;

namespace engine {

class ConvexPairAlgorithm;
class WorkerPool;

class NarrowPhaseQueue {
public:
    NarrowPhaseQueue();
    ~NarrowPhaseQueue();

    // Before the walk over `pairCount` pairs.
    void BeginWalk(int pairCount, const btDispatcherInfo& info);
    // Whether this walk asks Defer at all: without helpers every search
    // runs on the walk.
    bool MayDefer() const { return m_counting; }
    // Takes the pair's search when it may run on a helper; false leaves it
    // to the walk. `algorithm` is the pair's own when it is a
    // ConvexPairAlgorithm, null otherwise.
    bool Defer(btBroadphasePair& pair, ConvexPairAlgorithm* algorithm, const btCollisionObject& a,
               const btCollisionObject& b);
    // After the walk: returns once every search taken is done.
    void EndWalk();

    // The step's helper threads, started on first use; none when the
    // machine or `Physics::contactThreads` allows none.
    WorkerPool* Helpers();

private:
    int HelpersWanted() const;
    void SearchQueued();

    std::vector<btBroadphasePair*> m_pairs;  // sized for the walk, so helpers may read it as it fills
    // What the walk writes and what the searchers take turns on lie on cache
    // lines of their own: sharing one, every pair handed over would take the
    // line away from the threads taking searches, and back.
    alignas(64) std::atomic<int> m_published{0};  // how many of m_pairs are filled
    std::atomic<bool> m_walking{false};
    alignas(64) std::atomic<int> m_next{0};       // the next one to search
    alignas(64) bool m_sharing = false;
    bool m_counting = false;                // helpers exist: candidates are counted for the next step
    int m_candidates = 0;                   // searches that could be handed over, this step
    int m_lastCandidates = 0;
    const btDispatcherInfo* m_info = nullptr;
    std::unique_ptr<WorkerPool> m_workers;  // started when first worth it
};

}  // namespace engine
