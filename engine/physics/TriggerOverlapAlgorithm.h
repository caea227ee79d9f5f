#pragma once
// The narrow phase of a trigger pair whose two shapes are single convex
// shapes: a yes-or-no overlap test instead of contact points. Internal to
// engine/physics.
//
// A trigger only needs to know whether something is inside, but Bullet's
// contact generation runs a penetration-depth search (EPA) on every step for
// every shape resting inside a trigger volume. The answer is the one
// Bullet's contacts give ("a point at distance <= 0"): the shapes with their
// collision margins touch. Boxes against boxes are sharp, as in Bullet's
// box-box detector; other shapes are their core grown by the margin.
//
// The algorithm still owns an (empty) manifold for the life of the pair,
// created and released when Bullet's own algorithm would create and release
// one: the dispatcher's manifold list, and with it the order in which the
// solver visits contacts, stays exactly as without the shortcut.

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <LinearMath/btTransform.h>

class btBroadphasePair;
class btCollisionDispatcher;
class btCollisionObject;
class btConvexShape;
class btPersistentManifold;

namespace engine {

class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
public:
    // Whether a trigger pair of these objects is decided here. Depends only
    // on the shapes, which stay the same while Bullet keeps the pair cached
    // (a shape change takes its object out of the world).
    static bool Handles(const btCollisionObject& a, const btCollisionObject& b);
    // The pair's algorithm, created on first use (Handles must hold).
    static TriggerOverlapAlgorithm& Of(btBroadphasePair& pair, btCollisionDispatcher& dispatcher);
    // Whether the pair's objects overlap, computed again only when either has
    // moved since the last answer: a ball lying in a compartment's trigger
    // is asked on every step.
    bool OverlapNow(const btCollisionObject& a, const btCollisionObject& b);

    TriggerOverlapAlgorithm(btCollisionDispatcher& dispatcher, const btCollisionObject& a, const btCollisionObject& b);
    ~TriggerOverlapAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                          btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    bool Overlap(const btCollisionObject& a, const btCollisionObject& b);
    bool ConvexConvex(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb);

    btPersistentManifold* m_manifold = nullptr;
    bool m_known = false;
    bool m_overlap = false;
    btTransform m_poseA, m_poseB;  // of the last answer
    bool m_apart = false;          // whether GJK last found the two apart, along m_apartAxis (from b to a)
    btVector3 m_apartAxis{0, 1, 0};
};

}  // namespace engine
