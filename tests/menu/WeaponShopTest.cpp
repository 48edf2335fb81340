// The weapon shop scene: picking a gun by touch, stepping with wrap-around, buying and selecting,
// the two weapon files, leaving focus and the shop, and the lamp's shadows.
#include <array>
#include <cstdio>

#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/MenuFixture.h"
#include "menu/UIControl.h"
#include "menu/WPNCamControl.h"
#include "menu/WeaponShopId.h"
#include "platform/app/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerMaker.h"

namespace dw::test {
namespace {

class WeaponShopTest : public ::testing::Test {
protected:
    void Open(int coins) {
        mw = std::make_unique<MenuWorld>(coins);
        mw->Load(3);
        shop = Camera::Main()->GetComponent<WPNCamControl>();
        ASSERT_NE(shop, nullptr);
        last = static_cast<int>(shop->gun.size()) - 1;
    }
    std::string Name() { return shop->weaponName->text; }
    std::string Action() { return shop->ActionText->text; }
    Vec2 ScreenOf(int gun) {
        const Vec3 p =
            Camera::Main()->WorldToScreenPoint(shop->gun[static_cast<size_t>(gun)]->transform().Position());
        return {p.x, p.y};
    }
    bool FileExists(const char* name) {
        std::FILE* f = std::fopen((mw->folder().Root() + name).c_str(), "rb");
        if (f) std::fclose(f);
        return f != nullptr;
    }

    // The box round a gun's display meshes.
    Bounds GunBox(int gun) {
        std::vector<MeshRenderer*> meshes;
        shop->gun[static_cast<size_t>(gun)]->GetComponentsInChildren(meshes);
        Bounds box = meshes.at(0)->WorldBounds();
        for (const MeshRenderer* m : meshes) {
            box.Encapsulate(m->WorldBounds().Min());
            box.Encapsulate(m->WorldBounds().Max());
        }
        return box;
    }
    // Where a gun's box lands on the screen through the main camera, in pixels.
    UiRect OnScreen(int gun) {
        const Bounds b = GunBox(gun);
        UiRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (int i = 0; i < 8; ++i) {
            const Vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
            const Vec3 p = Camera::Main()->WorldToScreenPoint(b.center + b.extents * sign);
            r.min = glm::min(r.min, Vec2(p.x, p.y));
            r.max = glm::max(r.max, Vec2(p.x, p.y));
        }
        return r;
    }
    UiRect RectOf(const char* name) {
        return mw->world().Find(name)->GetComponent<RectTransform>()->ScreenRect();
    }
    static bool Apart(const UiRect& a, const UiRect& b) {
        return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
    }
    // The guns whose display model is the longest and the shortest on screen.
    std::pair<int, int> LongestAndShortest() {
        int longest = 0, shortest = 0;
        for (int i = 0; i <= last; ++i) {
            if (GunBox(i).extents.x > GunBox(longest).extents.x) longest = i;
            if (GunBox(i).extents.x < GunBox(shortest).extents.x) shortest = i;
        }
        return {longest, shortest};
    }
    // Focuses a gun as a player steps to it with the arrows (or taps it), and lets the camera settle.
    void FocusAndSettle(int gun, bool byTap) {
        if (byTap) {
            mw->Tap(ScreenOf(gun));
        } else {
            while (shop->currentId != gun) shop->NextGun();
        }
        ASSERT_TRUE(shop->focus);
        ASSERT_EQ(shop->currentId, gun);
        mw->Frames(300);
    }

