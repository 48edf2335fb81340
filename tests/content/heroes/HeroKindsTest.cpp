// Every hero template builds a playable, recognisable hero; the shop ids map to the roster; the
// pistol sits in the hand pointing where the hero faces.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/heroes/HeroKinds.h"
#include "content/heroes/HeroPistol.h"
#include "match/Tags.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerScript.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Builds the heroes one at a time in the same world and destroys each before the next, so the
// checks read a single hero's parts. ASSERT guards what later lines dereference or index; EXPECT
// lets the remaining checks go on.
TEST(HeroKinds, EveryTemplateBuildsAPlayableHero) {
    TestWorld tw;
    PhysicsSystem::Install(tw.world());
    for (int i = 0; i < HeroKinds::kCount; ++i) {
        const HeroKind& k = HeroKinds::At(i);
        GameObject* h = tw->Instantiate(HeroKinds::TemplateFor(k.name), Vec3(0), Quat(1, 0, 0, 0));
        ASSERT_NE(h, nullptr) << k.name;
        EXPECT_EQ(h->tag, tags::kPlayer) << k.name;
        const Rigidbody* body = h->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << k.name;
        EXPECT_TRUE(body->IsKinematic() && body->SweepsMoves()) << k.name;
        ASSERT_NE(h->GetComponent<CapsuleCollider>(), nullptr) << k.name;
        ASSERT_NE(h->GetComponent<SphereCollider>(), nullptr) << k.name;
        EXPECT_TRUE(h->GetComponent<SphereCollider>()->IsTrigger()) << k.name;
        EXPECT_NE(h->GetComponent<AudioSource>()->clip, nullptr) << k.name << ": the death cry";
        // The ragdoll: every bone body kinematic, Hips first after the root's own.
        std::vector<Rigidbody*> bodies;
        h->GetComponentsInChildren<Rigidbody>(bodies, true);
        // The count includes the root's own body, so at least 11 belong to the bones. It also
        // makes bodies[0] and bodies[1] valid to read.
        ASSERT_GE(bodies.size(), 12u) << k.name;
        EXPECT_EQ(bodies[0], body) << k.name;
        EXPECT_EQ(bodies[1]->gameObject().name, "Hips") << k.name;
        for (const Rigidbody* b : bodies)
            EXPECT_TRUE(b->IsKinematic()) << k.name << " " << b->gameObject().name;
        Transform* shield = h->transform().Find(names::kShield);
        ASSERT_NE(shield, nullptr) << k.name;
        // The shield must be present yet switched off, so a new hero starts without it showing.
        EXPECT_FALSE(shield->gameObject().ActiveSelf()) << k.name;
        const Animator* anim = h->GetComponent<Animator>();
        // Parameters are found by text, so a missing or renamed one shows only in the returned
        // bool; the value itself is not used.
        for (const char* p : {"Forward", "Turn", "Hurt1", "Hurt2", "Hurt3", "RapidFire", "Boom", "Reload"}) {
            float v;
            EXPECT_TRUE(anim->ParamValue(p, v)) << k.name << " has " << p;
        }
        const PlayerScript* ps = h->GetComponent<PlayerScript>();
        ASSERT_NE(ps, nullptr) << k.name;
        ASSERT_NE(ps->hand, nullptr) << k.name;
        EXPECT_EQ(ps->hand->gameObject().name, "HandR") << k.name;
        EXPECT_TRUE(ps->bloodHit && ps->bloodFlow && ps->hit1 && ps->coinSound && ps->footStep[0] &&
                    ps->footStep[1])
            << k.name;
        // bodies[1] was shown above to be the Hips, so the blood hangs below a bone and not just
        // below the hero's root.
        EXPECT_TRUE(ps->bloodFlow->transform().IsChildOf(bodies[1]->transform()))
            << k.name << ": the death blood rides on the ragdoll";
        // The frame after Destroy lets the removal finish before the next hero is built.
        tw->Destroy(h);
        tw.Frame();
    }
}

// Two heroes may share a prop or a shirt, but not both. Names go into a set, which ends up smaller
// than kCount if two are equal.
TEST(HeroKinds, NoTwoHeroesLookAlike) {
    std::set<std::string> names;
    for (int i = 0; i < HeroKinds::kCount; ++i) {
        const HeroKind& a = HeroKinds::At(i);
        names.insert(a.name);
        // Starting at i + 1 compares each pair once and never a hero with itself.
        for (int j = i + 1; j < HeroKinds::kCount; ++j) {
            const HeroKind& b = HeroKinds::At(j);
            // Props match only when kind and colour are both equal, so the same prop in another
            // colour counts as different.
            const bool sameProp = a.prop == b.prop && a.propColor.r == b.propColor.r &&
                                  a.propColor.g == b.propColor.g && a.propColor.b == b.propColor.b;
            const bool sameShirt = a.shirt.r == b.shirt.r && a.shirt.g == b.shirt.g && a.shirt.b == b.shirt.b;
            EXPECT_FALSE(sameProp && sameShirt) << a.name << " and " << b.name;
        }
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(HeroKinds::kCount));
}

// Shop ids do not follow the roster order: id 0 is Handsome, while roster slot 0 is emoBoy, whose
// id is 12. The stray ids lie just below the range, just above it and far beyond it.
TEST(HeroKinds, ShopIdsMapToTheRosterAndStrayIdsToHandsome) {
    struct Case {
        int id;
        const char* name;
    } cases[] = {{0, "Handsome"}, {1, "Gamer"}, {11, "Vorbax"},   {12, "emoBoy"},   {13, "Terminator"},
                 {22, "santa"},   {23, "elf"},  {-1, "Handsome"}, {24, "Handsome"}, {1000, "Handsome"}};
    for (const Case& c : cases) {
        EXPECT_EQ(HeroKinds::NameForId(c.id), c.name) << c.id;
        EXPECT_NE(HeroKinds::TemplateForId(c.id), nullptr) << c.id;
    }
    // Wrapped in std::string so that the text is compared and not two pointers.
    EXPECT_EQ(HeroKinds::At(0).name, std::string("emoBoy")) << "the roster's order";
    EXPECT_EQ(HeroKinds::At(HeroKinds::kCount - 1).name, std::string("elf"));
}

// Turning the hero to several headings shows that the pistol follows the hero and does not merely
// point along a fixed world axis.
TEST(HeroPistol, PointsWhereTheHeroFacesOnceTheAimPosePlays) {
    TestWorld tw;
    PhysicsSystem::Install(tw.world());
    tw.world().AddSystem(std::make_unique<AnimationSystem>(tw.world()));
    for (float heading : {0.0f, 90.0f, -135.0f}) {
        GameObject* h = tw->Instantiate(HeroKinds::TemplateForId(0), Vec3(0), EulerToQuat({0, heading, 0}));
        GameObject* gun = HeroPistol::Arm(tw.world(), *h);
        EXPECT_EQ(gun->tag, tags::kRealWPN);
        // Gives the animation system time to bring the arm into the aim pose before the direction
        // is measured.
        tw.Frames(30);
        // The dot product of two unit vectors is the cosine of the angle between them, so above
        // 0.95 means within about 18 degrees.
        const float along = glm::dot(gun->transform().Forward(), h->transform().Forward());
        EXPECT_GT(along, 0.95f) << "heading " << heading;
        tw->Destroy(h);
        tw.Frame();
    }
}

}  // namespace
}  // namespace dw::test
