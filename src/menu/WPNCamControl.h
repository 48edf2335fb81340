// The weapon shop on the main camera: the camera flies to a touched gun, next and previous step the
// focus with wrap-around, and the action button buys or selects the gun in focus.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiLayout.h"

namespace dw {

class Animator;
class AudioSource;
class GameObject;
class Light;
class ParticleSystem;
class RectTransform;
class Text;
class UIControl;
class WeaponShopId;

class WPNCamControl : public Behaviour {
public:
    Vec3 target{0, 0, 0};              // where the camera moves
    Vec3 far{0, 0, 0};                 // the overview position
    std::vector<Ref<GameObject>> gun;  // position = weapon id; collider tagged "WPN" and a WeaponShopId
    int currentId = 0;                 // gun in focus; -1 after leaving focus
    int selectedWeaponId = 0;
    float camSpeed = 4.0f;  // easing rate per second
    Ref<Text> ActionText;
    WeaponShopId* weaponInFocus = nullptr;
    bool focus = false;
    Ref<Animator> canvasAnim;  // "Zoom"
    Ref<Text> moneyText;
    Ref<Text> weaponName;
    Ref<Text> weaponDesc;
    Ref<GameObject> buyCanvas;
    Ref<ParticleSystem> LockPS;
    ClipRef selectSound;
    ClipRef cheer;
    AudioSource* aud = nullptr;
    Ref<GameObject> menuCanvas;
    Ref<Light> bulb;
    Ref<GameObject> selectedSprite;  // the marker at the selected gun
    Ref<UIControl> sceneMan;
    // Screen-canvas rects the focused gun stays clear of (the focus panel, the title, the buttons).
    std::vector<Ref<RectTransform>> keepClear;
    float focusMargin = 0.03f;  // free space round the focused gun, as a fraction of the screen height

    static constexpr float kFocusFov = 50.0f, kOverviewFov = 70.0f;
    // The overview's vertical field of view: kOverviewFov on screens 16:9 and wider; on narrower ones
    // wider, so the rack keeps the width it shows at 16:9 and no gun or price runs off the sides.
    static float OverviewFov(float aspect);
    static constexpr float kPickRange = 100.0f;
    static constexpr int kMenuScene = 2;

    void OnCreate() override { LoadWeapons(); }
    void OnFirstFrame() override;
    void OnFrame() override;

    void LoadWeapons();
    void SaveWeapons(bool full);
    void SaveWeaponToCur();
    void GetTouchedGun();
    void GetInfo(GameObject& t, bool direct);
    void Zooming();
    void UpdateText(bool bought_, bool selected_, int price_, const std::string& name_,
                    const std::string& desc_);
    void BuyItem();
    void NextGun();
    void PrevGun();
    void BackButton();
    void SetSelected(const Vec3& pos, const Vec3& diff);
    // Where the camera stands to show this gun whole in the screen's free part: centred between the
    // `keepClear` rects at the focus field of view, `camZoom` deep or farther back when it would not
    // fit there.
    Vec3 FocusPose(const GameObject& t) const;
    // The part of the screen the focused gun may use, in pixels (origin top-left).
    UiRect FreeScreenRect() const;

private:
    WeaponShopId* GunAt(int i) const;
    int GunCount() const { return static_cast<int>(gun.size()); }
    void StepTo(int id);
    float Ease() const;
};

}  // namespace dw