    std::unique_ptr<MenuWorld> mw;
    WPNCamControl* shop = nullptr;
    int last = 0;
};

TEST_F(WeaponShopTest, StepsWrapBothWaysAndPreviousAfterLeavingFocusIsTheLastGun) {
    Open(0);
    struct Step {
        bool next;
        int expect;
    };
    // From the start (0): previous wraps to the last, next wraps back to the first.
    const Step steps[] = {{false, -1}, {true, 0}, {true, 1}, {false, 0}, {false, -1}};
    for (const Step& s : steps) {
        s.next ? shop->NextGun() : shop->PrevGun();
        const int want = s.expect < 0 ? last : s.expect;
        EXPECT_EQ(shop->currentId, want);
        EXPECT_EQ(Name(), shop->gun[static_cast<size_t>(want)]->GetComponent<WeaponShopId>()->name);
        EXPECT_TRUE(shop->focus);
    }
    shop->BackButton();
    EXPECT_FALSE(shop->focus);
    shop->PrevGun();
    EXPECT_EQ(shop->currentId, last) << "previous right after leaving focus";
    shop->BackButton();
    shop->NextGun();
    EXPECT_EQ(shop->currentId, 0) << "next right after leaving focus";
}

TEST_F(WeaponShopTest, TouchingAGunFocusesItTouchingNothingDoesNot) {
    Open(0);
    mw->Tap({640, 700});  // the floor below the rack
    EXPECT_FALSE(shop->focus);
    mw->Tap(ScreenOf(3));
    EXPECT_TRUE(shop->focus);
    EXPECT_EQ(shop->currentId, 3);
    EXPECT_EQ(Name(), "Mini Shotgun");
    EXPECT_NEAR(shop->target.z, shop->gun[3]->GetComponent<WeaponShopId>()->camZoom, 1e-4f);
    mw->Tap(ScreenOf(0));  // ignored while focused
    EXPECT_EQ(shop->currentId, 3);
    mw->Frames(120);
    EXPECT_NEAR(Camera::Main()->fieldOfView, WPNCamControl::kFocusFov, 0.5f);
    shop->BackButton();
    mw->Frames(120);
    EXPECT_NEAR(Camera::Main()->fieldOfView, WPNCamControl::kOverviewFov, 0.5f);
}

// The overview shows the whole rack on every landscape screen: no gun runs off a side or lies under
// an arrow, and the top row's title, back button and coin box stay apart (on 4:3 the row shrinks).
TEST_F(WeaponShopTest, TheOverviewShowsEveryGunAndKeepsTheTopRowApartOnEveryLandscapeScreen) {
    struct Screen {
        int w, h;
    };
    const Screen screens[] = {{1024, 768}, {1280, 800}, {1280, 720}, {2400, 1080}};
    for (const Screen& sc : screens) {
        SCOPED_TRACE(::testing::Message() << sc.w << "x" << sc.h);
        Open(0);
        Application::SetScreen(sc.w, sc.h, false);
        mw->Frames(180);
        for (int gun = 0; gun <= last; ++gun) {
            const UiRect g = OnScreen(gun);
            EXPECT_GE(g.min.x, 0.0f) << "gun " << gun;
            EXPECT_LE(g.max.x, static_cast<float>(sc.w)) << "gun " << gun;
            EXPECT_TRUE(Apart(g, RectOf("PrevGun"))) << "gun " << gun;
            EXPECT_TRUE(Apart(g, RectOf("NextGun"))) << "gun " << gun;
        }
        EXPECT_TRUE(Apart(RectOf("Title"), RectOf("CoinBox")));
        EXPECT_TRUE(Apart(RectOf("Title"), RectOf("Back")));
        EXPECT_GE(RectOf("CoinBox").min.y, 0.0f) << "the coin box stays on the screen";
    }
}

// The focused gun shows whole, centred in the space between the shop's top row (title, back button,
// coins), its arrows and the focus panel, on screens from 4:3 to 19.5:9, reached by a tap or by steps.
TEST_F(WeaponShopTest, TheFocusedGunShowsWholeAboveTheFocusPanelOnEveryLandscapeScreen) {
    struct Screen {
        int w, h;
    };
    const Screen screens[] = {{1024, 768}, {1280, 800}, {1280, 720}, {2340, 1080}, {2400, 1080}};
    for (const Screen& sc : screens) {
        for (bool byTap : {false, true}) {
            Open(0);
            Application::SetScreen(sc.w, sc.h, false);
            mw->Frames(2);
            const auto [longest, shortest] = LongestAndShortest();
            for (int gun : {longest, shortest}) {
                SCOPED_TRACE(::testing::Message()
                             << sc.w << "x" << sc.h << " gun " << gun << (byTap ? " tapped" : " stepped"));
                if (shop->focus) {
                    shop->BackButton();
                    mw->Frames(300);
                }
                FocusAndSettle(gun, byTap);
                const UiRect g = OnScreen(gun);
                const float W = static_cast<float>(sc.w), H = static_cast<float>(sc.h);
                EXPECT_GE(g.min.x, 0.0f);
                EXPECT_GE(g.min.y, 0.0f);
                EXPECT_LE(g.max.x, W);
                EXPECT_LE(g.max.y, H);
                const UiRect panel = RectOf("FocusPanel");
                EXPECT_LT(g.max.y, panel.min.y) << "clear above the focus panel";
                for (const char* ui :
                     {"Title", "Back", "CoinBox", "PrevGun", "NextGun", "GunName", "GunAction"})
                    EXPECT_TRUE(Apart(g, RectOf(ui))) << ui;
                // Centred in the free band: equal room above and below, and across.
                const float top =
                    std::max({RectOf("Title").max.y, RectOf("Back").max.y, RectOf("CoinBox").max.y});
                EXPECT_NEAR(g.Center().y, 0.5f * (top + panel.min.y), 0.01f * H);
                EXPECT_NEAR(g.Center().x, 0.5f * W, 0.01f * W);
            }
        }
    }
}

// The camera keeps the gun's own depth while the gun fits there and backs off only when it would
// not: on a narrow 2:3 window the longest gun needs more room than its depth gives, the shortest not.
// Changing the window while focused frames the gun again.
TEST_F(WeaponShopTest, TheCameraBacksOffOnlyForAGunThatWouldNotFitAndFollowsAWindowChange) {
    Open(0);
    const auto [longest, shortest] = LongestAndShortest();
    const float zoom = shop->gun[static_cast<size_t>(longest)]->GetComponent<WeaponShopId>()->camZoom;
    struct Case {
        int w, h, gun;
        bool backsOff;
    };
    const Case cases[] = {{1280, 720, longest, false},
                          {1280, 720, shortest, false},
                          {480, 720, shortest, false},
                          {480, 720, longest, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " gun " << c.gun);
        Application::SetScreen(c.w, c.h, false);
        if (shop->focus) shop->BackButton();
        mw->Frames(2);
        FocusAndSettle(c.gun, false);
        const float z = Camera::Main()->transform().Position().z;
        if (c.backsOff) {
            EXPECT_LT(z, zoom - 0.05f);
        } else {
            EXPECT_NEAR(z, zoom, 1e-3f);
        }
        const UiRect g = OnScreen(c.gun);
        EXPECT_LT(g.max.y, RectOf("FocusPanel").min.y);
        EXPECT_GT(g.min.x, RectOf("PrevGun").max.x);
        EXPECT_LT(g.max.x, RectOf("NextGun").min.x);
    }
    // Focused on the longest gun at 480x720; the window turns wide: the camera comes back in.
    Application::SetScreen(2340, 1080, false);
    mw->Frames(300);
    EXPECT_NEAR(Camera::Main()->transform().Position().z, zoom, 1e-3f);
    EXPECT_LT(OnScreen(longest).max.y, RectOf("FocusPanel").min.y);
}

TEST_F(WeaponShopTest, AFailedPurchaseRewritesTheWeaponFileButNotTheCurrentWeapon) {
    Open(399);  // gun 1 costs 400
    std::remove((mw->folder().Root() + "/WeaponData.sam").c_str());
    std::remove((mw->folder().Root() + "/CurWPNData.sam").c_str());
    shop->BuyItem();
    EXPECT_FALSE(FileExists("/WeaponData.sam")) << "nothing in the overview";
    shop->NextGun();
    shop->BuyItem();
    EXPECT_TRUE(shop->buyCanvas->ActiveSelf());
    EXPECT_EQ(Action(), "Buy 400 Coins");
    EXPECT_TRUE(FileExists("/WeaponData.sam"));
    EXPECT_FALSE(FileExists("/CurWPNData.sam"));
    EXPECT_EQ(PlayerMaker::maker->MyMoney, 399);
}

TEST_F(WeaponShopTest, BuyingDoesNotSelectSelectingWritesBothFilesAndTheRosterTakesItOnLeavingFocus) {
    Open(400);
    shop->NextGun();
    shop->BuyItem();
    EXPECT_EQ(Action(), "Select");
    EXPECT_EQ(shop->moneyText->text, "0");
    EXPECT_FALSE(shop->gun[1]->GetComponent<WeaponShopId>()->locker->IsEnabled()) << "the lock is gone";
    shop->BuyItem();
    EXPECT_EQ(Action(), "Selected");
    EXPECT_EQ(PlayerMaker::maker->currentWeapon, 0) << "not until focus is left";
    int cur = -1;
    SaveOperations::LoadCurWPN(mw->folder(), cur);
    EXPECT_EQ(cur, 1);
    std::array<ShopItem, 17> guns{};
    int current = -1, selected = -1;
    SaveOperations::LoadWeapons(mw->folder(), guns, current, selected);
    EXPECT_TRUE(guns[1].selected);
    EXPECT_FALSE(guns[0].selected);
    shop->BackButton();
    EXPECT_EQ(PlayerMaker::maker->currentWeapon, 1);
    EXPECT_EQ(shop->currentId, -1);
    shop->BackButton();
    EXPECT_TRUE(shop->sceneMan->startLoad);
    EXPECT_EQ(shop->sceneMan->sceneToLoad, 2);
}

TEST_F(WeaponShopTest, TheLampCastsShadowsOnlyWithShadowsOn) {
    for (bool on : {true, false}) {
        mw = std::make_unique<MenuWorld>(0);
        mw->Load(2);
        (*mw)->FindWithTag(tags::kProgress)->GetComponent<InGameProgress>()->IsShadowOn = on;
        mw->Load(3);
        const Light* lamp = (*mw)->Find("Lamp")->GetComponent<Light>();
        EXPECT_EQ(lamp->shadows, on ? LightShadows::Hard : LightShadows::None) << on;
    }
}

}  // namespace
}  // namespace dw::test
