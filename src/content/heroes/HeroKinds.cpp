// The heroes' table and the template every hero is built from: a segmented body with its prop, the
// ragdoll bones, the colliders and trigger volume, animator, shield, blood effects and sounds.
#include "content/heroes/HeroKinds.h"

#include <array>
#include <memory>
#include <string>

#include "content/audio/SoundSet.h"
#include "content/heroes/HeroProps.h"
#include "content/mesh/MeshBuilder.h"
#include "content/rig/HumanoidAnimations.h"
#include "content/rig/HumanoidRig.h"
#include "content/rig/RagdollBodies.h"
#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/IKHandler.h"
#include "player/PlayerScript.h"

namespace dw {

namespace {

using P = HeroProp;
// Rows state height as a factor of this common scale, so changing it resizes all heroes together
// and keeps their proportions to each other: Slender at 1.25 stays a quarter taller than Handsome
// at 1.00.
constexpr float S = HeroKinds::kScale;

// clang-format off
// Colours are skin, shirt, trousers, shoes; proportions are height, shoulders, limbs, head.
//  name            skin                      shirt                     trousers                  shoes                     height     shoulders limbs head   prop            prop colour               accent
constexpr std::array<HeroKind, HeroKinds::kCount> kHeroes = {{
    {"emoBoy",      {0.96f, 0.86f, 0.80f}, {0.12f, 0.12f, 0.14f}, {0.20f, 0.16f, 0.28f}, {0.85f, 0.85f, 0.85f}, S * 0.97f, 0.90f, 0.90f, 1.05f, P::Fringe,      {0.08f, 0.08f, 0.10f}, {0, 0, 0}},
    {"Vorbax",      {0.45f, 0.80f, 0.35f}, {0.55f, 0.25f, 0.75f}, {0.30f, 0.15f, 0.45f}, {0.20f, 0.20f, 0.22f}, S * 0.92f, 0.95f, 0.85f, 1.25f, P::Antennae,    {0.45f, 0.80f, 0.35f}, {1.00f, 0.25f, 0.55f}},
    {"Terminator",  {0.90f, 0.72f, 0.60f}, {0.16f, 0.14f, 0.13f}, {0.12f, 0.12f, 0.14f}, {0.10f, 0.10f, 0.10f}, S * 1.08f, 1.25f, 1.20f, 0.95f, P::Visor,       {0.25f, 0.20f, 0.16f}, {0.95f, 0.10f, 0.10f}},
    {"Handsome",    {0.94f, 0.76f, 0.60f}, {0.20f, 0.42f, 0.82f}, {0.22f, 0.30f, 0.50f}, {0.45f, 0.28f, 0.15f}, S * 1.00f, 1.05f, 1.00f, 1.00f, P::Quiff,       {0.45f, 0.28f, 0.12f}, {0, 0, 0}},
    {"Gamer",       {0.86f, 0.66f, 0.50f}, {0.15f, 0.75f, 0.45f}, {0.18f, 0.18f, 0.20f}, {0.95f, 0.95f, 0.95f}, S * 0.96f, 1.00f, 0.95f, 1.05f, P::Headphones,  {0.12f, 0.12f, 0.14f}, {0.95f, 0.20f, 0.30f}},
    {"Doctor",      {0.92f, 0.74f, 0.60f}, {0.95f, 0.96f, 0.97f}, {0.45f, 0.70f, 0.70f}, {0.95f, 0.95f, 0.95f}, S * 1.00f, 1.00f, 1.00f, 1.00f, P::FaceMask,    {0.55f, 0.80f, 0.85f}, {0, 0, 0}},
    {"Slender",     {0.96f, 0.96f, 0.96f}, {0.08f, 0.08f, 0.09f}, {0.08f, 0.08f, 0.09f}, {0.05f, 0.05f, 0.05f}, S * 1.25f, 0.80f, 0.70f, 0.95f, P::LongTie,     {0.80f, 0.08f, 0.10f}, {0, 0, 0}},
    {"Soldier",     {0.84f, 0.64f, 0.48f}, {0.33f, 0.40f, 0.22f}, {0.30f, 0.34f, 0.22f}, {0.22f, 0.18f, 0.12f}, S * 1.03f, 1.15f, 1.10f, 1.00f, P::Helmet,      {0.30f, 0.38f, 0.20f}, {0.15f, 0.15f, 0.15f}},
    {"SoldierWinter", {0.92f, 0.76f, 0.64f}, {0.88f, 0.90f, 0.93f}, {0.70f, 0.74f, 0.80f}, {0.35f, 0.36f, 0.40f}, S * 1.03f, 1.15f, 1.10f, 1.00f, P::Helmet,    {0.94f, 0.95f, 0.97f}, {0.30f, 0.55f, 0.85f}},
    {"girl_1",      {0.96f, 0.80f, 0.68f}, {0.95f, 0.40f, 0.65f}, {0.25f, 0.35f, 0.65f}, {0.95f, 0.95f, 0.95f}, S * 0.92f, 0.85f, 0.85f, 1.05f, P::Ponytail,    {0.90f, 0.70f, 0.25f}, {0, 0, 0}},
    {"girl_2",      {0.62f, 0.44f, 0.32f}, {0.98f, 0.85f, 0.20f}, {0.15f, 0.15f, 0.18f}, {0.60f, 0.20f, 0.25f}, S * 0.93f, 0.85f, 0.85f, 1.05f, P::Bun,         {0.12f, 0.08f, 0.06f}, {0, 0, 0}},
    {"skully",      {0.94f, 0.93f, 0.88f}, {0.15f, 0.15f, 0.17f}, {0.15f, 0.15f, 0.17f}, {0.70f, 0.10f, 0.10f}, S * 1.00f, 0.95f, 0.85f, 1.10f, P::Skull,       {0, 0, 0}, {0.05f, 0.05f, 0.05f}},
    {"basky",       {0.50f, 0.34f, 0.24f}, {0.95f, 0.50f, 0.10f}, {0.95f, 0.50f, 0.10f}, {0.95f, 0.95f, 0.95f}, S * 1.15f, 1.00f, 0.90f, 0.95f, P::Headband,    {0.95f, 0.95f, 0.95f}, {0, 0, 0}},
    {"magic",       {0.94f, 0.78f, 0.64f}, {0.25f, 0.20f, 0.65f}, {0.25f, 0.20f, 0.65f}, {0.30f, 0.20f, 0.12f}, S * 1.00f, 0.95f, 0.95f, 1.00f, P::PointedHat,  {0.22f, 0.18f, 0.60f}, {0.98f, 0.82f, 0.20f}},
    {"Dude_pool",   {0.75f, 0.10f, 0.12f}, {0.75f, 0.10f, 0.12f}, {0.60f, 0.08f, 0.10f}, {0.12f, 0.12f, 0.14f}, S * 1.02f, 1.10f, 1.05f, 1.00f, P::Hood,        {0.75f, 0.10f, 0.12f}, {0.97f, 0.97f, 0.97f}},
    {"Woody",       {0.94f, 0.76f, 0.60f}, {0.95f, 0.80f, 0.25f}, {0.30f, 0.40f, 0.70f}, {0.45f, 0.26f, 0.12f}, S * 1.05f, 0.95f, 0.90f, 1.00f, P::CowboyHat,   {0.55f, 0.32f, 0.14f}, {0.20f, 0.12f, 0.06f}},
    {"Ghost_Racer", {0.92f, 0.72f, 0.58f}, {0.12f, 0.11f, 0.11f}, {0.14f, 0.14f, 0.16f}, {0.10f, 0.10f, 0.10f}, S * 1.03f, 1.10f, 1.05f, 1.00f, P::BikerHelmet, {0.92f, 0.40f, 0.08f}, {0.08f, 0.08f, 0.10f}},
    {"jack",        {0.90f, 0.70f, 0.56f}, {0.80f, 0.15f, 0.12f}, {0.25f, 0.30f, 0.45f}, {0.35f, 0.22f, 0.12f}, S * 1.05f, 1.20f, 1.15f, 1.00f, P::Beanie,      {0.15f, 0.35f, 0.30f}, {0.90f, 0.90f, 0.85f}},
    {"mark",        {0.88f, 0.68f, 0.52f}, {0.92f, 0.92f, 0.92f}, {0.40f, 0.40f, 0.45f}, {0.20f, 0.45f, 0.85f}, S * 0.98f, 1.00f, 0.95f, 1.00f, P::BackCap,     {0.20f, 0.45f, 0.85f}, {0, 0, 0}},
    {"pumpy",       {0.94f, 0.76f, 0.60f}, {0.30f, 0.55f, 0.25f}, {0.22f, 0.18f, 0.12f}, {0.30f, 0.20f, 0.10f}, S * 1.00f, 1.00f, 0.95f, 1.05f, P::Pumpkin,     {0.98f, 0.50f, 0.08f}, {0.15f, 0.35f, 0.10f}},
    {"vampy",       {0.88f, 0.88f, 0.92f}, {0.10f, 0.08f, 0.10f}, {0.10f, 0.08f, 0.10f}, {0.08f, 0.08f, 0.08f}, S * 1.05f, 0.95f, 0.90f, 1.00f, P::HighCollar,  {0.10f, 0.05f, 0.08f}, {0.75f, 0.05f, 0.10f}},
    {"ppap",        {0.90f, 0.70f, 0.54f}, {0.95f, 0.82f, 0.30f}, {0.95f, 0.82f, 0.30f}, {0.15f, 0.15f, 0.15f}, S * 0.98f, 1.00f, 0.95f, 1.00f, P::Afro,        {0.15f, 0.10f, 0.08f}, {0, 0, 0}},
    {"santa",       {0.96f, 0.80f, 0.70f}, {0.85f, 0.12f, 0.12f}, {0.85f, 0.12f, 0.12f}, {0.10f, 0.10f, 0.10f}, S * 1.00f, 1.30f, 1.15f, 1.05f, P::SantaHat,    {0.85f, 0.12f, 0.12f}, {0.97f, 0.97f, 0.97f}},
    {"elf",         {0.96f, 0.82f, 0.70f}, {0.20f, 0.62f, 0.25f}, {0.85f, 0.15f, 0.15f}, {0.20f, 0.55f, 0.22f}, S * 0.85f, 0.90f, 0.85f, 1.15f, P::ElfHat,      {0.20f, 0.62f, 0.25f}, {0.96f, 0.82f, 0.70f}},
}};
// clang-format on

// The hero shop's ids (index) to template names.
constexpr const char* kIds[HeroKinds::kCount] = {
    "Handsome",    "Gamer",         "girl_1", "girl_2", "basky",  "magic",      "Doctor",    "Slender",
    "Soldier",     "SoldierWinter", "skully", "Vorbax", "emoBoy", "Terminator", "Dude_pool", "Woody",
    "Ghost_Racer", "vampy",         "pumpy",  "ppap",   "mark",   "jack",       "santa",     "elf",
};

// A hit is one burst of 16 drops with no steady rate. A flow starts with 30 and adds 25 a second
// for 3 seconds, 105 in one run, which fits under its limit of 120. Neither starts by itself,
// because playOnAwake is off; the returned component is what a script uses to start it.
ParticleSystem* Blood(World& w, GameObject* parent, const char* name, const Vec3& at, bool flow) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->duration = flow ? 3.0f : 0.25f;
    p->rateOverTime = flow ? 25.0f : 0.0f;
    p->bursts = {{0.0f, flow ? 30 : 16}};
    p->maxParticles = flow ? 120 : 32;
    p->shape = ParticleShape::Sphere;
    p->shapeRadius = 0.05f;
    p->startSpeed = {0.8f, 2.2f};
    p->startLifetime = {0.3f, flow ? 1.2f : 0.6f};
    p->startSize = {0.03f, 0.08f};
    p->startColor = {0.75f, 0.04f, 0.05f, 1};
    p->startColorAlt = {0.45f, 0.0f, 0.02f, 1};
    p->gravity = 1.0f;
    return p;
}

// Height is a separate argument so that BuildLook can enlarge a figure without altering the table
// row. Both builders go through here, which keeps a displayed look in step with the playable hero.
HumanoidRig::Params RigParams(const HeroKind& k, float height) {
    HumanoidRig::Params rp;
    rp.name = k.name;
    rp.height = height;
    rp.shoulderWidth = k.shoulders;
    rp.limbThickness = k.limbs;
    rp.headSize = k.head;
    rp.skin = k.skin;
    rp.shirt = k.shirt;
    rp.pants = k.pants;
    rp.shoes = k.shoes;
    return rp;
}

// The rig has to come first, because the props, ragdoll bodies, blood and hand are attached to
// bones looked up by name in it. The head and chest results are dereferenced at once, so the rig
// must contain both bones.
GameObject* BuildHero(World& w, const HeroKind& k) {
    GameObject* hero = HumanoidRig::Build(w, RigParams(k, k.height));
    hero->tag = tags::kPlayer;
    hero->layer = layers::kHero;
    // The ragdoll bones sit inside the hero's own capsule, so without this rule the two would push
    // each other apart. It applies to the whole layers, not just to this hero, and setting it
    // again for the next hero changes nothing.
    Physics::IgnoreLayerCollision(layers::kHero, layers::kRagdoll);
    Transform& root = hero->transform();
    Transform* hips = root.Find(HumanoidRig::kHips);
    GameObject* head = &root.Find(HumanoidRig::kHead)->gameObject();
    GameObject* chest = &root.Find(HumanoidRig::kChest)->gameObject();
    HeroProps::Add(w, head, chest, k);
    RagdollBodies::Add(*hips, layers::kRagdoll);

    // The own body: kinematic, moved by sweeps that never pass walls; a solid capsule and a wider
    // trigger sphere that zombies, dogs and enemy bullets enter.
    const float tall = 1.8f * k.height;
    auto* body = hero->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetSweepsMoves(true);
    // Sizes follow the body height, with the centre raised by half of it because the root is at
    // the feet. A scale of 0.42 gives tall = 0.756, a radius of about 0.18 and a centre at 0.378,
    // so the capsule runs from the ground to the top of the head.
    hero->AddComponent<CapsuleCollider>(0.24f * tall, tall, CapsuleCollider::Y, Vec3(0, tall * 0.5f, 0));
    // At the same scale the radius is about 0.32, so the trigger reaches well past the capsule's
    // 0.18 at the sides and reports others before they touch the solid body.
    hero->AddComponent<SphereCollider>(0.42f * tall, Vec3(0, tall * 0.55f, 0))->SetIsTrigger(true);

    const SoundSet& sounds = SoundSet::Game();
    auto* aud = hero->AddComponent<AudioSource>();
    aud->clip = sounds.Get("DeathCry");
    auto* anim = hero->AddComponent<Animator>();
    anim->SetController(HumanoidAnimations::Hero());
    anim->SetAnimationSet(HumanoidAnimations::WeaponSet(0));

    // The shield: a glassy bubble, shown while the power-up lasts.
    GameObject* shield = w.CreateObject(names::kShield, hero);
    // Centred at half height with a radius of 0.7 of the height, the bubble extends a fifth of the
    // body height beyond both head and feet.
    shield->transform().SetLocalPosition({0, tall * 0.5f, 0});
    MeshBuilder sb;
    Material sm;
    sm.color = {0.35f, 0.75f, 1.0f, 0.35f};
    sm.transparent = true;
    sm.unlit = true;
    // The radius depends on this hero's height, so the sphere is built for each hero instead of
    // being shared.
    shield->AddComponent<MeshRenderer>(sb.Sphere({0, 0, 0}, 0.7f * tall, 16, 10).Build("HeroShield"), sm)
        ->castShadows = false;
    // The bubble starts out inactive and stays invisible until something activates this child.
    shield->SetActive(false);

    // The script receives its bone, effects and sounds here as pointers and clips, so a field
    // added to it that needs a part of the rig has to be filled in this block.
    auto* ps = hero->AddComponent<PlayerScript>();
    ps->hand = root.Find(HumanoidRig::kHandR);
    // The offset is scaled by height to stay slightly above and in front of the chest bone on
    // small and tall heroes alike. Being children of bones, both blood sources move with the body.
    ps->bloodHit = Blood(w, chest, "BloodHit", {0, 0.15f * k.height, 0.1f * k.height}, false);
    ps->bloodFlow = Blood(w, &hips->gameObject(), "BloodFlow", {0, 0, 0}, true);
    ps->coinSound = sounds.Get("Coin");
    ps->hit1 = sounds.Get("Hit");
    ps->footStep[0] = sounds.Get("Footstep1");
    ps->footStep[1] = sounds.Get("Footstep2");
    hero->AddComponent<IKHandler>();
    return hero;
}

// All templates are created together on the first call and then kept for the rest of the run.
// Entry i must belong to row i of kHeroes, since TemplateFor uses one index for both. The lambda
// holds a reference to its row, which stays valid because the table is static. The heroes
// themselves are built only when a World is supplied.
const std::array<std::unique_ptr<Template>, HeroKinds::kCount>& Templates() {
    static const auto all = [] {
        std::array<std::unique_ptr<Template>, HeroKinds::kCount> t;
        for (size_t i = 0; i < t.size(); ++i) {
            const HeroKind& k = kHeroes[i];
            t[i] =
                std::make_unique<Template>(std::string(k.name), [&k](World& w) { return BuildHero(w, k); });
        }
        return t;
    }();
    return all;
}

}  // namespace

