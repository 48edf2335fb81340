// A number of particles emitted at once at a time into each emission cycle.
#pragma once

namespace dw {

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
};

}  // namespace dw
