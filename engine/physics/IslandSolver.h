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
// groups are solved, when groups are shared out at all.
//
// What this relies on in Bullet 3.24 (built without its own thread support),
// each with the test that fails when it no longer holds. Bullet's code is not
// instrumented by the thread sanitizer (scripts/test-threads): a breach here
// shows as results that differ, not as a race report.
// - Given a group alone, Bullet's solver writes only the solver records of
//   the group's moving bodies, of kinematic bodies its manifolds touch, and
//   the points of its own manifolds (their applied impulses); a static or
//   resting (massless) body is read, never written: it becomes the solver's
//   own fixed body. IslandSolverTest (groups solved apart move every body as
//   Bullet's solve of the whole island does), PhysicsThreadsTest.
// - The companion id of a body is the solver's slot for its record: the
//   solver sets it for every body of the group before it reads it, and sets
//   it back to -1 when done, so SplitIntoGroups may borrow it meanwhile (and
//   leaves -1). IslandSolverTest.
// - A kinematic body's companion id is written by every solver whose group
//   touches it, so all such groups stay on the stepping thread.
//   IslandSolverTest (a kinematic slab pressing on two stacks).
// - A manifold without points gives no row but still has the solver set up
//   a record for both its bodies and write them back, so it is left out of
//   every group (its bodies may lie in two). IslandSolverTest (stacks whose
//   boxes overlap without touching).
// - The split-impulse pass counts its rows in a plain global; ContactSolver
//   replaces that row with one that does not. ContactSolverTest.
// - The solver writes no point's distance, part indices or bodies, which
//   the reporter's walk over the manifolds reads alongside it.
//   PhysicsThreadsTest (the same messages on any number of helpers).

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

    bool TouchesKinematic(const Island& island) const;
    void AddWhole(const Island& island);
    void AddAllWhole(bool kinematicApart);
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
