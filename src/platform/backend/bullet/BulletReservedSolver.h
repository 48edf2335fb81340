// Bullet's sequential impulse solver with its scratch pools reserved once: Bullet sizes the joint
// pools to exactly what a step needs, so a world whose ragdolls wake one after another would grow
// them step by step.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace dw {

class BulletReservedSolver : public btSequentialImpulseConstraintSolver {
public:
    // Room for `bodies` bodies in one solve, `contacts` contact points (and their friction rows),
    // `joints` joints and `jointRows` rows of them.
    void Reserve(int bodies, int contacts, int joints, int jointRows) {
        m_tmpSolverBodyPool.reserve(bodies);
        m_tmpSolverContactConstraintPool.reserve(contacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(2 * contacts);
        m_orderTmpConstraintPool.reserve(contacts);
        m_orderFrictionConstraintPool.reserve(2 * contacts);
        m_tmpConstraintSizesPool.reserve(joints);
        m_tmpSolverNonContactConstraintPool.reserve(jointRows);
        m_orderNonContactConstraintPool.reserve(jointRows);
    }
};

}  // namespace dw
