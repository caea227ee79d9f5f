#pragma once
// Solves a step's islands side by side. Internal to engine/physics.
//
// Bullet's island is a group of awake bodies whose bounding boxes overlap,
// through any chain, with the contacts among them and with what holds them.
// A board's compartments touch through their balls' boxes, so one island
// often holds heaps that do not touch at all. Each island is therefore cut
// into groups of bodies joined by contact points. Two groups share no moving
// body, so no row of one reads or writes what a row of the other does, and
// Bullet's solver gives each group the same result alone as together (each
// group's rows keep their order; an iteration whose rows push nothing would
// push nothing again).
//
// The groups are gathered first, then shared out: each thread has its own
// solver, and the groups that touch a kinematic body (a body several groups
// may touch, whose solver record Bullet keeps on the body itself) stay on the
// stepping thread, which also takes the largest group. The step comes out
// the same on any number of threads. Small groups are batched as Bullet
// batches small islands. A step's own work that needs its contacts but not
// what the solver makes of them can ride along: one helper does it while the
// groups are solved, when a helper is free.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionDispatch/btUnionFind.h>

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;
struct btContactSolverInfo;

namespace engine {

class ContactSolver;
class WorkerPool;

class IslandSolver : public btSimulationIslandManager::IslandCallback {
public:
    explicit IslandSolver(ContactSolver& solver);
    ~IslandSolver() override;

    // Solves the islands the manager finds, on `helpers` too when given, and
    // may have a helper run `alongside` meanwhile; the caller does what it
    // needs of that work afterwards if nobody did.
    void Solve(btSimulationIslandManager& islands, btCollisionWorld& world, btDispatcher& dispatcher,
               const btContactSolverInfo& info, WorkerPool* helpers, const std::function<void()>& alongside);

    // How many batches of groups the last step shared out over the helpers
    // (0: the stepping thread solved everything).
    int sharedBatches() const { return static_cast<int>(m_shared.size()); }

    void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                       int manifoldCount, int islandId) override;

private:
    // A range of m_bodies and m_manifolds (of m_foundBodies and
    // m_foundManifolds for an island as Bullet found it).
    struct Island {
        int firstBody, bodyCount, firstManifold, manifoldCount;
        bool touchesKinematic;
    };

    void AddWhole(const Island& island);
    void SplitIntoGroups(const Island& island);
    void AddToBatch(int firstBody, int bodyCount, int firstManifold, int manifoldCount, bool touchesKinematic);
    void SolveIsland(ContactSolver& solver, const Island& island);
    void SolveShared(ContactSolver& solver);

    ContactSolver& m_solver;  // the stepping thread's
    std::vector<std::unique_ptr<ContactSolver>> m_helperSolvers;
    std::vector<btCollisionObject*> m_foundBodies;
    std::vector<btPersistentManifold*> m_foundManifolds;
    std::vector<Island> m_found;          // the islands in the manager's order
    std::vector<btCollisionObject*> m_bodies;
    std::vector<btPersistentManifold*> m_manifolds;
    std::vector<Island> m_islands;        // batches of groups, in the manager's order
    // Scratch of SplitIntoGroups: by body, by manifold, by group.
    btUnionFind m_unions;
    std::vector<int> m_group, m_manifoldGroup, m_firstBody, m_firstManifold;
    std::vector<char> m_touches;
    std::vector<bool> m_touchesKinematic;
    int m_batchSize = 0;
    int m_stepsUncut = 0;
    std::vector<int> m_shared;            // batches any thread may take
    std::atomic<int> m_next{0};
    std::atomic<int> m_helperSlot{0};
    const btContactSolverInfo* m_info = nullptr;
    btDispatcher* m_dispatcher = nullptr;
};

}  // namespace engine
