#pragma once
// Bullet's sequential impulse solver without the rows that can never push,
// and safe to run one per thread. Internal to engine/physics.
//
// A contact whose pair has rolling friction gets three turning rows from
// Bullet: one about the contact normal for spinning friction and two across
// it for rolling friction, whatever the spinning friction is. Without
// spinning friction (the usual case) the first row's limits are zero on
// every iteration, so it never applies an impulse, yet it is solved ten
// times a step, a fifth of all rows on a board of resting balls. Those rows
// are dropped once the contacts are set up; the others keep their order, so
// the solver's result is the same.
//
// Bullet's row of the split-impulse pass (pushing bodies out of each other
// apart from their velocities) counts every call in a plain global,
// `gNumSplitImpulseRecoveries`; solvers on several threads would all write
// it. This solver's pass uses a row of its own, Bullet's arithmetic without
// the count (ContactSolverTest checks it against Bullet's, bit for bit).

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

class ContactSolver : public btSequentialImpulseConstraintSolver {
public:
    // One split-impulse row: what Bullet's scalar row does, without its count.
    static btScalar ResolveSplitPenetration(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row);

protected:
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
    void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int bodyCount,
                                                       btPersistentManifold** manifolds, int manifoldCount,
                                                       btTypedConstraint** constraints, int constraintCount,
                                                       const btContactSolverInfo& info, btIDebugDraw* draw) override;
};

}  // namespace engine
