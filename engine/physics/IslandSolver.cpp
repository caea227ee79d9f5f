#include "engine/physics/IslandSolver.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/WorkerPool.h"
#include "engine/physics/ContactSolver.h"

namespace engine {

namespace {

// Fewer manifolds than this besides the largest group are solved on the
// stepping thread: waking helpers would cost more than they save.
constexpr int kWorthSharing = 64;
// Steps without cutting islands into groups after a cut that found too
// little to share.
constexpr int kStepsUncut = 8;

}  // namespace

IslandSolver::IslandSolver(ContactSolver& solver) : m_solver(solver) {}
IslandSolver::~IslandSolver() = default;

void IslandSolver::processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                                 int manifoldCount, int /*islandId*/) {
    m_found.push_back({static_cast<int>(m_foundBodies.size()), bodyCount, static_cast<int>(m_foundManifolds.size()),
                       manifoldCount, false});
    m_foundBodies.insert(m_foundBodies.end(), bodies, bodies + bodyCount);
    m_foundManifolds.insert(m_foundManifolds.end(), manifolds, manifolds + manifoldCount);
}

namespace {

bool moves(const btCollisionObject& object) { return !object.isStaticOrKinematicObject(); }

bool touches_kinematic(const btPersistentManifold& manifold) {
    return manifold.getBody0()->isKinematicObject() || manifold.getBody1()->isKinematicObject();
}

}  // namespace

bool IslandSolver::TouchesKinematic(const Island& island) const {
    const auto manifolds = m_foundManifolds.begin() + island.firstManifold;
    return std::any_of(manifolds, manifolds + island.manifoldCount, [](auto* m) { return touches_kinematic(*m); });
}

// Appends the island as it is, one group.
void IslandSolver::AddWhole(const Island& island) {
    const size_t bodyBase = m_bodies.size(), manifoldBase = m_manifolds.size();
    const auto bodies = m_foundBodies.begin() + island.firstBody;
    const auto manifolds = m_foundManifolds.begin() + island.firstManifold;
    m_bodies.insert(m_bodies.end(), bodies, bodies + island.bodyCount);
    m_manifolds.insert(m_manifolds.end(), manifolds, manifolds + island.manifoldCount);
    AddToBatch(static_cast<int>(bodyBase), island.bodyCount, static_cast<int>(manifoldBase), island.manifoldCount,
               TouchesKinematic(island));
}

// Every island as it is: the batches are ranges of the islands as found,
// which then become the groups' lists without a copy. Islands touching a
// kinematic body are batched apart only where helpers may take the others:
// on one thread any batching gives the same result.
void IslandSolver::AddAllWhole(bool kinematicApart) {
    for (const Island& island : m_found)
        AddToBatch(island.firstBody, island.bodyCount, island.firstManifold, island.manifoldCount,
                   kinematicApart && TouchesKinematic(island));
    m_bodies.swap(m_foundBodies);
    m_manifolds.swap(m_foundManifolds);
}

// Appends the island's groups to m_bodies and m_manifolds, each group's
// bodies and manifolds in the island's order. A body's index in the island
// is kept in its companion id meanwhile, the slot Bullet's solver uses for
// its own index and sets again before it reads it.
void IslandSolver::SplitIntoGroups(const Island& island) {
    btCollisionObject** bodies = &m_foundBodies[static_cast<size_t>(island.firstBody)];
    btPersistentManifold** manifolds =
        island.manifoldCount ? &m_foundManifolds[static_cast<size_t>(island.firstManifold)] : nullptr;
    const auto n = static_cast<size_t>(island.bodyCount);
    const auto count = static_cast<size_t>(island.manifoldCount);
    m_unions.reset(island.bodyCount);
    for (size_t i = 0; i < n; ++i) bodies[i]->setCompanionId(static_cast<int>(i));
    const auto indexOf = [&](const btCollisionObject& object) {
        const int i = object.getCompanionId();
        return moves(object) && i >= 0 && i < island.bodyCount && bodies[i] == &object ? i : -1;
    };
    // A manifold goes with a moving body of its own, noted here; it joins
    // its two moving bodies. One without points, left from bounding boxes
    // that overlap, gives the solver no row and joins nothing: it is left
    // out, or its solve would also write back the body of another group.
    m_manifoldGroup.resize(count);
    m_touches.resize(count);
    for (size_t m = 0; m < count; ++m) {
        const btPersistentManifold& manifold = *manifolds[m];
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        const int ia = indexOf(a), ib = indexOf(b);
        const bool points = manifold.getNumContacts() > 0;
        m_manifoldGroup[m] = points ? (ia >= 0 ? ia : ib) : -1;
        m_touches[m] = touches_kinematic(manifold);
        if (points && ia >= 0 && ib >= 0) m_unions.unite(ia, ib);
    }
    for (size_t i = 0; i < n; ++i) bodies[i]->setCompanionId(-1);
    // Groups numbered in the order their first body comes.
    m_group.assign(n, -1);
    int groups = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto root = static_cast<size_t>(m_unions.find(static_cast<int>(i)));
        if (m_group[root] < 0) m_group[root] = groups++;
        m_group[i] = m_group[root];
    }
    const auto groupCount = static_cast<size_t>(groups);
    m_firstBody.assign(groupCount + 1, 0);
    m_firstManifold.assign(groupCount + 1, 0);
    m_touchesKinematic.assign(groupCount, false);
    for (size_t i = 0; i < n; ++i) ++m_firstBody[static_cast<size_t>(m_group[i]) + 1];
    for (size_t m = 0; m < count; ++m) {
        if (m_manifoldGroup[m] < 0) continue;
        const int g = m_manifoldGroup[m] = m_group[static_cast<size_t>(m_manifoldGroup[m])];
        ++m_firstManifold[static_cast<size_t>(g) + 1];
        if (m_touches[m]) m_touchesKinematic[static_cast<size_t>(g)] = true;
    }
    for (size_t g = 0; g < groupCount; ++g) {
        m_firstBody[g + 1] += m_firstBody[g];
        m_firstManifold[g + 1] += m_firstManifold[g];
    }
    // Each group's bodies, then its manifolds, in the island's order.
    const size_t bodyBase = m_bodies.size(), manifoldBase = m_manifolds.size();
    m_bodies.resize(bodyBase + n);
    m_manifolds.resize(manifoldBase + static_cast<size_t>(m_firstManifold[groupCount]));
    for (size_t g = 0; g < groupCount; ++g)
        AddToBatch(static_cast<int>(bodyBase) + m_firstBody[g], m_firstBody[g + 1] - m_firstBody[g],
                   static_cast<int>(manifoldBase) + m_firstManifold[g], m_firstManifold[g + 1] - m_firstManifold[g],
                   m_touchesKinematic[g]);
    for (size_t i = 0; i < n; ++i)
        m_bodies[bodyBase + static_cast<size_t>(m_firstBody[static_cast<size_t>(m_group[i])]++)] = bodies[i];
    for (size_t m = 0; m < count; ++m)
        if (const int g = m_manifoldGroup[m]; g >= 0)
            m_manifolds[manifoldBase + static_cast<size_t>(m_firstManifold[static_cast<size_t>(g)]++)] = manifolds[m];
}

