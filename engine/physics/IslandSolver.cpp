#include "engine/physics/IslandSolver.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/WorkerPool.h"
#include "engine/physics/ContactSolver.h"

namespace engine {

namespace {

// Fewer contacts than this in a step are solved on the stepping thread:
// waking helpers would cost more than they save.
constexpr int kWorthSharing = 64;

}  // namespace

IslandSolver::IslandSolver(ContactSolver& solver) : m_solver(solver) {}
IslandSolver::~IslandSolver() = default;

// Islands come in the manager's order, their bodies and manifolds appended
// one after the other, so consecutive islands are one range: small ones are
// batched into a range of at least the solver's batch size, as Bullet's own
// island callback batches them (one solver call per island costs more than
// it solves).
void IslandSolver::processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                                 int manifoldCount, int /*islandId*/) {
    if (m_islands.empty() || m_islands.back().bodyCount + m_islands.back().manifoldCount > m_batchSize)
        m_islands.push_back({static_cast<int>(m_bodies.size()), 0, static_cast<int>(m_manifolds.size()), 0, false});
    Island& batch = m_islands.back();
    m_bodies.insert(m_bodies.end(), bodies, bodies + bodyCount);
    m_manifolds.insert(m_manifolds.end(), manifolds, manifolds + manifoldCount);
    batch.bodyCount += bodyCount;
    batch.manifoldCount += manifoldCount;
    for (int i = 0; i < manifoldCount; ++i)
        if (manifolds[i]->getBody0()->isKinematicObject() || manifolds[i]->getBody1()->isKinematicObject())
            batch.touchesKinematic = true;
}

void IslandSolver::SolveIsland(ContactSolver& solver, const Island& island) {
    btCollisionObject** bodies = island.bodyCount ? &m_bodies[static_cast<size_t>(island.firstBody)] : nullptr;
    btPersistentManifold** manifolds =
        island.manifoldCount ? &m_manifolds[static_cast<size_t>(island.firstManifold)] : nullptr;
    solver.solveGroup(bodies, island.bodyCount, manifolds, island.manifoldCount, nullptr, 0, *m_info, nullptr,
                      m_dispatcher);
}

void IslandSolver::SolveShared(ContactSolver& solver) {
    for (;;) {
        const int index = m_next.fetch_add(1, std::memory_order_relaxed);
        if (index >= static_cast<int>(m_shared.size())) return;
        SolveIsland(solver, m_islands[static_cast<size_t>(m_shared[static_cast<size_t>(index)])]);
    }
}

void IslandSolver::Solve(btSimulationIslandManager& islands, btCollisionWorld& world, btDispatcher& dispatcher,
                         const btContactSolverInfo& info, WorkerPool* helpers, const std::function<void()>& alongside) {
    m_bodies.clear();
    m_manifolds.clear();
    m_islands.clear();
    m_shared.clear();
    m_info = &info;
    m_dispatcher = &dispatcher;
    m_batchSize = info.m_minimumSolverBatchSize;
    islands.buildAndProcessIslands(&dispatcher, &world, this);

    int sharable = 0;
    for (size_t i = 0; i < m_islands.size(); ++i)
        if (!m_islands[i].touchesKinematic) {
            m_shared.push_back(static_cast<int>(i));
            sharable += m_islands[i].manifoldCount;
        }
    const bool share = helpers && m_shared.size() > 1 && sharable >= kWorthSharing;
    if (!helpers) {
        for (const Island& island : m_islands) SolveIsland(m_solver, island);
        return;
    }
    if (share) {
        // The largest islands first, so the longest one starts at once and the
        // threads run out of work at about the same time.
        std::stable_sort(m_shared.begin(), m_shared.end(), [this](int a, int b) {
            return m_islands[static_cast<size_t>(a)].manifoldCount > m_islands[static_cast<size_t>(b)].manifoldCount;
        });
        while (m_helperSolvers.size() < static_cast<size_t>(helpers->workerCount()))
            m_helperSolvers.push_back(std::make_unique<ContactSolver>());
    } else {
        m_shared.clear();
    }
    // Helpers that have gone to sleep are not woken for the work alongside
    // alone: the stepping thread would wait longer for them than it takes,
    // and does that work itself later.
    const bool ride = alongside && (share || helpers->AllSpinning());
    m_next.store(0, std::memory_order_relaxed);
    m_helperSlot.store(0, std::memory_order_relaxed);
    if (share || ride)
        helpers->Start([this, share, ride, &alongside] {
            const int slot = m_helperSlot.fetch_add(1, std::memory_order_relaxed);
            if (slot == 0 && ride) alongside();
            if (share) SolveShared(*m_helperSolvers[static_cast<size_t>(slot)]);
        });
    for (const Island& island : m_islands)
        if (!share || island.touchesKinematic) SolveIsland(m_solver, island);
    SolveShared(m_solver);
    helpers->Wait();
}

}  // namespace engine
