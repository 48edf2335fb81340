// Where map 1's designer put its bystanders and its fly. The bystanders stand on the sidewalk by two
// of the benches, turned to the street; the fly hangs over the bin by the first bench.
#include "content/scenes/Map1Bystanders.h"

#include "content/enemies/MinorTemplates.h"
#include "content/scenes/Map1Layout.h"

namespace dw {

namespace {

constexpr float kSidewalk = 0.063f;  // the kerb's height above the road (15 cm at the map's scale)

struct Bystander {
    float x, z, heading;
    int look;
};
constexpr Bystander kBystanders[] = {
    {9.7f, 4.9f, -90.0f, 0},
    {-13.9f, 10.6f, 90.0f, 1},
};
constexpr Vec3 kFlyOverBin{7.4f, 0.45f, 3.6f};
constexpr float kAnimationRadius = 9.0f;  // units round the hero

}  // namespace

void Map1Bystanders::Build(World& w) {
    for (const Bystander& b : kBystanders)
        MinorTemplates::Bystander(w, Map1Layout::OnGround({b.x, kSidewalk, b.z}), b.heading, b.look);
    MinorTemplates::Fly(w, Map1Layout::OnGround(kFlyOverBin));
    MinorTemplates::AnimationVolume(w, kAnimationRadius);
}

}  // namespace dw
