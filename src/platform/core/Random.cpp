// Forwards to the random source of World::Current().
#include "platform/core/Random.h"

#include "platform/core/World.h"

namespace dw {

int Random::Range(int a, int b) {
    return World::Current().random().Range(a, b);
}
float Random::Range(float a, float b) {
    return World::Current().random().Range(a, b);
}
float Random::Value() {
    return World::Current().random().Value();
}
Vec3 Random::InsideUnitSphere() {
    return World::Current().random().InsideUnitSphere();
}

}  // namespace dw
