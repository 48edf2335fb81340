// Hero projectiles: speed and range taken from the normal weapon (also for a special gun's shots),
// rockets exploding on contact or lapsing at their range, nyan shots lingering, pixel colours, and
// the grenade's fuse.
#include <gtest/gtest.h>

#include "content/weapons/WeaponKinds.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BlastScript.h"
#include "player/Bull.h"
#include "player/HeroFixture.h"

namespace dw::test {
namespace {

// The explosion effect the camera hub clones: an object that says where the blast was.
TemplateRef Boom() {
    static const Template t("Boom", [](World& w) { return w.CreateObject("Boom"); });
    return &t;
}

struct ShotWorld : HeroWorld {
    ShotWorld() {
        pistol->SetEnabled(false);
        cam->xpl = Boom();
        WeaponKinds::ConfigureLayers();
    }
    // A projectile as a gun's pool makes it: created inactive, launched by activation.
    GameObject* Shot(const Vec3& pos, float yaw, const std::function<void(Bull&)>& set = nullptr,
                     bool sprite = false) {
        GameObject* o = world().CreateObject("Shot");
        if (sprite) world().CreateObject("Sprite", o)->AddComponent<SpriteRenderer>();
        o->tag = tags::kBullet;
        o->layer = layers::kHeroBullet;
        o->transform().SetPositionAndRotation(pos, EulerToQuat({0, yaw, 0}));
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        o->AddComponent<BoxCollider>(Vec3(0.05f, 0.05f, 0.3f));
        Bull* b = o->AddComponent<Bull>();
        b->IsPixel = sprite;
        if (sprite) b->OnCreate();  // the pool's clone is whole when its creation hook runs
        if (set) set(*b);
        o->SetActive(false);
        return o;
    }
    GameObject* FindBoom() { return world().Find("Boom"); }
};

TEST(HeroShot, FliesAtTheNormalWeaponsSpeedAndLapsesAtItsRangeFromIt) {
    // The special gun's pool is filled while the normal weapon is in the hand, or while it is
    // switched off for the special gun.
    for (const bool normalActive : {true, false}) {
        ShotWorld sw;
        sw.pistol->gameObject().SetActive(normalActive);
        const Vec3 from = sw.pistol->transform().Position();
        // Leaves one unit ahead of the normal weapon, away from the wall.
        GameObject* s = sw.Shot(from + Vec3(0, 0, 1), 0, [](Bull& b) { b.distance = 2.0f; });
        sw.pistol->gameObject().SetActive(true);
        s->SetActive(true);
        sw.Frames(3);
        EXPECT_NEAR(s->GetComponent<Rigidbody>()->Velocity().z, sw.pistol->speed, 0.05f) << normalActive;
        float last = 0.0f;
        while (s->ActiveSelf() && last < 5.0f) {
            last = Distance(s->transform().Position(), from);
            EXPECT_LE(last, 2.0f + 1e-3f) << "still flying past its range";
            sw.Frame();
        }
        EXPECT_FALSE(s->ActiveSelf());
        const float end = Distance(s->transform().Position(), from);
        EXPECT_GT(end, 2.0f) << "recycled before its range";
        EXPECT_LT(end, 2.0f + sw.pistol->speed * 0.02f + 0.01f) << "one step past it at most";
    }
}

TEST(HeroShot, RocketExplodesOnContactButNotWhenItLapses) {
    ShotWorld sw;
    // Toward the wall east of the hero: a blast where it hits, damage 150 in half a unit.
    GameObject* r = sw.Shot({2.0f, 0.5f, 0}, 90, [](Bull& b) {
        b.IsRocket = true;
        b.distance = 10.0f;
    });
    r->SetActive(true);
    sw.Seconds(0.3);
    EXPECT_FALSE(r->ActiveSelf());
    GameObject* boom = sw.FindBoom();
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR(boom->transform().Position().x, HeroWorld::kWallX - 0.15f, 0.25f);
    sw.world().Destroy(boom);
    sw.Frame();

    // West, into the open: it lapses at its range without a blast.
    GameObject* r2 = sw.Shot({-0.5f, 0.5f, 0}, 270, [](Bull& b) {
        b.IsRocket = true;
        b.distance = 1.5f;
    });
    r2->SetActive(true);
    sw.Seconds(0.5);
    EXPECT_FALSE(r2->ActiveSelf());
    EXPECT_EQ(sw.FindBoom(), nullptr);
}

TEST(HeroShot, NyanShotLingersASecondWithoutItsBox) {
    ShotWorld sw;
    GameObject* n = sw.Shot({2.0f, 0.5f, 0}, 90, [](Bull& b) { b.IsNyan = true; });
    n->SetActive(true);
    sw.Seconds(0.2);
    ASSERT_FALSE(n->GetComponent<BoxCollider>()->IsEnabled()) << "touched the wall";
    EXPECT_TRUE(n->ActiveSelf());
    sw.Seconds(0.85);
    EXPECT_TRUE(n->ActiveSelf()) << "lingers";
    sw.Seconds(0.2);
    EXPECT_FALSE(n->ActiveSelf()) << "gone a second after the touch";
    n->SetActive(true);
    EXPECT_TRUE(n->GetComponent<BoxCollider>()->IsEnabled()) << "a relaunch collides again";
}

TEST(HeroShot, PixelShotTakesTheColourOfItsDraw) {
    struct Case {
        int draw;  // the integer drawn from 1 to 100
        Color colour;
    };
    const Case cases[] = {{1, {1, 0, 0, 1}},        {24, {1, 0, 0, 1}},       {25, {0, 0, 1, 1}},
                          {49, {0, 0, 1, 1}},       {50, {0, 1, 0, 1}},       {74, {0, 1, 0, 1}},
                          {75, Bull::kPixelYellow}, {100, Bull::kPixelYellow}};
    ShotWorld sw;
    GameObject* p = sw.Shot({0, 0.5f, -1}, 180, nullptr, true);
    Bull* b = p->GetComponent<Bull>();
    ASSERT_NE(b->box, nullptr);
    for (const Case& c : cases) {
        sw.tw().QueueDraws({static_cast<double>(c.draw)});
        b->Shine();
        EXPECT_EQ(b->box->color.r, c.colour.r) << c.draw;
        EXPECT_EQ(b->box->color.g, c.colour.g) << c.draw;
        EXPECT_EQ(b->box->color.b, c.colour.b) << c.draw;
    }
}

TEST(Grenade, ExplodesAfterItsDelayWhereverItIsAndNotOnContact) {
    ShotWorld sw;
    GameObject* g = sw.world().CreateObject("Grenade");
    g->layer = layers::kHeroBullet;
    g->transform().SetPosition({0.5f, 0.3f, 1.0f});
    g->AddComponent<Rigidbody>()->SetMass(0.25f);
    g->AddComponent<SphereCollider>(0.035f);
    BlastScript* bs = g->AddComponent<BlastScript>();
    bs->blastDelay = 1.0f;
    bs->force = 1.0f;
    sw.ZombieBody({0.5f, 0, 1.6f});  // in its way: touching it changes nothing
    g->SetActive(false);
    g->SetActive(true);
    sw.Seconds(0.96);
    EXPECT_TRUE(g->ActiveSelf()) << "still rolling";
    EXPECT_EQ(sw.FindBoom(), nullptr);
    const Vec3 at = g->transform().Position();
    sw.Seconds(0.06);
    EXPECT_FALSE(g->ActiveSelf());
    EXPECT_EQ(g->transform().LocalScale(), Vec3(0));
    GameObject* boom = sw.FindBoom();
    ASSERT_NE(boom, nullptr);
    EXPECT_LT(Distance(boom->transform().Position(), at), 0.2f);

    // Reused from its pool: full size again and a fresh fuse.
    sw.world().Destroy(boom);
    g->SetActive(true);
    EXPECT_EQ(g->transform().LocalScale(), Vec3(1));
    sw.Seconds(0.5);
    EXPECT_EQ(sw.FindBoom(), nullptr);
    sw.Seconds(0.56);
    EXPECT_NE(sw.FindBoom(), nullptr);
}

}  // namespace
}  // namespace dw::test
