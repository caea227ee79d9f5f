#include "engine/physics/NarrowPhaseQueue.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/core/WorkerPool.h"
#include "engine/physics/ConvexPairAlgorithm.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

constexpr int kMaxHelpers = 3;
// Fewer searches than this in a step run on the walk: waking helpers would
// cost more than they save.
constexpr int kWorthSharing = 16;

// What Bullet's near callback does for a pair that has its algorithm.
void search_pair(btBroadphasePair& pair, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    btCollisionObjectWrapper wrapA(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wrapB(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    btManifoldResult result(&wrapA, &wrapB);
    pair.m_algorithm->processCollision(&wrapA, &wrapB, info, &result);
}

}  // namespace

NarrowPhaseQueue::NarrowPhaseQueue() = default;
NarrowPhaseQueue::~NarrowPhaseQueue() = default;

int NarrowPhaseQueue::HelpersWanted() const {
    return Physics::contactThreads < 0 ? WorkerPool::WorkersFor(kMaxHelpers) : Physics::contactThreads;
}

WorkerPool* NarrowPhaseQueue::Helpers() {
    const int helpers = HelpersWanted();
    if (helpers <= 0) return nullptr;
    if (!m_workers || m_workers->workerCount() != helpers) m_workers = std::make_unique<WorkerPool>(helpers);
    return m_workers.get();
}

void NarrowPhaseQueue::BeginWalk(int pairCount, const btDispatcherInfo& info) {
    m_candidates = 0;
    m_counting = Helpers() != nullptr;
    m_sharing = m_counting && m_lastCandidates >= kWorthSharing;
    if (!m_sharing) return;
    m_pairs.resize(static_cast<size_t>(pairCount));
    m_info = &info;
    m_published.store(0, std::memory_order_relaxed);
    m_next.store(0, std::memory_order_relaxed);
    m_walking.store(true, std::memory_order_release);
    m_workers->Start([this] { SearchQueued(); });
}

bool NarrowPhaseQueue::Defer(btBroadphasePair& pair, ConvexPairAlgorithm* algorithm, const btCollisionObject& a,
                             const btCollisionObject& b) {
    if (!algorithm || !algorithm->SearchesAlone(a, b)) return false;
    const int index = m_candidates++;
    if (!m_sharing) return false;
    m_pairs[static_cast<size_t>(index)] = &pair;
    m_published.store(index + 1, std::memory_order_release);
    return true;
}

void NarrowPhaseQueue::EndWalk() {
    m_lastCandidates = m_candidates;
    if (!m_sharing) return;
    m_walking.store(false, std::memory_order_release);
    SearchQueued();
    m_workers->Wait();
    m_sharing = false;
}

// Takes the next search, waiting while the walk may still hand it over.
void NarrowPhaseQueue::SearchQueued() {
    for (;;) {
        const int index = m_next.fetch_add(1, std::memory_order_relaxed);
        for (int beats = 0; index >= m_published.load(std::memory_order_acquire);) {
            if (!m_walking.load(std::memory_order_acquire)) {
                if (index >= m_published.load(std::memory_order_acquire)) return;
                break;
            }
            WorkerPool::Backoff(beats);
        }
        search_pair(*m_pairs[static_cast<size_t>(index)], *m_info);
    }
}

}  // namespace engine
