#include "engine/physics/ContactSolver.h"

namespace engine {

void ContactSolver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
    btConstraintArray& rows = m_tmpSolverContactRollingFrictionConstraintPool;
    int kept = 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].m_friction == btScalar(0)) continue;
        if (kept != i) rows[kept] = rows[i];
        ++kept;
    }
    rows.resize(kept);
}

// Bullet picks its rows again whenever the solver mode changes (at set-up),
// so the split-impulse row is put in place just before the pass uses it.
void ContactSolver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int bodyCount,
                                                                  btPersistentManifold** manifolds, int manifoldCount,
                                                                  btTypedConstraint** constraints, int constraintCount,
                                                                  const btContactSolverInfo& info, btIDebugDraw* draw) {
    m_resolveSplitPenetrationImpulse = &ContactSolver::ResolveSplitPenetration;
    btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySplitImpulseIterations(
        bodies, bodyCount, manifolds, manifoldCount, constraints, constraintCount, info, draw);
}

btScalar ContactSolver::ResolveSplitPenetration(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
    if (!row.m_rhsPenetration) return 0;
    btScalar delta = row.m_rhsPenetration - btScalar(row.m_appliedPushImpulse) * row.m_cfm;
    const btScalar along1 =
        row.m_contactNormal1.dot(a.internalGetPushVelocity()) + row.m_relpos1CrossNormal.dot(a.internalGetTurnVelocity());
    const btScalar along2 =
        row.m_contactNormal2.dot(b.internalGetPushVelocity()) + row.m_relpos2CrossNormal.dot(b.internalGetTurnVelocity());
    delta -= along1 * row.m_jacDiagABInv;
    delta -= along2 * row.m_jacDiagABInv;
    const btScalar sum = btScalar(row.m_appliedPushImpulse) + delta;
    if (sum < row.m_lowerLimit) {
        delta = row.m_lowerLimit - row.m_appliedPushImpulse;
        row.m_appliedPushImpulse = row.m_lowerLimit;
    } else {
        row.m_appliedPushImpulse = sum;
    }
    a.internalApplyPushImpulse(row.m_contactNormal1 * a.internalGetInvMass(), row.m_angularComponentA, delta);
    b.internalApplyPushImpulse(row.m_contactNormal2 * b.internalGetInvMass(), row.m_angularComponentB, delta);
    return delta * (1. / row.m_jacDiagABInv);
}

}  // namespace engine
