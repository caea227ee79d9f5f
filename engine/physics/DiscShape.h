#pragma once
// A flat disc as Bullet sees it: a regular polygon of `sides` corners in the
// local XZ plane (no thickness) swept by a sphere of half the disc's
// thickness, that sphere being Bullet's collision margin. GJK then works on
// polygons that stay apart while two discs lie pressed together (the margins
// overlap, the cores do not), so the penetration search is rarely needed,
// and a support query is a search of `sides` points in a plane. The rim keeps
// its flats, so a disc on its edge does not roll away like a cylinder.
// Internal to engine/physics.

#include "engine/physics/HullShape.h"

namespace engine {

class DiscShape : public HullShape {
public:
    // `radius` to the corners and `thickness` are the outer size, margin included.
    DiscShape(btScalar radius, btScalar thickness, int sides);

    // The box around the swept polygon itself (Bullet's hull adds its margin
    // twice over).
    void getAabb(const btTransform& transform, btVector3& min, btVector3& max) const override;
    // The box inertia the ten-sided hull gave a disc of this outer size, so
    // it turns as before.
    void calculateLocalInertia(btScalar mass, btVector3& inertia) const override;
    void setLocalScaling(const btVector3& scaling) override;
    const char* getName() const override { return "Disc"; }

private:
    void FindCoreBounds();

    btVector3 m_coreMin{0, 0, 0}, m_coreMax{0, 0, 0};
    btVector3 m_hullHalf{0, 0, 0};  // half size of the box the ten-sided hull's inertia was taken from
};

}  // namespace engine
