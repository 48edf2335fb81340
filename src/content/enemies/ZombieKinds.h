// The twelve zombie kinds as one designer table, the pool template of each, and the shared zombie assets.
#pragma once

#include <string_view>

#include "match/Tags.h"
#include "platform/core/Color.h"
#include "platform/core/Template.h"
#include "platform/render/Texture.h"

namespace dw {

// What tells a kind apart at a glance, besides colours and proportions.
enum class ZombieProp {
    None,
    Headband,
    PoliceCap,
    HardHat,
    Mohawk,
    Fringe,
    Tie,
    Beard,
    Glasses,
    Sunglasses,
    SheriffHat
};

struct ZombieKind {
    std::string_view name;  // pool name: "runner", "beard", ...
    float startHealth;      // full health of the kind
    float speed;            // walking speed of the agent, units per second (the hero runs 2.8)
    float height;           // rig scale (1 = about 1.8 units); the health-bar heights suit 0.4
    float width;            // shoulders and limbs across
    Color skin, shirt, pants;
    ZombieProp prop;
    bool isShooter, isBomber, isGiant, handy;
    float radius;    // radius of the death impulse
    float keepAway;  // the agent stops this far from the hero (shooters stand off and fire)
};

// The collision rules of the zombies' physics layers (layers::kZombie, kEnemyBullet, kRagdoll):
// enemy bullets pass through zombies, and a zombie's own skeleton never pushes its own capsules.
struct ZombieLayers {
    // Sets the collision matrix for those layers (idempotent).
    static void Configure();
};

class ZombieKinds {
public:
    static constexpr int kCount = 12;
    static const ZombieKind& At(int index);
    // nullptr when no kind has that name.
    static const ZombieKind* Find(std::string_view name);
    static TemplateRef TemplateFor(std::string_view name);
    // A lifeless body of the kind, simulated at once (no behaviour, agent or animator); its
    // skeleton root is the direct child "Hips". nullptr when no kind has that name.
    static TemplateRef RagdollFor(std::string_view name);

    // The driver's designer values every map sets: the health-bar template (a world-space bar
    // with its "HealthFill" child) and the hit-flash texture.
    static TemplateRef HealthBar();
    static TextureRef WhiteTexture();
    // The grimy tint every zombie body is drawn with; the hit flash swaps it for WhiteTexture.
    static TextureRef SkinTexture();
};

}  // namespace dw
