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

// How near GJK looks for contacts: the margins, the manifold's breaking
// distance and the result's own allowance.
btScalar reach_of(const btConvexShape& a, const btConvexShape& b, const btPersistentManifold& manifold,
               const btManifoldResult& result) {
    return a.getMargin() + b.getMargin() + manifold.getContactBreakingThreshold() +
           result.m_closestPointDistanceThreshold;
}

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

bool ConvexPairAlgorithm::ApartAlong(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                                     const btTransform& tb, const btVector3& axis, btScalar reach) {
    return CoreGap(a, ta, b, tb, axis) > reach + kSlack;
}

// Shapes for which Bullet's convex algorithm takes its plain GJK path.
bool ConvexPairAlgorithm::Generic(const btConvexShape& shape) {
    const int type = shape.getShapeType();
    if (type == CAPSULE_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) return false;
    return !shape.isPolyhedral() || !static_cast<const btPolyhedralConvexShape&>(shape).getConvexPolyhedron();
}

bool ConvexPairAlgorithm::GenericPair(const btCollisionShape& a, const btCollisionShape& b) {
    return Generic(static_cast<const btConvexShape&>(a)) && Generic(static_cast<const btConvexShape&>(b));
}

bool ConvexPairAlgorithm::SearchesAlone(const btCollisionObject& a, const btCollisionObject& b) {
    return m_ownsManifold && getManifold() && GenericPair(*a.getCollisionShape(), *b.getCollisionShape());
}

void ConvexPairAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    const btPersistentManifold* manifold = getManifold();
    if (!m_ownsManifold || !manifold || !GenericPair(*a->getCollisionShape(), *b->getCollisionShape())) {
        // The first call creates the manifold; the rest is Bullet's as it stands.
        m_apart = false;
        btConvexConvexAlgorithm::processCollision(a, b, info, result);
        return;
    }
    const auto& shapeA = *static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto& shapeB = *static_cast<const btConvexShape*>(b->getCollisionShape());
    const btScalar reach = reach_of(shapeA, shapeB, *manifold, *result);
    if (manifold->getNumContacts() == 0 && m_apart &&
        ApartAlong(shapeA, a->getWorldTransform(), shapeB, b->getWorldTransform(), m_apartAxis, reach))
        return;
    FindContacts(a, b, info, result, reach);
}

// Bullet's generic convex path, keeping GJK's last direction when it found
// the pair apart.
void ConvexPairAlgorithm::FindContacts(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                       const btDispatcherInfo& info, btManifoldResult* result, btScalar reach) {
    const auto* shapeA = static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto* shapeB = static_cast<const btConvexShape*>(b->getCollisionShape());
    auto* manifold = const_cast<btPersistentManifold*>(getManifold());
    result->setPersistentManifold(manifold);

    btVoronoiSimplexSolver simplex;
    btGjkPairDetector gjk(shapeA, shapeB, &simplex, m_depthSolver);
    gjk.setMinkowskiA(shapeA);
    gjk.setMinkowskiB(shapeB);
    btGjkPairDetector::ClosestPointInput input;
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
