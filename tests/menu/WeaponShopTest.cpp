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
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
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
    EXPECT_EQ(shop->target.z, shop->gun[3]->GetComponent<WeaponShopId>()->camZoom);
    mw->Tap(ScreenOf(0));  // ignored while focused
    EXPECT_EQ(shop->currentId, 3);
    mw->Frames(120);
    EXPECT_NEAR(Camera::Main()->fieldOfView, WPNCamControl::kFocusFov, 0.5f);
    shop->BackButton();
    mw->Frames(120);
    EXPECT_NEAR(Camera::Main()->fieldOfView, WPNCamControl::kOverviewFov, 0.5f);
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
