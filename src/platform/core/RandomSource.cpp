// xoshiro256** seeded through splitmix64: identical sequences on every platform for a given seed.
#include "platform/core/RandomSource.h"

#include <utility>

namespace dw {

namespace {
// Advances x itself, so repeated calls give different words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    // k must be 1 to 63, since shifting by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomSource::Seed(uint64_t seed) {
    // The four words always differ, so even seed 0 avoids the all-zero state, from which the
    // generator would never move. Queued values stay.
    for (auto& s : s_) s = SplitMix(seed);
}

uint64_t RandomSource::Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

double RandomSource::NextUnit() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

bool RandomSource::TakeQueued(double& out) {
    if (queued_.empty()) return false;
    out = queued_.front();
    queued_.pop_front();
    return true;
}

int RandomSource::Range(int a, int b) {
    double q;
    // A queued value leaves the generator state untouched.
    if (TakeQueued(q)) return static_cast<int>(q);
    if (a > b) std::swap(a, b);
    // Widened to 64 bits because b - a can overflow int; the full int range gives 2^32.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    // Rejection sampling removes the modulo bias.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For [1, 6] the span is 6 and the top 4 values of 2^64 are redrawn; a remainder of 4 then
    // returns 5.
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float RandomSource::Range(float a, float b) {
    double q;
    if (TakeQueued(q)) return static_cast<float>(q);
    // Draw in [0, 1] inclusive so both ends can come up.
    const double u = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

Vec3 RandomSource::InsideUnitSphere() {
    for (;;) {
        // Draws from the enclosing cube until a point fits, about every second try. Braces fix the
        // order x, y, z, so a seed replays equally.
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace dw
