#include "engine/physics/TriggerOverlapAlgorithm.h"

#include "engine/physics/ConvexPairAlgorithm.h"

#include <new>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

namespace {

bool sphere_sphere(const btSphereShape& a, const btTransform& ta, const btSphereShape& b, const btTransform& tb) {
    const btScalar reach = a.getRadius() + b.getRadius();
    return (ta.getOrigin() - tb.getOrigin()).length2() <= reach * reach;
}

// The box is its core grown by its margin, as GJK sees it.
bool sphere_box(const btSphereShape& sphere, const btTransform& ts, const btBoxShape& box, const btTransform& tb) {
    const btVector3 local = tb.invXform(ts.getOrigin());
    const btVector3& half = box.getHalfExtentsWithoutMargin();
    btVector3 nearest = local;
    for (int i = 0; i < 3; ++i) nearest[i] = btClamped(local[i], -half[i], half[i]);
    const btScalar reach = sphere.getRadius() + box.getMargin();
    return (local - nearest).length2() <= reach * reach;
}

// Separating axes of two oriented boxes: three faces each and nine edge pairs.
bool box_box(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
    const btVector3 ha = a.getHalfExtentsWithMargin(), hb = b.getHalfExtentsWithMargin();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btVector3 axesA[3], axesB[3];
    for (int i = 0; i < 3; ++i) {
        axesA[i] = ta.getBasis().getColumn(i);
        axesB[i] = tb.getBasis().getColumn(i);
    }
    auto separates = [&](const btVector3& axis) {
        if (axis.length2() < SIMD_EPSILON) return false;  // parallel edges: the face axes decide
        btScalar ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += ha[i] * btFabs(axis.dot(axesA[i]));
            rb += hb[i] * btFabs(axis.dot(axesB[i]));
        }
        return btFabs(d.dot(axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(axesA[i]) || separates(axesB[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(axesA[i].cross(axesB[j]))) return false;
    return true;
}

// Whether `point` lies inside the core of a box or of a cylinder along Y
// (the usual trigger volumes) by more than GJK's rounding; false for other shapes.
bool inside_core(const btConvexShape& shape, const btTransform& t, const btVector3& point) {
    constexpr btScalar kSlack = btScalar(1e-3);
    const btVector3 local = t.invXform(point);
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3& half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
        return btFabs(local.x()) < half.x() - kSlack && btFabs(local.y()) < half.y() - kSlack &&
               btFabs(local.z()) < half.z() - kSlack;
    }
    if (shape.getShapeType() == CYLINDER_SHAPE_PROXYTYPE) {
        const auto& cylinder = static_cast<const btCylinderShape&>(shape);
        if (cylinder.getUpAxis() != 1) return false;
        const btVector3& half = cylinder.getHalfExtentsWithoutMargin();
        const btScalar radius = half.x() - kSlack;
        return btFabs(local.y()) < half.y() - kSlack && local.x() * local.x() + local.z() * local.z() < radius * radius;
    }
    return false;
}

// Whether a point of a's core lies inside b's core: its point deepest
// towards b's centre is tried.
bool core_reaches(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    if (b.getShapeType() != BOX_SHAPE_PROXYTYPE && b.getShapeType() != CYLINDER_SHAPE_PROXYTYPE) return false;
    const btVector3 towards = (tb.getOrigin() - ta.getOrigin()) * ta.getBasis();
    return inside_core(b, tb, ta(a.localGetSupportVertexWithoutMarginNonVirtual(towards)));
}

}  // namespace

bool TriggerOverlapAlgorithm::Handles(const btCollisionObject& a, const btCollisionObject& b) {
    return a.getCollisionShape()->isConvex() && b.getCollisionShape()->isConvex();
}

TriggerOverlapAlgorithm& TriggerOverlapAlgorithm::Of(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (!pair.m_algorithm) {
        void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
        pair.m_algorithm = new (memory) TriggerOverlapAlgorithm(
            dispatcher, *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
            *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    }
    return *static_cast<TriggerOverlapAlgorithm*>(pair.m_algorithm);
}

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(btCollisionDispatcher& dispatcher, const btCollisionObject& a,
                                                 const btCollisionObject& b) {
    m_dispatcher = &dispatcher;
    m_manifold = dispatcher.getNewManifold(&a, &b);
}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
    if (m_manifold) m_dispatcher->releaseManifold(m_manifold);
}

void TriggerOverlapAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (m_manifold) manifolds.push_back(m_manifold);
}

bool TriggerOverlapAlgorithm::OverlapNow(const btCollisionObject& a, const btCollisionObject& b) {
    const btTransform& ta = a.getWorldTransform();
    const btTransform& tb = b.getWorldTransform();
    if (m_known && ta == m_poseA && tb == m_poseB) return m_overlap;
    m_overlap = Overlap(a, b);
    m_poseA = ta;
    m_poseB = tb;
    m_known = true;
    return m_overlap;
}

// Any two convex shapes: the cores grown by the margins touch. Decided
// without GJK where last answer's separating direction still separates them
// or a point of one core lies inside the other (a ball well inside a
// compartment); only GJK's rare failure on touching shapes pays for the
// penetration search.
bool TriggerOverlapAlgorithm::ConvexConvex(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                                           const btTransform& tb) {
    const btScalar margins = a.getMargin() + b.getMargin();
    if (m_apart && ConvexPairAlgorithm::ApartAlong(a, ta, b, tb, m_apartAxis, margins)) return false;
    m_apart = false;
    if (core_reaches(a, ta, b, tb) || core_reaches(b, tb, a, ta)) return true;
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, result)) {
        const btVector3 apart = result.witnesses[0] - result.witnesses[1];
        if (apart.length2() > SIMD_EPSILON) {
            m_apart = true;
            m_apartAxis = apart.normalized();
        }
        return result.distance <= margins;
    }
    if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return btGjkEpaSolver2::Penetration(&a, ta, &b, tb, guess, result);
}

bool TriggerOverlapAlgorithm::Overlap(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    const btTransform& ta = a.getWorldTransform();
    const btTransform& tb = b.getWorldTransform();
    const int kindA = sa->getShapeType(), kindB = sb->getShapeType();
    if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE)
        return sphere_sphere(*static_cast<const btSphereShape*>(sa), ta, *static_cast<const btSphereShape*>(sb), tb);
    if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE)
        return sphere_box(*static_cast<const btSphereShape*>(sa), ta, *static_cast<const btBoxShape*>(sb), tb);
    if (kindA == BOX_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE)
        return sphere_box(*static_cast<const btSphereShape*>(sb), tb, *static_cast<const btBoxShape*>(sa), ta);
    if (kindA == BOX_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE)
        return box_box(*static_cast<const btBoxShape*>(sa), ta, *static_cast<const btBoxShape*>(sb), tb);
    return ConvexConvex(*static_cast<const btConvexShape*>(sa), ta, *static_cast<const btConvexShape*>(sb), tb);
}

}  // namespace engine
