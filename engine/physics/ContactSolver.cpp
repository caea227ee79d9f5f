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

}  // namespace engine
