#pragma once
// A flat disc as Bullet sees it: a regular prism of `sides` corners across
// local Y swept by a sphere of the edge radius, that sphere being Bullet's
// collision margin. GJK works on the prisms, which stay apart while two
// discs lie pressed together by less than twice the edge radius (the margins
// overlap, the cores do not), so the penetration search is needed only
// deeper. At an edge radius of half the thickness the prism is a polygon in
// the plane. The rim keeps its flats, so a disc on its edge does not roll
// away like a cylinder. Internal to engine/physics.

#include "engine/physics/HullShape.h"

namespace engine {

class DiscShape : public HullShape {
public:
    // `radius` to the corners and `thickness` are the outer size, margin
    // included; the edge radius is held to half the thickness and the radius.
    DiscShape(btScalar radius, btScalar thickness, int sides, btScalar edgeRadius);

    // The box around the swept prism itself (Bullet's hull adds its margin
    // twice over).
    void getAabb(const btTransform& transform, btVector3& min, btVector3& max) const override;
    // The box inertia the ten-sided hull of the same outer size had (its box
    // grown as Bullet's hull grows it), so a disc turns as the hull did.
    void calculateLocalInertia(btScalar mass, btVector3& inertia) const override;
    void setLocalScaling(const btVector3& scaling) override;
    const char* getName() const override { return "Disc"; }

private:
    void FindCoreBounds();

    btVector3 m_coreMin{0, 0, 0}, m_coreMax{0, 0, 0};
    btVector3 m_inertiaHalf{0, 0, 0};  // half size of the box the inertia is taken from
};

}  // namespace engine
