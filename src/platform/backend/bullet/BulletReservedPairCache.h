// Bullet's hashed pair cache with room for many pairs from the start: its pair array and hash
// tables otherwise grow by doubling as a scene's overlaps rise, and a doubling in the middle of a
// match is a heap allocation in the frame.
#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

namespace dw {

class BulletReservedPairCache : public btHashedOverlappingPairCache {
public:
    // Grows the tables to hold `pairs` overlaps by adding that many stand-in pairs and removing
    // them again; the tables keep their size. Call before any real proxy exists.
    void Reserve(int pairs, btDispatcher* dispatcher) {
        std::vector<btBroadphaseProxy> proxies(static_cast<size_t>(pairs) + 1);
        for (size_t i = 0; i < proxies.size(); ++i) {
            proxies[i].m_uniqueId = static_cast<int>(i) + 1;
            proxies[i].m_collisionFilterGroup = -1;
            proxies[i].m_collisionFilterMask = -1;
        }
        for (size_t i = 1; i < proxies.size(); ++i) addOverlappingPair(&proxies[0], &proxies[i]);
        for (size_t i = 1; i < proxies.size(); ++i)
            removeOverlappingPair(&proxies[0], &proxies[i], dispatcher);
    }
};

}  // namespace dw
