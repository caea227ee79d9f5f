#pragma once
// A convex hull that answers support queries eight points at a time, over
// its points stored coordinate by coordinate. GJK asks a hull for its farthest
// point in a direction thousands of times a step; Bullet's own hull scales
// the direction and every point on each query, where these points are built
// at the collider's scale once. Bullet hands shapes of its custom polyhedral
// type to their own support function; everything else (bounds, inertia,
// margin, queries) is the hull's. Internal to engine/physics.

#include <vector>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

namespace engine {

class HullShape : public btConvexHullShape {
public:
    explicit HullShape(const std::vector<btVector3>& points);

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override;
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* out,
                                                           int count) const override;
    void setLocalScaling(const btVector3& scaling) override;
    const char* getName() const override { return "Hull"; }

private:
    // The index of the point farthest along `direction`, and how far it is.
    int Farthest(const btVector3& direction, btScalar& distance) const;
    int FarthestOfFew(const btVector3& direction, btScalar& distance) const;
    void CopyPoints();

    std::vector<btScalar> m_x, m_y, m_z;  // the scaled points
};

}  // namespace engine
