// Every gun's designer values in one table (kGuns), and the builders that turn a row into a gun
// template: a box-and-cylinder model, the grip point, muzzle points, flash mesh and light, effects,
// sounds and the projectile template with its own damage and range.
#include "content/weapons/WeaponKinds.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "content/mesh/MeshBuilder.h"
#include "content/tex/TextureFactory.h"
#include "content/weapons/WeaponSounds.h"
#include "match/Tags.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BlastScript.h"
#include "player/Bull.h"
#include "player/IKHandler.h"
#include "player/WeaponControl.h"
#include "world/CoinScript.h"

namespace dw {

namespace {

// ---- the designer table ------------------------------------------------------------------------

// Kind flags of a row.
enum Flag : unsigned {
    // BuildGun copies these bits one by one into the bools of WeaponControl. A row combines them
    // with |, for example kRapid | kEmPS for the laser. kNoMuzzle is the one that is inverted,
    // into hasMuzzle.
    kRapid = 1u << 0,
    kNyan = 1u << 1,
    kMulti = 1u << 2,
    kTwo = 1u << 3,
    kRainbow = 1u << 4,
    kSniper = 1u << 5,
    kPS = 1u << 6,
    kEmPS = 1u << 7,
    kRotater = 1u << 8,
    kNoAnim = 1u << 9,
    kRocketL = 1u << 10,
    kGrenadeL = 1u << 11,
    kNoMuzzle = 1u << 12,
    kContSound = 1u << 13,
};

// What a gun fires.
enum class Ammo { None, Round, Pellet, Pixel, Rocket, Grenade, Nyan, Gold };

// The model: a receiver box, a barrel, and the parts that give each family its silhouette.
struct Look {
    // The gun's origin is at the grip, not at the middle: the receiver reaches from -0.2 to 0.8 of
    // its length along z, so other parts measure from 0.8 as its front.
    float length, height;  // receiver, world units
    // A barrel of 0 means none is drawn. For the rocket launcher, bore is the radius of the whole
    // tube.
    float barrel, bore;    // barrel length and radius
    // Read by GunMesh only; TubeMesh draws a fixed sight and ignores all three.
    bool stock, mag, scope;
    Color body, accent;
    // Also tints the shot effect and the glow of a special gun's pickup.
    Color flash;  // muzzle flash, light and tracer colour
};

// Templates keep pointers to rows and ProjectileFor derives an index from a row's address, so rows
// must stay in the static table and not be copied.
struct GunRow {
    const char* name;
    // Not the row number: BlackPistol is row 5 but has id 0. Any id of 0 or more also makes
    // BuildGun tag the gun as a real weapon.
    int id;  // weapon shop id; special guns: -1
    int weaponType;
    float speed;
    int maxCount;
    float initialTime, rateOfFire;
    float shakeAmount, shakeDuration;
    unsigned flags;
    Ammo ammo;
    // Zero for the rows with Ammo::None, which have no projectile to pool.
    int pooledAmount;
    // The grenade and rocket rows hold 0 here, so their projectile's direct hit carries no damage
    // value from the table.
    int damage;
    float range, hitForce;
    float muzzleSize;
    // A null name leaves the matching sound of WeaponControl unset.
    const char *shot, *reload, *start, *end;
    Look look;
};

constexpr Color kBlack{0.12f, 0.12f, 0.13f, 1}, kGun{0.22f, 0.23f, 0.25f, 1}, kWood{0.45f, 0.27f, 0.14f, 1},
    kOlive{0.33f, 0.36f, 0.22f, 1}, kSteel{0.55f, 0.57f, 0.6f, 1}, kSand{0.7f, 0.6f, 0.42f, 1};
constexpr Color kYellowFlash{1.0f, 0.8f, 0.3f, 1}, kOrangeFlash{1.0f, 0.55f, 0.2f, 1},
    kCyanFlash{0.3f, 0.9f, 1.0f, 1}, kRedFlash{1.0f, 0.25f, 0.2f, 1}, kPinkFlash{1.0f, 0.4f, 0.8f, 1},
    kGoldFlash{1.0f, 0.85f, 0.2f, 1}, kGreenFlash{0.5f, 1.0f, 0.4f, 1};

// In the roster's declaration order, then the three special guns. Speeds are units per second
// (every hero projectile flies at the normal weapon's speed), rates and wind-ups seconds, ranges
// world units from the normal weapon (the map is 30 units across, the hero 0.75 tall).
// clang-format off
constexpr GunRow kGuns[] = {
//   name              id type speed  mag  wind  rate  shake dur   flags                      ammo          pool dmg range force flash shot           reload         start      end
    {"pixelGun",        2, 0, 11.0f,  20, 0.0f, 0.16f, 0.05f, 0.1f, kPS,                      Ammo::Pixel,   10, 22, 6.0f, 40,  0.9f, "Pixel",       "Reload",      nullptr,   nullptr,
        {0.12f, 0.06f, 0.04f, 0.018f, false, false, false, {0.2f, 0.75f, 0.3f, 1}, {0.95f, 0.3f, 0.8f, 1}, kGreenFlash}},
    {"ak47",            5, 1, 15.0f,  30, 0.0f, 0.10f, 0.08f, 0.1f, kRapid,                   Ammo::Round,   12, 24, 7.5f, 60,  1.2f, "Rifle",       "Reload",      nullptr,   nullptr,
        {0.2f, 0.05f, 0.12f, 0.011f, true, true, false, kGun, kWood, kOrangeFlash}},
    {"heavyPistol",     1, 0, 14.0f,   7, 0.0f, 0.32f, 0.15f, 0.15f, 0,                       Ammo::Round,    8, 48, 7.0f, 90,  1.3f, "HeavyPistol", "Reload",      nullptr,   nullptr,
        {0.13f, 0.05f, 0.05f, 0.013f, false, false, false, kSteel, kBlack, kYellowFlash}},
    {"ShotGun",         4, 1, 12.0f,   6, 0.0f, 0.55f, 0.25f, 0.2f, kMulti,                   Ammo::Pellet,   8, 34, 4.5f, 120, 1.8f, "Shotgun",     "ReloadHeavy", nullptr,   nullptr,
        {0.2f, 0.055f, 0.16f, 0.016f, true, false, false, kBlack, kWood, kOrangeFlash}},
    {"MiniShotGun",     3, 0, 12.0f,   6, 0.0f, 0.42f, 0.18f, 0.15f, kTwo,                    Ammo::Pellet,   8, 30, 4.0f, 100, 1.5f, "Shotgun",     "Reload",      nullptr,   nullptr,
        {0.14f, 0.05f, 0.08f, 0.015f, false, false, false, kGun, kWood, kOrangeFlash}},
    {"BlackPistol",     0, 0, 13.0f,  15, 0.0f, 0.2f,  0.08f, 0.1f, 0,                        Ammo::Round,    8, 34, 6.5f, 50,  1.0f, "Pistol",      "Reload",      nullptr,   nullptr,
        {0.12f, 0.045f, 0.03f, 0.01f, false, false, false, kBlack, kGun, kYellowFlash}},
    {"AssaultRifle",    6, 1, 16.0f,  30, 0.0f, 0.09f, 0.07f, 0.1f, kRapid,                   Ammo::Round,   12, 22, 8.0f, 60,  1.1f, "Rifle",       "Reload",      nullptr,   nullptr,
        {0.22f, 0.05f, 0.12f, 0.011f, true, true, true, kOlive, kBlack, kOrangeFlash}},
    {"G3",              7, 2, 16.0f,  20, 0.0f, 0.14f, 0.12f, 0.12f, kRapid,                  Ammo::Round,   12, 34, 8.5f, 80,  1.3f, "Rifle",       "ReloadHeavy", nullptr,   nullptr,
        {0.24f, 0.05f, 0.14f, 0.012f, true, true, false, kSand, kBlack, kOrangeFlash}},
    {"RifleMachine",    8, 2, 15.0f,  45, 0.0f, 0.08f, 0.08f, 0.1f, kRapid,                   Ammo::Round,   14, 19, 7.5f, 55,  1.2f, "Rifle",       "ReloadHeavy", nullptr,   nullptr,
        {0.26f, 0.06f, 0.13f, 0.012f, true, true, false, kBlack, kOlive, kOrangeFlash}},
    {"UZI",             9, 0, 14.0f,  32, 0.0f, 0.06f, 0.05f, 0.08f, kRapid,                  Ammo::Round,   12, 12, 5.5f, 35,  0.9f, "Smg",         "Reload",      nullptr,   nullptr,
        {0.11f, 0.06f, 0.04f, 0.01f, false, true, false, kGun, kBlack, kYellowFlash}},
    {"MiniUZI",        10, 0, 14.0f,  24, 0.0f, 0.07f, 0.04f, 0.08f, kRapid,                  Ammo::Round,   12, 11, 5.0f, 30,  0.8f, "Smg",         "Reload",      nullptr,   nullptr,
        {0.09f, 0.055f, 0.03f, 0.009f, false, true, false, kBlack, kSteel, kYellowFlash}},
    {"DoggyGun",       11, 1, 12.0f,  10, 0.0f, 0.25f, 0.1f, 0.12f, kNoAnim | kPS,            Ammo::Round,    8, 36, 6.0f, 140, 1.0f, "Bark",        "Reload",      nullptr,   nullptr,
        {0.16f, 0.07f, 0.06f, 0.02f, false, false, false, {0.8f, 0.55f, 0.3f, 1}, {0.95f, 0.9f, 0.85f, 1}, kOrangeFlash}},
    {"GrenadeGun",     14, 2, 12.0f,  99, 0.0f, 0.75f, 0.2f, 0.2f, kGrenadeL,                 Ammo::Grenade,  6,  0, 9.0f, 0,   1.6f, "Thump",       nullptr,       nullptr,   nullptr,
        {0.18f, 0.07f, 0.1f, 0.03f, true, false, false, kOlive, kBlack, kOrangeFlash}},
    {"LaserGun",       12, 1, 18.0f,  40, 0.25f, 0.08f, 0.04f, 0.08f, kRapid | kEmPS,         Ammo::Round,   14, 20, 9.0f, 40,  1.0f, "Laser",       "Reload",      "BeamOn",  "BeamOff",
        {0.2f, 0.06f, 0.08f, 0.014f, true, false, true, {0.9f, 0.92f, 0.95f, 1}, {0.2f, 0.6f, 1.0f, 1}, kCyanFlash}},
    {"Sniper",         15, 2, 13.0f,   5, 0.0f, 0.9f, 0.3f, 0.25f, kSniper,                   Ammo::None,     0,  0, 0.0f, 0,   1.6f, "Sniper",      "ReloadHeavy", nullptr,   nullptr,
        {0.26f, 0.05f, 0.2f, 0.011f, true, false, true, kOlive, kBlack, kYellowFlash}},
    {"MachineGun",     13, 3, 17.0f, 120, 0.45f, 0.05f, 0.06f, 0.08f, kRotater,               Ammo::Round,   24, 15, 8.0f, 45,  1.4f, "Minigun",     "ReloadHeavy", "SpinUp",  "SpinDown",
        {0.24f, 0.09f, 0.16f, 0.012f, false, true, false, kGun, kSteel, kOrangeFlash}},
    {"RocketLauncher", 16, 3, 11.0f,   3, 0.0f, 0.85f, 0.3f, 0.3f, kRocketL | kPS,            Ammo::Rocket,   4,  0, 10.0f, 0,  2.0f, "Rocket",      "ReloadHeavy", nullptr,   nullptr,
        {0.34f, 0.08f, 0.0f, 0.04f, false, false, true, kOlive, kSand, kOrangeFlash}},
    // The special guns.
    {"NyanGun",        -1, 1, 12.0f,  80, 0.0f, 0.1f, 0.03f, 0.08f, kNyan | kContSound | kNoMuzzle | kRapid, Ammo::Nyan, 18, 30, 7.0f, 30, 0.0f, nullptr, "Reload", nullptr, nullptr,
        {0.16f, 0.08f, 0.05f, 0.025f, false, false, false, {1.0f, 0.6f, 0.8f, 1}, {0.55f, 0.35f, 0.2f, 1}, kPinkFlash}},
    {"RainbowBeam",    -1, 2, 12.0f,  99, 0.0f, 0.1f, 0.0f, 0.0f, kRainbow | kNoMuzzle,       Ammo::None,     0,  0, 0.0f, 0,   0.0f, nullptr,       nullptr,       "BeamOn",  "BeamOff",
        {0.22f, 0.08f, 0.1f, 0.03f, false, false, false, {0.95f, 0.95f, 1.0f, 1}, {0.6f, 0.3f, 1.0f, 1}, kPinkFlash}},
    {"GoldBlaster",    -1, 2, 12.0f,  40, 0.0f, 0.2f, 0.2f, 0.12f, kMulti | kRapid,           Ammo::Gold,    20, 60, 6.0f, 160, 1.8f, "Gold",        "ReloadHeavy", nullptr,   nullptr,
        {0.22f, 0.07f, 0.12f, 0.02f, true, false, false, {0.95f, 0.75f, 0.2f, 1}, {0.6f, 0.4f, 0.1f, 1}, kGoldFlash}},
};
// clang-format on
constexpr int kRows = static_cast<int>(sizeof kGuns / sizeof kGuns[0]);
// The special guns must be the last rows, since lookups use kCount as the border between the two
// groups. A row added without raising the constant stops the build here.
static_assert(kRows == WeaponKinds::kCount + WeaponKinds::kSpecialCount);

// The hand bone's -y runs along the forearm: every gun sits in it at this pose.
constexpr Vec3 kDefPos{0, -0.06f, 0.01f}, kDefRot{90, 0, 0};
// The beam's and the sniper shot's reach along the barrel.
constexpr float kBeamLength = 6.0f, kSniperLength = 12.0f;

// Meant for meshes painted white: the material alone then gives the colour, and scene lighting
// does not darken it.
Material Unlit(const Color& c) {
    Material m;
    m.color = c;
    m.emission = c;
    m.unlit = true;
    return m;
}

// ---- projectiles -------------------------------------------------------------------------------

// The visual and collider of one ammunition kind; the row gives damage, range and colour.
GameObject* BuildProjectile(World& w, const GunRow& g) {
    WeaponKinds::ConfigureLayers();
    GameObject* o = w.CreateObject(std::string(g.name) + "Shot");
    o->tag = tags::kBullet;
    o->layer = layers::kHeroBullet;
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(1.0f);  // a launch impulse of the weapon's speed leaves at that speed
    rb->SetUseGravity(false);
    // Keeps the long collider pointing along the flight path when it touches something.
    rb->SetFreezeRotation(true);
    const Color c = g.look.flash;
    MeshBuilder mb;
    // Each case adds its own collider, but the mesh is only collected in mb and becomes a renderer
    // after the switch.
    switch (g.ammo) {
        case Ammo::Round:
        case Ammo::Gold:
            // A tracer streak; the collider runs its length so one step's travel never skips a body.
            mb.SetColor({1, 1, 1, 1}).Box({0, 0, -0.06f}, {0.018f, 0.018f, 0.2f});
            // The drawn streak covers z from -0.16 to 0.04, while the collider is centred and
            // covers -0.17 to 0.17, so it reaches ahead of what the player sees.
            o->AddComponent<BoxCollider>(Vec3(0.05f, 0.05f, 0.34f));
            break;
        case Ammo::Pellet:
            mb.SetColor({1, 1, 1, 1}).Box({0, 0, -0.04f}, {0.025f, 0.025f, 0.12f});
            o->AddComponent<BoxCollider>(Vec3(0.06f, 0.06f, 0.3f));
            break;
        // Drawn by a sprite on a child object, so mb stays empty and no mesh renderer is added
        // below.
        case Ammo::Pixel: {
            o->AddComponent<BoxCollider>(Vec3(0.07f, 0.07f, 0.3f));
            GameObject* s = w.CreateObject("Pixel", o);
            auto* sr = s->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite(TextureFactory::White());
            sr->sprite.pixelsPerUnit = 1.0f / 0.07f;  // a 7 cm square
            sr->billboard = true;
            sr->additive = true;
            break;
        }
        case Ammo::Nyan: {
            // A spinning-star look: two crossed pink slabs round a white core.
            mb.SetColor({1.0f, 0.45f, 0.8f, 1}).Box({0, 0, 0}, {0.1f, 0.025f, 0.1f});
            mb.SetColor({1.0f, 0.45f, 0.8f, 1}).Box({0, 0, 0}, {0.025f, 0.1f, 0.1f});
            mb.SetColor({1, 1, 1, 1}).Sphere({0, 0, 0}, 0.03f, 8, 4);
            o->AddComponent<BoxCollider>(Vec3(0.1f, 0.08f, 0.3f));
            // The trail sits on a child, which gives it a transform of its own while it still
            // follows the projectile.
            auto* trail = w.CreateObject("Trail", o)->AddComponent<ParticleSystem>();
            trail->looping = true;
            trail->rateOverTime = 40.0f;
            trail->startSpeed = {0.0f, 0.1f};
            trail->startLifetime = {0.3f, 0.5f};
            trail->startSize = {0.04f, 0.06f};
            trail->startColor = {1.0f, 0.2f, 0.2f, 1};
            trail->startColorAlt = {0.3f, 0.4f, 1.0f, 1};
            trail->additive = true;
            break;
        }
        case Ammo::Rocket: {
            // The quarter turn about x lays the upright cylinder along the flight direction. It
            // ends at z 0.08, where the red cone is placed.
            mb.SetColor(g.look.body).Place({0, 0, 0}, {90, 0, 0}).Cylinder({0, 0, 0}, 0.025f, 0.16f, 8);
            mb.SetColor({0.8f, 0.15f, 0.1f, 1})
                .Place({0, 0, 0.08f}, {90, 0, 0})
                .Cone({0, 0, 0}, 0.025f, 0.05f, 8);
            mb.ResetPlacement();
            o->AddComponent<BoxCollider>(Vec3(0.07f, 0.07f, 0.32f));
            auto* smoke = w.CreateObject("Smoke", o)->AddComponent<ParticleSystem>();
            // Just behind the tail, which is at z -0.08.
            smoke->transform().SetLocalPosition({0, 0, -0.09f});
            smoke->looping = true;
            smoke->rateOverTime = 60.0f;
            smoke->startSpeed = {0.1f, 0.4f};
            smoke->startLifetime = {0.4f, 0.8f};
            smoke->startSize = {0.05f, 0.1f};
            smoke->sizeOverLifeEnd = 2.5f;
            smoke->startColor = {0.8f, 0.8f, 0.8f, 0.8f};
            smoke->startColorAlt = {1.0f, 0.6f, 0.2f, 0.9f};
            break;
        }
        // ProjectileFor sends grenades to BuildGrenade and returns early for None, so neither gets
        // here through it. The case keeps the switch complete.
        case Ammo::Grenade:
        case Ammo::None:
            break;
    }
    if (mb.VertexCount() > 0) {
        // The rocket and the nyan shot carry their own vertex colours and take the plain lit
        // material. The rest are white meshes, tinted by the row's flash colour.
        auto* r = o->AddComponent<MeshRenderer>(
            mb.Build(std::string(g.name) + "Shot"),
            g.ammo == Ammo::Rocket || g.ammo == Ammo::Nyan ? Material{} : Unlit(c));
        r->castShadows = false;
    }
    // One Bull component serves every kind made here. The row supplies its numbers, and the three
    // flags tell it which kind it is; a round, pellet or gold shot has none of them set.
    Bull* b = o->AddComponent<Bull>();
    b->bullDamage = g.damage;
    b->distance = g.range;
    b->hitForce = g.hitForce;
    b->IsRocket = g.ammo == Ammo::Rocket;
    b->IsPixel = g.ammo == Ammo::Pixel;
    b->IsNyan = g.ammo == Ammo::Nyan;
    return o;
}

// The grenade: a heavy little ball that falls and rolls, with its own fuse.
GameObject* BuildGrenade(World& w, const GunRow& g) {
    WeaponKinds::ConfigureLayers();
    GameObject* o = w.CreateObject("Grenade");
    o->layer = layers::kHeroBullet;
    // Unlike the shots of BuildProjectile, gravity and rotation are not switched off here, which
    // lets the ball drop and roll. It also does not get the bullet tag.
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(0.25f);
    rb->SetDrag(0.2f);
    o->AddComponent<SphereCollider>(0.035f);
    MeshBuilder mb;
    mb.SetColor(g.look.body).Sphere({0, 0, 0}, 0.035f, 8, 5);
    mb.SetColor({0.8f, 0.2f, 0.1f, 1}).Box({0, 0.035f, 0}, {0.02f, 0.012f, 0.02f});
    o->AddComponent<MeshRenderer>(mb.Build("Grenade"), Material{})->castShadows = false;
    // It carries BlastScript and no Bull, so the damage, range and hit force of its row are not
    // used.
    BlastScript* bs = o->AddComponent<BlastScript>();
    bs->force = 1.6f;
    bs->blastDelay = 1.1f;
    return o;
}

// One projectile template per gun, built on first use.
TemplateRef ProjectileFor(const GunRow& g) {
    // One slot per row. The templates are held by pointer and never replaced, so a returned
    // reference stays valid for the rest of the run.
    static std::array<std::unique_ptr<Template>, kRows> cache;
    // The address gives the row number, 1 for ak47 for example. This holds only for a reference
    // into kGuns itself; a copy of a row would give a meaningless index.
    const size_t i = static_cast<size_t>(&g - kGuns);
    // The sniper and the rainbow beam end here with null, as they strike with a volume along the
    // barrel and not with a projectile.
    if (g.ammo == Ammo::None) return nullptr;
    if (!cache[i]) {
        // The lambda keeps this pointer and may run long after this call. The row is static, so it
        // is still there.
        const GunRow* row = &g;
        cache[i] = std::make_unique<Template>(std::string(g.name) + "Shot", [row](World& w) {
            return row->ammo == Ammo::Grenade ? BuildGrenade(w, *row) : BuildProjectile(w, *row);
        });
    }
    return cache[i].get();
}

// ---- the gun -----------------------------------------------------------------------------------

MeshRef GunMesh(const GunRow& g) {
    const Look& l = g.look;
    MeshBuilder b;
    // Width follows height, and most parts below scale with both, so changing a row's length or
    // height keeps the proportions.
    const float w = l.height * 0.55f;
    // Receiver, grip and trigger guard; the gun points along +z from its grip.
    b.SetColor(l.body).Box({0, 0.0f, l.length * 0.3f}, {w, l.height, l.length});
    // The grip reaches from 0.35 to 1.45 heights below the axis and so overlaps the receiver's
    // underside, which ends at 0.5. The overlap avoids a visible gap.
    b.SetColor(l.accent).Box({0, -l.height * 0.9f, 0}, {w * 0.8f, l.height * 1.1f, l.height * 0.7f});
    // The barrel starts at the receiver's front. For ak47 that is 0.2 * 0.8 = 0.16, and with 0.12
    // of barrel it ends at 0.28, the same tip BuildGun computes for the muzzle.
    if (l.barrel > 0.0f) {
        b.SetColor(kSteel)
            .Place({0, l.height * 0.15f, l.length * 0.8f + l.barrel * 0.5f}, {90, 0, 0})
            .Cylinder({0, 0, 0}, l.bore, l.barrel, 8);
        // A placement stays in force for the shapes that follow, so without the reset the stock
        // and magazine would be turned and shifted as well.
        b.ResetPlacement();
    }
    // The stock covers -0.6 to -0.1 of the length and overlaps the receiver, whose back is at
    // -0.2.
    if (l.stock)
        b.SetColor(l.accent).Box({0, -l.height * 0.25f, -l.length * 0.35f},
                                 {w * 0.8f, l.height * 1.1f, l.length * 0.5f});
    if (l.mag)
        b.SetColor(kBlack).Box({0, -l.height * 1.1f, l.length * 0.5f},
                               {w * 0.7f, l.height * 1.3f, l.height * 0.6f});
    if (l.scope)
        b.SetColor(kBlack)
            .Place({0, l.height * 0.85f, l.length * 0.35f}, {90, 0, 0})
            .Cylinder({0, 0, 0}, l.height * 0.3f, l.length * 0.5f, 8);
    b.ResetPlacement();
    if (g.flags & kNyan) {
        // A rounded pink shell with a white ring at the muzzle.
        b.SetColor({1.0f, 0.45f, 0.75f, 1})
            .RoundedBox({0, 0.01f, l.length * 0.3f}, {w * 1.3f, l.height * 0.8f, l.length * 0.9f}, 0.01f);
        b.SetColor({1, 1, 1, 1}).Box({0, 0.02f, l.length * 0.82f}, {w, l.height * 0.7f, 0.03f});
    }
    // The six bands are spaced 0.13 of the height apart and are 0.12 tall, running from +0.4 down
    // to -0.25, so thin gaps separate the colours.
    if (g.flags & kRainbow) {
        const Color bands[] = {{1, 0.2f, 0.2f, 1},    {1, 0.6f, 0.1f, 1}, {1, 1, 0.2f, 1},
                               {0.2f, 0.9f, 0.3f, 1}, {0.2f, 0.5f, 1, 1}, {0.6f, 0.3f, 1, 1}};
        for (int i = 0; i < 6; ++i)
            b.SetColor(bands[i]).Box({0, l.height * (0.4f - 0.13f * i), l.length * 0.75f},
                                     {w * 1.1f, l.height * 0.12f, 0.05f});
    }
    return b.Build(g.name);
}

// The rocket launcher's tube with its sight, along +z.
MeshRef TubeMesh(const GunRow& g) {
    const Look& l = g.look;
    MeshBuilder tb;
    // Centred at 0.3 of its length like a receiver, so the front is at 0.8, where BuildGun puts
    // the muzzle of a tube.
    tb.SetColor(l.body).Place({0, 0, l.length * 0.3f}, {90, 0, 0}).Cylinder({0, 0, 0}, l.bore, l.length, 10);
    tb.ResetPlacement();
    tb.SetColor(kBlack).Box({-l.bore, l.bore, l.length * 0.2f}, {0.015f, 0.03f, 0.06f});
    return tb.Build(std::string(g.name) + "Tube");
}

// The rocket launcher's tube kicks back at each shot (trigger "Shot").
ControllerRef RecoilController(const Vec3& rest) {
    // One controller is shared by all launchers. It keeps the rest position of the first call and
    // later arguments have no effect, so every caller has to pass the same one.
    static std::shared_ptr<AnimatorController> c;
    if (c) return c;
    auto kick = std::make_shared<AnimationClip>("TubeKick", 0.3f, false);
    // The empty path addresses the animated object itself. It jerks back 0.05 in 0.05 seconds and
    // eases to rest by 0.3.
    kick->Position("", 0.0f, rest)
        .Position("", 0.05f, rest + Vec3(0, 0.01f, -0.05f))
        .Position("", 0.3f, rest);
    auto idle = std::make_shared<AnimationClip>("TubeRest", 1.0f, true);
    idle->Position("", 0.0f, rest);
    c = std::make_shared<AnimatorController>("RocketTube");
    c->Param("Shot", AnimParamType::Trigger);
    const int r = c->AddState("Rest", idle);
    const int k = c->AddState("Kick", kick);
    c->AddTransition(r, k, 0.0f).If("Shot");
    // A shot during the kick starts it again from the beginning. The launcher's 0.85 seconds
    // between shots normally lets it finish first.
    c->AddTransition(k, k, 0.0f).If("Shot");
    // Leaves only after the whole clip has played, with a short blend that hides any remaining
    // offset.
    c->AddTransition(k, r, 0.05f).ExitTime(1.0f);
    return c;
}

ParticleSystem* Effect(World& w, GameObject* parent, const char* name, const Vec3& at, const Color& a,
                       const Color& b) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    auto* p = o->AddComponent<ParticleSystem>();
    // By default an effect stays silent until someone plays it. The continuous ones set
    // playOnAwake again but switch emission off, so they run unseen and can be turned on through
    // emissionEnabled.
    p->playOnAwake = false;
    p->startColor = a;
    p->startColorAlt = b;
    p->additive = true;
    return p;
}

// Assembles the object from one row: model, body, control values, muzzle, then optional parts. The
// later blocks ask the WeaponControl flags which parts are needed, so the flags have to be copied
// before them.
GameObject* BuildGun(World& w, const GunRow& g) {
    WeaponKinds::ConfigureLayers();
    const Look& l = g.look;
    GameObject* o = w.CreateObject(g.name);
    // Special guns have id -1 and stay untagged.
    if (g.id >= 0) o->tag = tags::kRealWPN;
    const bool tube = (g.flags & kRocketL) != 0;
    GameObject* model = o;
    if (tube) {
        // The tube is a child with its own animator, so the recoil moves the model, not the gun.
        model = w.CreateObject("Tube", o);
        o->AddComponent<MeshRenderer>(MeshBuilder()
                                          .SetColor(l.accent)
                                          .Box({0, -l.height * 0.9f, 0}, {0.03f, l.height, 0.04f})
                                          .Build(std::string(g.name) + "Grip"),
                                      Material{});
        model->AddComponent<MeshRenderer>(TubeMesh(g), Material{});
    } else {
        o->AddComponent<MeshRenderer>(GunMesh(g), Material{});
    }
    auto* rb = o->AddComponent<Rigidbody>();
    // A kinematic body with a disabled collider follows its holder without being pushed by physics
    // or blocking anything.
    rb->SetIsKinematic(true);
    // Longer guns are heavier: ak47 weighs 0.8 + 0.2 * 4 = 1.6, the rocket launcher 2.16.
    rb->SetMass(0.8f + l.length * 4.0f);
    o->AddComponent<BoxCollider>(Vec3(l.height * 0.6f, l.height * 2.0f, l.length * 1.3f + l.barrel),
                                 Vec3(0, 0, l.length * 0.4f))
        ->SetEnabled(false);
    auto* aud = o->AddComponent<AudioSource>();

    GameObject* grip = w.CreateObject(IKHandler::kGripName, o);
    // The point lies to the side of and a little below the gun's axis, near the front half. Its
    // name comes from IKHandler's constant, so both sides use the same one.
    grip->transform().SetLocalPosition({-0.03f, -0.04f, l.length * 0.55f});
    // For a tube only the tube length counts, for example 0.34 * 0.8 = 0.27. Other guns add the
    // barrel.
    const float tip = tube ? l.length * 0.8f : l.length * 0.8f + l.barrel;
    const Vec3 muzzle{0, l.height * 0.15f, tip};

    auto* wc = o->AddComponent<WeaponControl>();
    wc->speed = g.speed;
    wc->weaponType = g.weaponType;
    wc->maxCount = g.maxCount;
    wc->initialTime = g.initialTime;
    wc->rateOfFire = g.rateOfFire;
    wc->shakeAmount = g.shakeAmount;
    wc->shakeDuration = g.shakeDuration;
    // Each test yields the raw bit, such as 8192 for kContSound, and the conversion to bool turns
    // any nonzero result into true.
    wc->Rapid = g.flags & kRapid;
    wc->IsNyan = g.flags & kNyan;
    wc->IsMultiBullet = g.flags & kMulti;
    wc->IsTwoBullet = g.flags & kTwo;
    wc->IsRainBow = g.flags & kRainbow;
    wc->IsSniper = g.flags & kSniper;
    wc->hasPS = g.flags & kPS;
    wc->hasEmPs = g.flags & kEmPS;
    wc->hasRotater = g.flags & kRotater;
    wc->noAnim = g.flags & kNoAnim;
    wc->rLauncher = g.flags & kRocketL;
    wc->IsGrenadeL = g.flags & kGrenadeL;
    wc->hasMuzzle = !(g.flags & kNoMuzzle);
    wc->ContSound = g.flags & kContSound;
    wc->defPos = kDefPos;
    wc->defRot = kDefRot;
    wc->pooledAmount = g.pooledAmount;
    // Null for the two guns without ammunition; they get the sniper collider below in its place.
    wc->bullet = ProjectileFor(g);
    // The size for the flash, which itself starts at scale zero.
    wc->muzzleSize = Vec3(g.muzzleSize);
    wc->aud = aud;
    // The sounds are optional, so a null name is skipped and never reaches the lookup.
    if (g.shot) wc->shotSound = WeaponSounds::Get(g.shot);
    if (g.reload) wc->reload = WeaponSounds::Get(g.reload);
    if (g.start) wc->startSound = WeaponSounds::Get(g.start);
    if (g.end) wc->endSound = WeaponSounds::Get(g.end);

    GameObject* spawn = w.CreateObject("Muzzle", o);
    spawn->transform().SetLocalPosition(muzzle);
    wc->spawnLoc = &spawn->transform();

    if (wc->hasRotater) {
        // Six barrels round an axis along the gun; the barrel object's x axis is that axis.
        GameObject* barrel = w.CreateObject("Barrel", o);
        barrel->transform().SetLocalPosition({0, l.height * 0.15f, l.length * 0.8f});
        // Turns the barrel's x axis to the gun's +z. The mesh below is built along +x, so it
        // points forward and spins about its own x.
        barrel->transform().SetLocalEulerAngles({0, -90, 0});
        MeshBuilder bb;
        for (int i = 0; i < 6; ++i) {
            // Barrels stand every 60 degrees on a circle of radius 0.022. The two alternating
            // colours make the rotation visible.
            const float a = i * 60.0f * kDegToRad;
            bb.SetColor(i % 2 ? kSteel : kGun)
                .Place({l.barrel * 0.5f, std::sin(a) * 0.022f, std::cos(a) * 0.022f}, {0, 0, 90})
                .Cylinder({0, 0, 0}, 0.008f, l.barrel, 6);
        }
        bb.ResetPlacement();
        // A disc near the front, a little wider than the ring of barrels, which holds them
        // together.
        bb.SetColor(kBlack)
            .Place({l.barrel * 0.9f, 0, 0}, {0, 0, 90})
            .Cylinder({0, 0, 0}, 0.034f, 0.015f, 10);
        barrel->AddComponent<MeshRenderer>(bb.Build("MinigunBarrel"), Material{});
        wc->rotater = &barrel->transform();
        // Replaces the central muzzle set above: the two spawn points lie 0.02 left and right of
        // the axis.
        spawn->transform().SetLocalPosition({-0.02f, l.height * 0.15f, tip});
        GameObject* spawn2 = w.CreateObject("Muzzle2", o);
        spawn2->transform().SetLocalPosition({0.02f, l.height * 0.15f, tip});
        wc->spawnLoc2 = &spawn2->transform();
        ParticleSystem* heat = Effect(w, o, "BarrelSparks", muzzle, {1, 0.7f, 0.3f, 1}, {1, 0.4f, 0.1f, 1});
        heat->looping = true;
        heat->playOnAwake = true;
        // The system is already playing, so the sparks need only this switch and no restart.
        heat->emissionEnabled = false;
        heat->rateOverTime = 50.0f;
        heat->startSpeed = {0.3f, 1.2f};
        heat->startLifetime = {0.1f, 0.25f};
        heat->startSize = {0.01f, 0.025f};
        heat->velocityStretch = 0.03f;
        wc->rotaterPs = heat;
    }

    if (wc->hasMuzzle) {
        GameObject* flash = w.CreateObject("MuzzleFlash", o);
        // Slightly ahead of the muzzle, so the flash does not sit inside the barrel.
        flash->transform().SetLocalPosition(muzzle + Vec3(0, 0, 0.02f));
        MeshBuilder fm;
        fm.SetColor({1, 1, 1, 1}).Sphere({0, 0, 0.01f}, 0.025f, 8, 4);
        // Two flat crossed slabs give the flash a star shape when seen from the front.
        fm.Box({0, 0, 0.03f}, {0.012f, 0.06f, 0.05f}).Box({0, 0, 0.03f}, {0.06f, 0.012f, 0.05f});
        flash->AddComponent<MeshRenderer>(fm.Build(std::string(g.name) + "Flash"), Unlit(l.flash))
            ->castShadows = false;
        // Zero scale hides the flash between shots, and its light is disabled for the same reason.
        // A shot has to bring back both.
        flash->transform().SetLocalScale(Vec3(0));
        wc->flashMuzzle = &flash->transform();
        Light* light = flash->AddComponent<Light>();
        light->type = LightType::Point;
        light->color = l.flash;
        light->intensity = 2.5f;
        light->range = 2.0f;
        light->SetEnabled(false);
        wc->flashLight = light;
    }

    // Both kinds share one particle system and the one shootPS field. If a row had both flags, the
    // continuous kind would win, since hasEmPs is tested first below.
    if (wc->hasPS || wc->hasEmPs) {
        ParticleSystem* ps = Effect(w, o, "ShotFx", muzzle, l.flash, {0.85f, 0.85f, 0.85f, 0.7f});
        ps->duration = 0.15f;
        // The charge glow emits steadily, 30 a second. The shot puff has rate 0 and gets all its
        // particles from the burst of 10.
        ps->rateOverTime = wc->hasEmPs ? 30.0f : 0.0f;
        if (wc->hasEmPs) {
            // A charge glow at the muzzle while the trigger is held.
            ps->looping = true;
            ps->playOnAwake = true;
            ps->emissionEnabled = false;
            ps->shape = ParticleShape::Sphere;
            ps->shapeRadius = 0.03f;
            ps->startSpeed = {0.0f, 0.1f};
        } else {
            ps->bursts = {{0.0f, 10}};
            ps->startSpeed = {0.3f, 1.2f};
            // Overrides the additive mode that Effect set: only the pixel gun keeps it, while the
            // other puffs blend normally, like smoke.
            ps->additive = g.ammo == Ammo::Pixel;
        }
        ps->startLifetime = {0.15f, 0.35f};
        ps->startSize = {0.02f, 0.05f};
        ps->sizeOverLifeEnd = 2.0f;
        wc->shootPS = ps;
    }

    // These guns hit with a capsule instead of projectiles. The rainbow branch stores its beam in
    // shootPS and would replace a ShotFx made above, so kRainbow should not be combined with kPS
    // or kEmPS.
    if (wc->IsSniper || wc->IsRainBow) {
        // The hit volume along the barrel; the sniper's carries its aiming line.
        const float len = wc->IsSniper ? kSniperLength : kBeamLength;
        GameObject* vol = w.CreateObject(wc->IsSniper ? "SniperShot" : "Beam", o);
        vol->tag = tags::kSniper;
        vol->layer = layers::kHeroBullet;
        // Moved forward by half its length so that it begins at the muzzle. The sniper's 12 units
        // are centred 6 ahead.
        vol->transform().SetLocalPosition(muzzle + Vec3(0, 0, len * 0.5f));
        // Turned so its local y runs along the barrel and a sprite in its x/y plane faces up.
        vol->transform().SetLocalEulerAngles({-90, 0, 0});
        auto* cap = vol->AddComponent<CapsuleCollider>(wc->IsSniper ? 0.08f : 0.15f, len, CapsuleCollider::Y);
        // Off by default; the volume may touch targets only while a shot or the beam is active.
        cap->SetEnabled(false);
        wc->sniper = cap;
        if (wc->IsSniper) {
            // Made once and shared by all sniper rifles. The alpha changes from 0.2 to 0.9 along
            // the line.
            static const TextureRef line = TextureFactory::Gradient(
                "SniperLine", 1, 256, {1, 0.15f, 0.1f, 0.2f}, {1, 0.15f, 0.1f, 0.9f});
            auto* ray = vol->AddComponent<SpriteRenderer>();
            ray->sprite = Sprite(line);
            // Stretches the 256 pixels over the whole reach: 256 / 12 is about 21 pixels per unit.
            ray->sprite.pixelsPerUnit = 256.0f / len;
            ray->additive = true;
            ray->SetEnabled(false);
        } else {
            ParticleSystem* beam = Effect(w, o, "RainbowFx", muzzle, {1, 0.2f, 0.2f, 1}, {0.3f, 0.4f, 1, 1});
            beam->looping = true;
            beam->playOnAwake = true;
            beam->emissionEnabled = false;
            // At a lifetime of at most 0.4 seconds about 104 particles are alive, so the cap of
            // 300 is not reached.
            beam->rateOverTime = 260.0f;
            beam->maxParticles = 300;
            beam->coneAngle = 3.0f;
            // Speed times lifetime gives 4.9 to 6.4 units, which makes the visible beam about as
            // long as its 6 unit hit volume.
            beam->startSpeed = {14.0f, 16.0f};
            beam->startLifetime = {0.35f, 0.4f};
            beam->startSize = {0.05f, 0.09f};
            beam->velocityStretch = 0.02f;
            beam->colorOverLifeEnd = {1, 1, 1, 0.3f};
            wc->shootPS = beam;
        }
    }

    if (tube) {
        Animator* a = model->AddComponent<Animator>();
        // The tube sits at the gun's origin, so its rest position is zero.
        a->SetController(RecoilController(Vec3(0)));
        wc->rocketAnim = a;
    }
    // This row names no shot sound. The looping tune goes on the gun's own source, and the hum
    // needs a second one on a child, so each can start and stop separately.
    if (wc->IsNyan) {
        // Its tune plays while firing; an idle hum plays otherwise.
        aud->clip = WeaponSounds::Get("NyanTune");
        aud->loop = true;
        GameObject* hum = w.CreateObject("Hum", o);
        auto* h = hum->AddComponent<AudioSource>();
        h->clip = WeaponSounds::Get("NyanHum");
        h->loop = true;
        h->volume = 0.3f;
        wc->nyanAud = h;
    }
    return o;
}

// Holds one template per row, special guns included, with the same index as in kGuns. The
// constructor only registers build functions; each projectile template is made when BuildGun asks
// for it.
struct GunTemplates {
    std::array<std::unique_ptr<Template>, kRows> all;
    GunTemplates() {
        for (int i = 0; i < kRows; ++i) {
            const GunRow* row = &kGuns[i];
            all[static_cast<size_t>(i)] =
                std::make_unique<Template>(row->name, [row](World& w) { return BuildGun(w, *row); });
        }
    }
};

const GunTemplates& Templates() {
    // A local static is built on the first call, which avoids depending on the start-up order of
    // other files. It lives until the program ends, so the pointers given out remain valid.
    static const GunTemplates t;
    return t;
}

}  // namespace

