#include "engine/physics/ConvexPairAlgorithm.h"

#include <new>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btPolyhedralConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine {

namespace {

// Room for GJK's rounding: a kept direction must clear the contact distance
// by this much before the search is skipped.
constexpr btScalar kSlack = btScalar(1e-3);

// Bullet's convex algorithm probes no perturbed poses unless asked to.
constexpr int kPerturbations = 0;
constexpr int kPerturbationPoints = 3;

}  // namespace

btCollisionAlgorithm* ConvexPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ConvexPairAlgorithm));
    return new (memory) ConvexPairAlgorithm(info, a, b, depthSolver);
}

ConvexPairAlgorithm::ConvexPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                         btConvexPenetrationDepthSolver* depthSolver)
    : btConvexConvexAlgorithm(info.m_manifold, info, a, b, depthSolver, kPerturbations, kPerturbationPoints),
      m_depthSolver(depthSolver),
      m_ownsManifold(info.m_manifold == nullptr) {}

btScalar ConvexPairAlgorithm::CoreGap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                                      const btTransform& tb, const btVector3& axis) {
    const btVector3 lowestOfA = ta(a.localGetSupportVertexWithoutMarginNonVirtual((-axis) * ta.getBasis()));
    const btVector3 highestOfB = tb(b.localGetSupportVertexWithoutMarginNonVirtual(axis * tb.getBasis()));
    return (lowestOfA - highestOfB).dot(axis);
}

// Shapes for which Bullet's convex algorithm takes its plain GJK path.
bool ConvexPairAlgorithm::Generic(const btConvexShape& shape) {
    const int type = shape.getShapeType();
    if (type == CAPSULE_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) return false;
    return !shape.isPolyhedral() || !static_cast<const btPolyhedralConvexShape&>(shape).getConvexPolyhedron();
}

bool ConvexPairAlgorithm::SearchesAlone(const btCollisionObject& a, const btCollisionObject& b) {
    return m_ownsManifold && getManifold() && Generic(*static_cast<const btConvexShape*>(a.getCollisionShape())) &&
           Generic(*static_cast<const btConvexShape*>(b.getCollisionShape()));
}

bool ConvexPairAlgorithm::StillApart(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                                     const btTransform& tb, btScalar reach) const {
    return m_apart && CoreGap(a, ta, b, tb, m_apartAxis) > reach + kSlack;
}

void ConvexPairAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    const auto& shapeA = *static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto& shapeB = *static_cast<const btConvexShape*>(b->getCollisionShape());
    const btPersistentManifold* manifold = getManifold();
    if (!m_ownsManifold || !manifold || !Generic(shapeA) || !Generic(shapeB)) {
        // The first call creates the manifold; the rest is Bullet's as it stands.
        m_apart = false;
        btConvexConvexAlgorithm::processCollision(a, b, info, result);
        return;
    }
    const btScalar reach = shapeA.getMargin() + shapeB.getMargin() + manifold->getContactBreakingThreshold() +
                           result->m_closestPointDistanceThreshold;
    if (manifold->getNumContacts() == 0 &&
        StillApart(shapeA, a->getWorldTransform(), shapeB, b->getWorldTransform(), reach))
        return;
    FindContacts(a, b, info, result);
}

// Bullet's generic convex path, keeping GJK's last direction when it found
// the pair apart.
void ConvexPairAlgorithm::FindContacts(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                       const btDispatcherInfo& info, btManifoldResult* result) {
    const auto* shapeA = static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto* shapeB = static_cast<const btConvexShape*>(b->getCollisionShape());
    auto* manifold = const_cast<btPersistentManifold*>(getManifold());
    result->setPersistentManifold(manifold);

    btVoronoiSimplexSolver simplex;
    btGjkPairDetector gjk(shapeA, shapeB, &simplex, m_depthSolver);
    gjk.setMinkowskiA(shapeA);
    gjk.setMinkowskiB(shapeB);
    btGjkPairDetector::ClosestPointInput input;
    const btScalar reach = shapeA->getMargin() + shapeB->getMargin() + manifold->getContactBreakingThreshold() +
                           result->m_closestPointDistanceThreshold;
    input.m_maximumDistanceSquared = reach * reach;
    input.m_transformA = a->getWorldTransform();
    input.m_transformB = b->getWorldTransform();
    gjk.getClosestPoints(input, *result, info.m_debugDraw);
    result->refreshContactPoints();

    const btVector3& axis = gjk.getCachedSeparatingAxis();
    m_apart = manifold->getNumContacts() == 0 && axis.length2() > SIMD_EPSILON;
    if (m_apart) m_apartAxis = axis.normalized();
}

}  // namespace engine
