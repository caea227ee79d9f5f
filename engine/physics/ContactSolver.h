#pragma once
// Bullet's sequential impulse solver without the rows that can never push.
// Internal to engine/physics.
//
// A contact whose pair has rolling friction gets three turning rows from
// Bullet: one about the contact normal for spinning friction and two across
// it for rolling friction, whatever the spinning friction is. Without
// spinning friction (the usual case) the first row's limits are zero on
// every iteration, so it never applies an impulse, yet it is solved ten
// times a step, a fifth of all rows on a board of resting balls. Those rows
// are dropped once the contacts are set up; the others keep their order, so
// the solver's result is the same.

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

class ContactSolver : public btSequentialImpulseConstraintSolver {
protected:
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
};

}  // namespace engine