// Groups come one after the other, so consecutive groups are one range:
// small ones are batched into a range of at least the solver's batch size,
// as Bullet's own island callback batches small islands (one solver call
// per group costs more than it solves). Groups touching a kinematic body
// are batched only with their like.
void IslandSolver::AddToBatch(int firstBody, int bodyCount, int firstManifold, int manifoldCount,
                              bool touchesKinematic) {
    if (m_islands.empty() || m_islands.back().bodyCount + m_islands.back().manifoldCount > m_batchSize ||
        m_islands.back().touchesKinematic != touchesKinematic)
        m_islands.push_back({firstBody, 0, firstManifold, 0, touchesKinematic});
    m_islands.back().bodyCount += bodyCount;
    m_islands.back().manifoldCount += manifoldCount;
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
    m_foundBodies.clear();
    m_foundManifolds.clear();
    m_found.clear();
    m_bodies.clear();
    m_manifolds.clear();
    m_islands.clear();
    m_shared.clear();
    m_info = &info;
    m_dispatcher = &dispatcher;
    m_batchSize = info.m_minimumSolverBatchSize;
    islands.buildAndProcessIslands(&dispatcher, &world, this);
    // Cutting islands into groups pays only where helpers may take some.
    // After a cut that left too little to share (one heap: the groups are
    // the island) the next few steps do without.
    const bool cut = helpers && m_stepsUncut == 0;
    if (m_stepsUncut > 0) --m_stepsUncut;
    if (cut) {
        for (const Island& island : m_found)
            island.manifoldCount >= kWorthSharing ? SplitIntoGroups(island) : AddWhole(island);
    } else {
        AddAllWhole(helpers != nullptr);
    }

    int sharable = 0, largest = 0;
    for (size_t i = 0; i < m_islands.size(); ++i)
        if (!m_islands[i].touchesKinematic) {
            m_shared.push_back(static_cast<int>(i));
            sharable += m_islands[i].manifoldCount;
            largest = std::max(largest, m_islands[i].manifoldCount);
        }
    const bool share = helpers && m_shared.size() > 1 && sharable - largest >= kWorthSharing;
    if (cut && !share) m_stepsUncut = kStepsUncut;
    if (!helpers) {
        m_shared.clear();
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
    // Helpers are not woken for the work alongside alone: the stepping thread
    // would wait longer for them than it takes, and does that work itself later.
    const bool ride = static_cast<bool>(alongside);
    // The stepping thread takes the largest group itself: its contacts and
    // bodies are still in this thread's caches from finding them.
    m_next.store(share ? 1 : 0, std::memory_order_relaxed);
    m_helperSlot.store(0, std::memory_order_relaxed);
    if (share)
        helpers->Start([this, ride, &alongside] {
            const int slot = m_helperSlot.fetch_add(1, std::memory_order_relaxed);
            if (slot == 0 && ride) alongside();
            SolveShared(*m_helperSolvers[static_cast<size_t>(slot)]);
        });
    if (share) SolveIsland(m_solver, m_islands[static_cast<size_t>(m_shared.front())]);
    for (const Island& island : m_islands)
        if (!share || island.touchesKinematic) SolveIsland(m_solver, island);
    SolveShared(m_solver);
    helpers->Wait();
}

}  // namespace engine
