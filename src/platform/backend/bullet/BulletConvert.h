// Conversions between the engine's maths types and Bullet's.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace dw {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// Quat is built with w first, whereas btQuaternion takes x, y, z, w; mixing the orders would give
// a wrong rotation without any error.
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
// Rigid pose only; scale has to be in the shape already.
inline btTransform ToBt(const Vec3& p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace dw
