#pragma once
// The narrow phase of two convex shapes that remembers, from one step to the
// next, a direction along which the two lay apart. Internal to engine/physics.
//
// Bounding boxes of tilted flat bodies overlap long before the bodies touch:
// on a board of heaps, two of every three pairs Bullet hands the narrow phase
// are apart, and GJK starts each of them afresh, from a fixed direction, for
// eight rounds or so. Shapes barely move between steps, so last step's
// separating direction usually still separates: two support queries prove it.
//
// The answer is Bullet's own. The shortcut is taken only when the pair holds
// no contact point and the cores lie farther apart along that direction than
// the margins and the contact breaking distance: GJK would then add no point,
// and refreshing an empty manifold does nothing. Everything else runs the
// generic path of Bullet's convex algorithm as Bullet runs it (one GJK query
// into the pair's manifold, then a refresh), which also yields the direction
// to keep. Pairs Bullet treats specially (capsules, hulls with face data,
// multi-point probing, manifolds shared with a compound) go to Bullet's
// algorithm unchanged.

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

class btConvexShape;

namespace engine {

class ConvexPairAlgorithm : public btConvexConvexAlgorithm {
public:
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btConvexPenetrationDepthSolver* depthSolver) : depthSolver(depthSolver) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
        btConvexPenetrationDepthSolver* depthSolver;
    };

    ConvexPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                        const btCollisionObjectWrapper* b, btConvexPenetrationDepthSolver* depthSolver);

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

    // Whether the next search of the pair of `a` and `b` touches nothing but
    // this algorithm and its manifold (no manifold to create, no shape
    // handed to Bullet's algorithm), so it may run on another thread.
    bool SearchesAlone(const btCollisionObject& a, const btCollisionObject& b);

    // How far apart the cores of `a` and `b` lie along `axis` (a unit vector
    // pointing from b towards a): a lower bound of the distance between them,
    // negative where their extents along the axis overlap.
    static btScalar CoreGap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                            const btTransform& tb, const btVector3& axis);
    // Whether the cores lie farther apart along `axis` than `reach`, with
    // room for GJK's rounding: GJK would then find them farther apart too.
    static bool ApartAlong(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                           const btTransform& tb, const btVector3& axis, btScalar reach);

private:
    static bool Generic(const btConvexShape& shape);
    static bool GenericPair(const btCollisionShape& a, const btCollisionShape& b);
    void FindContacts(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                      const btDispatcherInfo& info, btManifoldResult* result, btScalar reach);

    btConvexPenetrationDepthSolver* m_depthSolver;
    bool m_ownsManifold;
    bool m_apart = false;
    btVector3 m_apartAxis{0, 1, 0};
};

}  // namespace engine
