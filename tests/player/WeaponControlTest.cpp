// The gun's fire loop as the player meets it: magazine and reload, wind-up, an exhausted pool, fans,
// the guns that never reload, the pattern angles and the sniper's hit volume and line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/weapons/WeaponKinds.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/AimPointer.h"
#include "player/Bull.h"
#include "player/HeroFixture.h"
#include "support/MapWorld.h"

namespace dw::test {
namespace {

// A plain round: no gravity, a long reach, tagged like every projectile.
TemplateRef TestShot() {
    // The template is static, so it is built once and the address returned stays valid for every
    // gun of every test.
    static const Template t("TestShot", [](World& w) {
        WeaponKinds::ConfigureLayers();
        GameObject* o = w.CreateObject("TestShot");
        o->tag = tags::kBullet;
        o->layer = layers::kHeroBullet;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        o->AddComponent<SphereCollider>(0.03f);
        // The long reach keeps fired rounds active for the length of a test, which lets the number
        // of active rounds stand for the number of shots.
        o->AddComponent<Bull>()->distance = 100.0f;
        return o;
    });
    return &t;
}

// Adds a free-standing test gun to the hero's world. Tests hold the fixture's fire button or call
// the gun directly, then read the result from the gun's pool and from the HUD counter.
class GunWorld : public HeroWorld {
public:
    GunWorld() {
        // The hero's own pistol stays in the hand as the normal weapon but does not fire.
        pistol->SetEnabled(false);
        counter = world().FindWithTag(tags::kBulletCountText)->GetComponent<Text>();
    }
    // A gun standing free at hand height, aiming along +z, set up on the next frame.
    WeaponControl* Gun(const std::function<void(WeaponControl&)>& set = nullptr) {
        GameObject* o = world().CreateObject("TestGun");
        o->transform().SetPosition({0, 0.5f, 0});
        o->AddComponent<AudioSource>();
        GameObject* muzzle = world().CreateObject("Muzzle", o);
        muzzle->transform().SetLocalPosition({0, 0, 0.2f});
        auto* g = o->AddComponent<WeaponControl>();
        g->spawnLoc = &muzzle->transform();
        g->bullet = TestShot();
        g->startSound = SilentClip("Start");
        g->endSound = SilentClip("End");
        g->shotSound = SilentClip("Shot");
        g->reload = SilentClip("Reload");
        // The test's settings come after the defaults, so they can replace them, and before the
        // frame in which the gun sets itself up, so that pool size, magazine and kind are already
        // in place.
        if (set) set(*g);
        Frame();
        return g;
    }
    // Counts the active entries of the pool, skipping empty references. A round that has been put
    // back is inactive and drops out of the count.
    static int InFlight(const WeaponControl& g) {
        int n = 0;
        for (const Ref<GameObject>& b : g.pooledBullets) n += b && b->ActiveSelf() ? 1 : 0;
        return n;
    }
    Text* counter = nullptr;
};

TEST(WeaponControlMagazine, FiveShotsCountDownThenATwoSecondReload) {
    GunWorld gw;
    WeaponControl* g = gw.Gun([](WeaponControl& w) {
        w.maxCount = 5;
        w.rateOfFire = 0.1f;
    });
    EXPECT_EQ(gw.counter->text, "5");
    gw.fire->touched = true;
    // Collects each new text of the counter once, so the expected list is the order of values and
    // does not depend on how many frames each one stays.
    std::vector<std::string> shown{gw.counter->text};
    double t = 0.0, reloadAt = -1.0, backAt = -1.0;
    // Five shots 0.1 s apart and a two-second reload need about 2.5 s, so the 3.5 s limit only
    // ends a run in which the gun never comes back.
    while (t < 3.5 && backAt < 0.0) {
        gw.Frame();
        t += 0.02;
        if (shown.empty() || shown.back() != gw.counter->text) shown.push_back(gw.counter->text);
        // The gun is unable to shoot for the length of the reload; the first frame of that state
        // and the first frame after it are kept as its two ends.
        if (!g->canShoot && reloadAt < 0.0) reloadAt = t;
        if (g->canShoot && reloadAt >= 0.0) backAt = t;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0", "5"}));
    EXPECT_EQ(GunWorld::InFlight(*g), 5);
    ASSERT_GT(reloadAt, 0.0);
    // Both ends are seen only at whole frames, so the measured time can be a frame of 0.02 s off.
    EXPECT_NEAR(backAt - reloadAt, 2.0, 0.03) << "the reload takes two seconds";

    // Held on through it, the next magazine fires again.
    gw.Seconds(0.2);
    EXPECT_EQ(gw.counter->text, "4");
}

TEST(WeaponControlMagazine, ManualReloadOnlyAfterAShot) {
    GunWorld gw;
    WeaponControl* g = gw.Gun([](WeaponControl& w) { w.maxCount = 5; });
    // The HUD button acts on the weapon held by the game logic, so the test gun has to be put
    // there first.
    gw.logic->weaponCont = g;
    // The number of sounds is remembered because a refused reload must be silent as well as leave
    // the gun ready.
    const uint32_t sounds = g->aud->oneShotRequests;
    gw.logic->ReloadWeapon();  // the HUD's reload button
    EXPECT_TRUE(g->canShoot) << "a full magazine is not reloaded";
    EXPECT_EQ(g->aud->oneShotRequests, sounds);

    gw.fire->touched = true;
    // Long enough for one shot and too short for a second, which leaves the magazine just one
    // below full.
    gw.Seconds(0.15);
    gw.fire->touched = false;
    gw.Frame();
    ASSERT_EQ(gw.counter->text, "4");
    gw.logic->ReloadWeapon();
    EXPECT_FALSE(g->canShoot);
    EXPECT_EQ(g->aud->lastOneShot, g->reload);
    // The two waits bracket the reload: at about 1.9 s the gun is still blocked, at 2.1 s it is
    // ready with a full magazine.
    gw.Seconds(1.9);
    EXPECT_FALSE(g->canShoot);
    gw.Seconds(0.2);
    EXPECT_TRUE(g->canShoot);
    EXPECT_EQ(gw.counter->text, "5");
}

TEST(WeaponControlWindUp, ShortHoldFiresNothingButSoundsStartAndEnd) {
    struct Case {
        double hold;  // seconds the button is held
        // The first shot is due at 0.5 + 0.1 = 0.6 s: a hold of 0.56 s gives none and 0.66 s gives
        // one. A hold of 0.9 s adds the shots near 0.7 and 0.8 s.
        int shots;
    };
    // Wind-up 0.5 s, then one interval of 0.1 s before the first shot.
    for (const Case c : {Case{0.3, 0}, Case{0.56, 0}, Case{0.66, 1}, Case{0.9, 3}}) {
        GunWorld gw;
        WeaponControl* g = gw.Gun([](WeaponControl& w) {
            w.initialTime = 0.5f;
            w.rateOfFire = 0.1f;
            w.maxCount = 10;
        });
        gw.fire->touched = true;
        gw.Frame();
        EXPECT_EQ(g->aud->lastOneShot, g->startSound) << c.hold;
        // One frame has already run to check the start sound, so it is taken off to make the whole
        // hold exactly as long as the case says.
        gw.Seconds(c.hold - 0.02);
        EXPECT_EQ(GunWorld::InFlight(*g), c.shots) << c.hold;
        gw.fire->touched = false;
        gw.Frame();
        EXPECT_EQ(g->aud->lastOneShot, g->endSound) << c.hold;
    }
}

TEST(WeaponControlPool, ExhaustedPoolStillCountsAndShakes) {
    GunWorld gw;
    WeaponControl* g = gw.Gun([](WeaponControl& w) {
        // The magazine is larger than the pool of 8, so the pool runs out before a reload can step
        // in.
        w.maxCount = 20;
        w.rateOfFire = 0.05f;
        w.pooledAmount = 8;
        w.shakeAmount = 0.2f;
        w.shakeDuration = 0.1f;
    });
    gw.fire->touched = true;
    while (g->bullCount < 8) gw.Frame();
    EXPECT_EQ(GunWorld::InFlight(*g), 8);
    // The earlier shots have shaken the camera too; clearing the time here means that a value
    // above zero below comes from the ninth shot.
    gw.shaker->shakeDuration = 0.0f;
    while (g->bullCount < 9) gw.Frame();
    EXPECT_EQ(GunWorld::InFlight(*g), 8) << "no ninth projectile: the pool never grows";
    EXPECT_EQ(g->pooledBullets.size(), 8u);
    // The shot without a projectile still costs a round: 20 - 9 = 11.
    EXPECT_EQ(gw.counter->text, "11");
    EXPECT_GT(gw.shaker->shakeDuration, 0.0f) << "the empty shot still shakes";
}

TEST(WeaponControlPool, AtMostTwoFansOfFourFromEight) {
    GunWorld gw;
    WeaponControl* g = gw.Gun([](WeaponControl& w) {
        w.IsMultiBullet = true;
        w.maxCount = 10;
        w.pooledAmount = 8;
    });
    // Each shot takes four projectiles, so two shots empty the pool of 8 and the third finds none
    // left.
    const int expected[] = {4, 8, 8};
    for (int shot = 0; shot < 3; ++shot) {
        // Called directly, the shot skips the button and the firing interval, so no time passes
        // and no projectile returns to the pool in between.
        g->ShootBullet();
        EXPECT_EQ(GunWorld::InFlight(*g), expected[shot]) << "after shot " << shot + 1;
    }
    // A fan costs one round, not four, and the third shot counts although nothing left the muzzle:
    // 10 - 3 = 7.
    EXPECT_EQ(gw.counter->text, "7");
}

TEST(WeaponControlKinds, GrenadesAndTheBeamNeverReloadRocketsDo) {
    // The two results are separate: the rocket launcher shows the unlimited mark and hides the
    // reload button like the grenade launcher and the beam, yet it does reload.
    struct Case {
        const char* name;
        std::function<void(WeaponControl&)> set;
        bool reloads;
        bool unlimitedMark;
    };
    const Case cases[] = {
        {"grenade launcher", [](WeaponControl& w) { w.IsGrenadeL = true; }, false, true},
        {"rainbow beam", [](WeaponControl& w) { w.IsRainBow = true; }, false, true},
        {"rocket launcher", [](WeaponControl& w) { w.rLauncher = true; }, true, true},
        {"plain gun", nullptr, true, false},
    };
    for (const Case& c : cases) {
        GunWorld gw;
        WeaponControl* g = gw.Gun([&c](WeaponControl& w) {
            w.maxCount = 2;
            w.rateOfFire = 0.1f;
            if (c.set) c.set(w);
        });
        const bool markShown = gw.counter->transform().GetChild(0)->gameObject().ActiveSelf();
        EXPECT_EQ(markShown, c.unlimitedMark) << c.name;
        EXPECT_EQ(gw.world().FindWithTag(tags::kReload) == nullptr, c.unlimitedMark)
            << c.name << ": reload button";
        gw.fire->touched = true;
        bool reloaded = false;
        // A magazine of two at 0.1 s a shot is empty after about 0.2 s, so 1.5 s of holding gives
        // a gun that reloads plenty of time to show it.
        for (int i = 0; i < 75; ++i) {  // 1.5 s held
            gw.Frame();
            reloaded = reloaded || !g->canShoot;
        }
        EXPECT_EQ(reloaded, c.reloads) << c.name;
    }
}

TEST(WeaponControlPatterns, EachPatternsProjectileAngles) {
    struct Case {
        const char* name;
        std::function<void(WeaponControl&)> set;
        // A single shot and a double barrel keep only each muzzle's yaw, so pitch and roll become
        // 0. The two-bullet pattern keeps all three angles and turns the yaw by -10 and 10 around
        // 40; the fan uses -30, -10, 10 and 30. With both flags set the fan wins.
        std::vector<Vec3> angles;  // Euler angles of the launched projectiles, in pool order
    };
    const Vec3 e{10, 40, 5};  // the muzzle's world Euler angles
    const Case cases[] = {
        {"single", nullptr, {{0, 40, 0}}},
        {"two", [](WeaponControl& w) { w.IsTwoBullet = true; }, {{10, 30, 5}, {10, 50, 5}}},
        {"multi",
         [](WeaponControl& w) { w.IsMultiBullet = true; },
         {{10, 10, 5}, {10, 30, 5}, {10, 50, 5}, {10, 70, 5}}},
        {"multi over two",
         [](WeaponControl& w) {
             w.IsMultiBullet = true;
             w.IsTwoBullet = true;
         },
         {{10, 10, 5}, {10, 30, 5}, {10, 50, 5}, {10, 70, 5}}},
        {"double barrel", [](WeaponControl& w) { w.hasRotater = true; }, {{0, 40, 0}, {0, 300, 0}}},
    };
    for (const Case& c : cases) {
        GunWorld gw;
        GameObject* second = gw.world().CreateObject("Muzzle2");
        WeaponControl* g = gw.Gun([&](WeaponControl& w) {
            w.spawnLoc2 = &second->transform();
            if (c.set) c.set(w);
        });
        // The muzzles are turned after the gun's first frame and the shot follows at once, so no
        // further frame can move them away from the angles under test.
        g->spawnLoc->SetRotation(EulerToQuat(e));
        second->transform().SetPositionAndRotation({1, 0.5f, 0}, EulerToQuat({20, 300, 0}));
        g->ShootBullet();
        std::vector<Vec3> got;
        for (const Ref<GameObject>& b : g->pooledBullets)
            if (b->ActiveSelf()) got.push_back(b->transform().EulerAngles());
        ASSERT_EQ(got.size(), c.angles.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            // The axes are compared as plain numbers without wrapping, which is why the table says
            // 300 and not -60.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[i][k], c.angles[i][k], 0.05f) << c.name << " #" << i << " axis " << k;
        }
    }
}

TEST(WeaponControlKinds, SniperShotIsAThreeHundredthVolumeAndAHeldLine) {
    GunWorld gw;
    GameObject* vol = nullptr;
    WeaponControl* g = gw.Gun([&](WeaponControl& w) {
        w.IsSniper = true;
        w.maxCount = 5;
        w.rateOfFire = 0.5f;
        vol = gw.world().CreateObject("SniperShot", &w.gameObject());
        vol->tag = tags::kSniper;
        w.sniper = vol->AddComponent<CapsuleCollider>(0.08f, 6.0f, CapsuleCollider::Z);
        // Volume and line start switched off, so finding them on later means that the gun did it.
        w.sniper->SetEnabled(false);
        vol->AddComponent<SpriteRenderer>()->SetEnabled(false);
    });
    // The callback hands over only the collider; the gun finds the line's renderer by itself on
    // the same object.
    ASSERT_EQ(g->sniperRay, vol->GetComponent<SpriteRenderer>());
    EXPECT_TRUE(g->pooledBullets.empty()) << "no projectiles";
    gw.fire->touched = true;
    gw.Frame();
    EXPECT_TRUE(g->sniperRay->IsEnabled()) << "the line shows while held";
    while (g->bullCount == 0) gw.Frame();
    EXPECT_TRUE(g->sniper->IsEnabled()) << "the shot's volume";
    // The volume must outlive the frame of the shot by one frame and be gone after the second,
    // which places its end between 0.02 and 0.04 s.
    gw.Frame();
    EXPECT_TRUE(g->sniper->IsEnabled()) << "0.02 s later";
    gw.Frame();
    EXPECT_FALSE(g->sniper->IsEnabled()) << "0.04 s later";
    gw.fire->touched = false;
    gw.Frame();
    EXPECT_FALSE(g->sniperRay->IsEnabled()) << "hidden at release";
}

TEST(WeaponControlKinds, TheNormalGunAfterAnUnlimitedSpecialShowsItsMagazineAgain) {
    GunWorld gw;
    WeaponControl* normal = gw.Gun([](WeaponControl& w) { w.maxCount = 6; });
    gw.fire->touched = true;
    gw.Seconds(0.15);
    gw.fire->touched = false;
    // Setting up the beam takes over the shared counter while the normal gun still has 5 of its 6
    // rounds.
    WeaponControl* beam = gw.Gun([](WeaponControl& w) { w.IsRainBow = true; });
    GameObject& mark = gw.counter->transform().GetChild(0)->gameObject();
    normal->gameObject().SetActive(false);  // the special gun's ten seconds
    EXPECT_TRUE(mark.ActiveSelf());
    EXPECT_EQ(gw.world().FindWithTag(tags::kReload), nullptr);
    // The normal gun comes back while the beam is still active, and the beam goes off afterwards,
    // so neither step may leave the beam's mark on the counter.
    normal->gameObject().SetActive(true);  // and back
    beam->gameObject().SetActive(false);
    EXPECT_FALSE(mark.ActiveSelf());
    EXPECT_NE(gw.world().FindWithTag(tags::kReload), nullptr);
    EXPECT_EQ(gw.counter->text, "5") << "the shots left in its magazine";
    // The same object is activated a second time, so the mark has to come back with each
    // activation and not only with the first setup.
    beam->gameObject().SetActive(true);  // the next pickup of the same special gun
    EXPECT_TRUE(mark.ActiveSelf());
}

TEST(WeaponControlMagazine, TheSpaceKeyFiresLikeTheFireStick) {
    // The run without a key is the control: it shows that the shots in the other run come from
    // Space and not from a gun that fires by itself.
    for (const bool space : {false, true}) {
        GunWorld gw;
        WeaponControl* g = gw.Gun([](WeaponControl& w) { w.rateOfFire = 0.1f; });
        if (space) gw.input->PushKey(KeyCode::Space, true);
        gw.Seconds(0.3);
        EXPECT_EQ(GunWorld::InFlight(*g) > 0, space) << (space ? "Space held" : "nothing held");
        if (!space) continue;
        gw.input->PushKey(KeyCode::Space, false);
        gw.Frame();
        // Counted one frame after the release, so that a shot falling into that last frame is not
        // mistaken for one fired later.
        const int flying = GunWorld::InFlight(*g);
        gw.Seconds(0.3);
        EXPECT_EQ(GunWorld::InFlight(*g), flying) << "released: no more shots";
    }
}

TEST(WeaponControlMagazine, AReboundFireKeyFiresAndSpaceNoLongerDoes) {
    struct Case {
        KeyCode fireKey, held;
        bool fires;
    } cases[] = {{KeyCode::F, KeyCode::F, true}, {KeyCode::F, KeyCode::Space, false}};
    for (const Case& c : cases) {
        GunWorld gw;
        WeaponControl* g = gw.Gun([](WeaponControl& w) { w.rateOfFire = 0.1f; });
        // Only the fire action is changed; the other actions keep their default keys. The second
        // case holds the old key, which must now do nothing.
        InputBindings b;
        b.keys[static_cast<size_t>(InputAction::Fire)] = c.fireKey;
        gw.input->SetBindings(b);
        gw.input->PushKey(c.held, true);
        gw.Seconds(0.3);
        EXPECT_EQ(GunWorld::InFlight(*g) > 0, c.fires) << static_cast<int>(c.held);
    }
}

TEST(WeaponControlAim, TheGunInTheHandTurnsToTheHerosAimAndStopsWhileHurt) {
    GunWorld gw;
    gw.world().FindWithTag(tags::kAimer)->AddComponent<AimPointer>();
    WeaponControl* g =
        gw.Gun([&gw](WeaponControl& w) { PlayerMaker::AttachGun(gw.hero->gameObject(), w.gameObject()); });
    // Yaw from the forward vector, with +z as 0 and +x as 90 degrees, the same convention as the
    // expected yaws in the cases.
    auto heading = [g] {
        const Vec3 f = g->transform().Forward();
        return std::atan2(f.x, f.z) * kRadToDeg;
    };
    struct Case {
        float h, v;
        float yaw;
    };
    for (const Case c : {Case{1, 0, 90}, Case{0, -1, 180}, Case{-1, 0, -90}}) {
        gw.fire->touched = true;
        gw.Aim(c.h, c.v);
        gw.Seconds(2.0);
        // The remainder folds the difference into -180 to 180: a heading of -179 against a yaw of
        // 180 is -359, which becomes 1 degree.
        const float d = std::remainder(heading() - c.yaw, 360.0f);
        EXPECT_LT(std::abs(d), 8.0f) << "aiming at " << c.yaw;
        EXPECT_LT(std::abs(g->transform().Forward().y), 0.15f) << "level";
    }
    // A hit pauses the turn for a second: a gun standing free keeps its heading meanwhile.
    gw.fire->touched = false;
    WeaponControl* free = gw.Gun([](WeaponControl& w) {
        w.maxCount = 1000;  // no reload: a reloading gun does not turn either
        // The hurt pause starts during setup, one frame before the gun is returned, so the check
        // after 0.85 s falls at about 0.87 s, still inside the second.
        w.Hurting();
    });
    auto freeHeading = [free] {
        const Vec3 f = free->transform().Forward();
        return std::atan2(f.x, f.z) * kRadToDeg;
    };
    gw.fire->touched = true;
    gw.Aim(1, 0);
    gw.Seconds(0.85);
    EXPECT_LT(std::abs(freeHeading()), 1.0f) << "hurt: still where it was";
    // About 2.4 s have passed since the hit, which leaves more than a second of turning to cover
    // the 90 degrees.
    gw.Seconds(1.5);
    EXPECT_LT(std::abs(std::remainder(freeHeading() - 90.0f, 360.0f)), 8.0f)
        << "turns again after the second";
}

}  // namespace
}  // namespace dw::test