// Takes a row number, not a shop id. Special guns and numbers out of range give an empty view.
std::string_view WeaponKinds::NameAt(int index) {
    return index >= 0 && index < kCount ? kGuns[index].name : std::string_view();
}

GameObject* WeaponKinds::BuildDisplayModel(World& w, int id, GameObject& parent, float length,
                                           float maxHeight) {
    // An unknown id falls back to the first row, pixelGun. The search does not stop at a match, so
    // -1, which the special guns share, would end on the last of them.
    const GunRow* row = &kGuns[0];
    for (const GunRow& g : kGuns)
        if (g.id == id) row = &g;
    const MeshRef mesh = (row->flags & kRocketL) ? TubeMesh(*row) : GunMesh(*row);
    const Bounds& b = mesh->LocalBounds();
    // The lower limit keeps the divisions below defined for a mesh that is flat in one direction.
    const float along = std::max(2.0f * b.extents.z, 0.01f);
    const float tall = std::max(2.0f * b.extents.y, 0.01f);
    // The smaller factor makes the model fit both limits. A mesh 0.4 long and 0.1 tall, with
    // limits 0.5 and 0.26, gets min(1.25, 2.6) = 1.25.
    const float scale = std::min(length / along, maxHeight / tall);
    GameObject* o = w.CreateObject(std::string(row->name) + "Model", &parent);
    o->transform().SetLocalEulerAngles({0, 90, 0});  // the model's +z to the parent's +x
    o->transform().SetLocalScale(Vec3(scale));
    // The quarter turn sends a point (x, y, z) to (z, y, -x). Moving by the negative of the turned
    // and scaled centre puts the middle of the model on the parent's origin.
    o->transform().SetLocalPosition(Vec3(-b.center.z, -b.center.y, b.center.x) * scale);
    o->AddComponent<MeshRenderer>(mesh, Material{});
    return o;
}

