#pragma once
// Solves a step's islands side by side. Internal to engine/physics.
//
// An island is a group of awake bodies that touch, through any chain, and
// the contacts among them and with what holds them. Islands share no moving
// body, so each is solved on its own: Bullet's solver gives every island the
// same result whether it runs alone or batched with others. The islands are
// gathered first, then shared out: each thread has its own solver, and the
// islands that touch a kinematic body (a body several islands may touch)
// stay on the stepping thread. A board of heaps in separate compartments is
// several islands; a step comes out the same on any number of threads.
// Small islands are batched as Bullet batches them. A step's own work that
// needs its contacts but not what the solver makes of them can ride along:
// one helper does it while the islands are solved, when a helper is free.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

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

    void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                       int manifoldCount, int islandId) override;

private:
    struct Island {
        int firstBody, bodyCount, firstManifold, manifoldCount;
        bool touchesKinematic;
    };

    void SolveIsland(ContactSolver& solver, const Island& island);
    void SolveShared(ContactSolver& solver);

    ContactSolver& m_solver;  // the stepping thread's
    std::vector<std::unique_ptr<ContactSolver>> m_helperSolvers;
    std::vector<btCollisionObject*> m_bodies;
    std::vector<btPersistentManifold*> m_manifolds;
    std::vector<Island> m_islands;        // batches of islands, in the manager's order
    int m_batchSize = 0;
    std::vector<int> m_shared;            // islands any thread may take
    std::atomic<int> m_next{0};
    std::atomic<int> m_helperSlot{0};
    const btContactSolverInfo* m_info = nullptr;
    btDispatcher* m_dispatcher = nullptr;
};

}  // namespace engine