// The index is a table row, not a shop id: row 0 is emoBoy, while id 0 is Handsome. It is not
// range-checked, so callers must stay within 0 to kCount - 1.
const HeroKind& HeroKinds::At(int index) {
    return kHeroes[static_cast<size_t>(index)];
}

// The comparison is by exact text, including case, so "Skully" finds nothing while "skully" does.
// A found pointer refers to the static table and must not be freed.
const HeroKind* HeroKinds::Find(std::string_view name) {
    for (const HeroKind& k : kHeroes)
        if (name == k.name) return &k;
    return nullptr;
}

// The returned pointer is borrowed from the static array, which keeps ownership. An unknown name
// gives nullptr and does not cause the templates to be created.
TemplateRef HeroKinds::TemplateFor(std::string_view name) {
    for (size_t i = 0; i < kHeroes.size(); ++i)
        if (name == kHeroes[i].name) return Templates()[i].get();
    return nullptr;
}

// Makes only the rig and its prop, without the colliders, scripts, sounds or effects that
// BuildHero adds. The result of Find is used without a null check, which holds because NameForId
// returns only names that have a row in kHeroes; a renamed hero must be changed in both tables. A
// grow of 2 doubles the row's height and leaves its width, limb and head factors as they are.
GameObject* HeroKinds::BuildLook(World& w, int id, float grow) {
    const HeroKind& k = *Find(NameForId(id));
    GameObject* fig = HumanoidRig::Build(w, RigParams(k, k.height * grow));
    Transform& root = fig->transform();
    HeroProps::Add(w, &root.Find(HumanoidRig::kHead)->gameObject(),
                   &root.Find(HumanoidRig::kChest)->gameObject(), k);
    return fig;
}

// An id outside the list, such as -1, falls back to the same hero as id 0, so callers get a usable
// name for any number.
std::string_view HeroKinds::NameForId(int id) {
    return id >= 0 && id < kCount ? kIds[id] : "Handsome";
}

}  // namespace dw