// Searches the normal guns only, so -1 does not match a special gun here and falls through to the
// default.
std::string_view WeaponKinds::NameForId(int id) {
    for (int i = 0; i < kCount; ++i)
        if (kGuns[i].id == id) return kGuns[i].name;
    return kGuns[0].name;  // pixelGun
}

// The match is exact and case sensitive. Special guns are not found by name; Special returns them.
TemplateRef WeaponKinds::TemplateFor(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kGuns[i].name) return Templates().all[static_cast<size_t>(i)].get();
    return nullptr;
}

// Numbers start at 1: with 17 normal guns, number 1 is row 17, NyanGun, and 3 is row 19,
// GoldBlaster. Others return null.
TemplateRef WeaponKinds::Special(int number) {
    if (number < 1 || number > kSpecialCount) return nullptr;
    return Templates().all[static_cast<size_t>(kCount + number - 1)].get();
}

GameObject* WeaponKinds::MakeSpecialPickup(World& w, int number, const Vec3& pos) {
    // A number out of range still produces a pickup, in white; the number is passed on to
    // CoinScript unchanged.
    const GunRow* row = number >= 1 && number <= kSpecialCount ? &kGuns[kCount + number - 1] : nullptr;
    GameObject* o = w.CreateObject("SpecialGunPickup" + std::to_string(number));
    o->tag = tags::kCoin;
    o->transform().SetPosition(pos);
    // A kinematic body, so the hero's move walks into it (and touches it) instead of sliding round it.
    o->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Raised by half its height, so the box stands on the given position and does not reach below
    // it.
    o->AddComponent<BoxCollider>(Vec3(0.35f, 0.3f, 0.35f), Vec3(0, 0.15f, 0));
    MeshBuilder mb;
    const Color c = row ? row->look.body : Color{1, 1, 1, 1};
    mb.SetColor({0.15f, 0.15f, 0.18f, 1}).Box({0, 0.05f, 0}, {0.34f, 0.1f, 0.34f});
    mb.SetColor(c).Box({0, 0.18f, 0}, {0.16f, 0.16f, 0.16f});
    o->AddComponent<MeshRenderer>(mb.Build("SpecialGunPickup" + std::to_string(number)), Material{});
    auto* glow = o->AddComponent<Light>();
    glow->color = row ? row->look.flash : Color{1, 1, 1, 1};
    glow->intensity = 1.5f;
    glow->range = 1.5f;
    CoinScript* cs = o->AddComponent<CoinScript>();
    cs->specialGun = true;
    cs->spGunID = number;
    cs->iniPos = pos;
    return o;
}

// Hero shots pass through the hero, ragdolls, enemy shots and one another, which matters when
// several pellets leave the muzzle together. The setting is global to the physics; each builder
// that uses the layer repeats the call, so the order in which they run does not matter.
void WeaponKinds::ConfigureLayers() {
    for (int other : {layers::kHero, layers::kRagdoll, layers::kHeroBullet, layers::kEnemyBullet})
        Physics::IgnoreLayerCollision(layers::kHeroBullet, other);
}

}  // namespace dw
