// Weapon shop camera, picking, texts, buying and selecting, and the two weapon files.
#include "menu/WPNCamControl.h"

#include <algorithm>
#include <cmath>

#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/CharacterSelecter.h"
#include "menu/FocusFraming.h"
#include "menu/UIControl.h"
#include "menu/WeaponShopId.h"
#include "menu/save/SaveOperations.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerMaker.h"

namespace dw {

// Runs the weapon shop in two states, overview and focus, with the camera easing toward `target`
// every frame. A pick or a step puts a gun in focus through GetInfo, BuyItem acts on that gun, and
// BackButton returns to the overview. Ownership lives in the guns' WeaponShopId components and
// travels to and from the files as a list whose index is the weapon id, so the order of `gun` has
// to match what was stored.
WeaponShopId* WPNCamControl::GunAt(int i) const {
    if (i < 0 || i >= GunCount()) return nullptr;
    GameObject* o = gun[static_cast<size_t>(i)].Get();
    return o ? o->GetComponent<WeaponShopId>() : nullptr;
}

// Runs on creation, because the guns read these flags on their first frame to hide the lock and
// place the marker. The list goes in holding the scene's own flags, so an entry the load leaves
// alone keeps them.
void WPNCamControl::LoadWeapons() {
    std::vector<ShopItem> items(gun.size());
    for (int i = 0; i < GunCount(); ++i) {
        if (const WeaponShopId* g = GunAt(i)) items[static_cast<size_t>(i)] = {g->bought, g->selected};
    }
    int currentWeapon = PlayerMaker::maker ? PlayerMaker::maker->currentWeapon : 0;
    SaveOperations::LoadWeapons(world().dataFolder(), items, currentWeapon, selectedWeaponId);
    for (int i = 0; i < GunCount(); ++i) {
        if (WeaponShopId* g = GunAt(i)) {
            g->bought = items[static_cast<size_t>(i)].bought;
            g->selected = items[static_cast<size_t>(i)].selected;
        }
    }
    // The selected id is corrected first because the current weapon falls back on it: with 5 guns,
    // a stored selection of 7 and a current weapon of -1 both end as 0. An empty list gives 0 too,
    // so 0 does not prove that a gun exists.
    if (selectedWeaponId < 0 || selectedWeaponId >= GunCount()) selectedWeaponId = 0;
    if (currentWeapon < 0 || currentWeapon >= GunCount()) currentWeapon = selectedWeaponId;
    if (PlayerMaker::maker) PlayerMaker::maker->currentWeapon = currentWeapon;
}

void WPNCamControl::SaveWeapons(bool full) {
    // One entry per slot, even for a missing gun, so the guns after it keep their index.
    std::vector<ShopItem> items(gun.size());
    for (int i = 0; i < GunCount(); ++i) {
        if (const WeaponShopId* g = GunAt(i)) items[static_cast<size_t>(i)] = {g->bought, g->selected};
    }
    SaveOperations::SaveWeapons(world().dataFolder(), items, full, currentId);
}

void WPNCamControl::SaveWeaponToCur() {
    SaveOperations::SaveWeaponToCur(world().dataFolder(), currentId);
}

void WPNCamControl::OnFirstFrame() {
    aud = GetComponent<AudioSource>();
    // The camera's placement in the scene becomes the overview position; without this first target
    // it would drift to the origin.
    target = far = transform().Position();
    if (moneyText && PlayerMaker::maker) moneyText->SetText(std::to_string(PlayerMaker::maker->MyMoney));
    if (GameObject* p = world().FindWithTag(tags::kProgress)) {
        const InGameProgress* prog = p->GetComponent<InGameProgress>();
        if (prog && !prog->IsShadowOn && bulb) bulb->shadows = LightShadows::None;
    }
}

float WPNCamControl::Ease() const {
    // The share of the remaining way covered this frame: at 60 frames a second 4/60, about 0.067.
    // A frame longer than 0.25 s gives 1, so the camera lands on its target instead of
    // overshooting.
    return std::clamp(Time::DeltaTime() * camSpeed, 0.0f, 1.0f);
}

void WPNCamControl::OnFrame() {
    Zooming();
    // Scene picks count only in the overview; in focus the gun changes through NextGun and
    // PrevGun.
    if (!focus) GetTouchedGun();
    // Framed again every frame, so the gun stays whole when the window changes shape.
    if (focus && weaponInFocus) target = FocusPose(weaponInFocus->gameObject());
    const Vec3 p = transform().Position();
    transform().SetPosition(p + (target - p) * Ease());
}

float WPNCamControl::OverviewFov(float aspect) {
    constexpr float kWide = 16.0f / 9.0f;
    if (!(aspect > 0.0f) || aspect >= kWide) return kOverviewFov;
    // Keeps the half width seen at 16:9 and solves for the vertical angle: at 4:3, tan 35° × 1.778
    // / 1.333 is about 0.934, which gives about 86 degrees instead of 70.
    const float halfWidth = std::tan(glm::radians(kOverviewFov * 0.5f)) * kWide;
    return glm::degrees(2.0f * std::atan(halfWidth / aspect));
}

void WPNCamControl::Zooming() {
    Camera* cam = Camera::Main();
    if (!cam) return;
    const float aspect = static_cast<float>(Application::ScreenWidth()) /
                         static_cast<float>(std::max(Application::ScreenHeight(), 1));
    // Eased at the same rate as the position, so flight and zoom finish together.
    const float goal = focus ? kFocusFov : OverviewFov(aspect);
    cam->fieldOfView += (goal - cam->fieldOfView) * Ease();
}

void WPNCamControl::GetTouchedGun() {
    if (!Input::GetPointerDown()) return;
    const Vec2 pixel = Input::PointerPosition();
    // A press on a button of the shop's canvas is that button's, not a pick in the scene.
    if (const UiSystem* ui = world().GetSystem<UiSystem>(); ui && ui->IsOverUi(pixel)) return;
    Camera* cam = Camera::Main();
    if (!cam) return;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(pixel), hit, kPickRange)) return;
    if (!hit.collider || hit.collider->gameObject().tag != tags::kWPN) return;
    GetInfo(hit.collider->gameObject(), true);
    if (aud && selectSound) aud->PlayOneShot(selectSound);
}

void WPNCamControl::GetInfo(GameObject& t, bool direct) {
    weaponInFocus = t.GetComponent<WeaponShopId>();
    if (!weaponInFocus) return;
    // A pick has to take the id from the gun; StepTo has already set currentId to the list
    // position. Both must agree, since BuyItem uses currentId as an index.
    if (direct) currentId = weaponInFocus->id;
    target = FocusPose(t);
    UpdateText(weaponInFocus->bought, weaponInFocus->selected, weaponInFocus->price, weaponInFocus->name,
               weaponInFocus->description);
    focus = true;
    if (canvasAnim) canvasAnim->SetBool("Zoom", true);
}

void WPNCamControl::UpdateText(bool bought_, bool selected_, int price_, const std::string& name_,
                               const std::string& desc_) {
    if (ActionText) ActionText->SetText(CharacterSelecter::ActionLabel(bought_, selected_, price_));
    if (weaponName) weaponName->SetText(name_);
    if (weaponDesc) weaponDesc->SetText(desc_);
}

// The id must be a valid index, as it is not checked here. An empty slot still moves currentId, so
// the next press goes on past it instead of sticking.
void WPNCamControl::StepTo(int id) {
    currentId = id;
    GameObject* g = gun[static_cast<size_t>(id)].Get();
    if (g) GetInfo(*g, false);
}

void WPNCamControl::NextGun() {
    if (gun.empty()) return;
    // With 5 guns, 4 wraps to 0. After BackButton currentId is -1, so the first step forward lands
    // on gun 0.
    StepTo(currentId + 1 >= GunCount() ? 0 : currentId + 1);
}

void WPNCamControl::PrevGun() {
    if (gun.empty()) return;
    // Gun 0 wraps to the last one, and so does the -1 left by BackButton.
    StepTo(currentId - 1 < 0 ? GunCount() - 1 : currentId - 1);
}

// Buying and selecting take two presses: the first pays and unlocks, the next one on the bought
// gun selects it.
void WPNCamControl::BuyItem() {
    if (!focus || !weaponInFocus) return;
    WeaponShopId& w = *weaponInFocus;
    if (w.bought) {
        w.selected = true;
        SetSelected(w.transform().Position(), w.selcetedPos);
        // Leaves one gun selected. currentId must be the position of the gun in focus, or this
        // loop would clear the flag just set.
        for (int i = 0; i < GunCount(); ++i) {
            if (WeaponShopId* g = GunAt(i); g && i != currentId) g->selected = false;
        }
        selectedWeaponId = currentId;
        if (aud && selectSound) aud->PlayOneShot(selectSound);
        // Saved after the loop, so the list written holds the new selection and not the old one
        // beside it.
        SaveWeapons(true);
        UpdateText(w.bought, w.selected, w.price, w.name, w.description);
        return;
    }
    PlayerMaker* maker = PlayerMaker::maker.Get();
    // Having exactly the price is enough and leaves 0; a missing PlayerMaker is treated like too
    // little money.
    if (!maker || maker->MyMoney < w.price) {
        if (buyCanvas) buyCanvas->SetActive(true);
    } else {
        maker->MyMoney -= w.price;
        maker->SaveCoins();
        if (moneyText) moneyText->SetText(std::to_string(maker->MyMoney));
        w.bought = true;
        w.DisableLock();
        // The burst is moved to the lock, one unit nearer the camera, before it plays. Where it
        // has a parent, the parent moves, which keeps the effect's own offset.
        if (LockPS) {
            const Vec3 at =
                (w.locker ? w.locker->transform().Position() : w.transform().Position()) + Vec3(0, 0, -1);
            if (GameObject* parent = LockPS->gameObject().Parent()) {
                parent->transform().SetPosition(at);
            } else {
                LockPS->transform().SetPosition(at);
            }
            LockPS->Play();
        }
        if (aud && cheer) aud->PlayOneShot(cheer);
    }
    SaveWeapons(false);
    UpdateText(w.bought, w.selected, w.price, w.name, w.description);
}

void WPNCamControl::BackButton() {
    if (!focus) {
        if (sceneMan) sceneMan->SwitchScene(kMenuScene);
        return;
    }
    // weaponInFocus keeps its pointer after this, so code that uses it has to test `focus` as
    // well, as OnFrame and BuyItem do.
    focus = false;
    if (canvasAnim) canvasAnim->SetBool("Zoom", false);
    target = far;
    if (PlayerMaker::maker) PlayerMaker::maker->currentWeapon = selectedWeaponId;
    currentId = -1;
}

void WPNCamControl::SetSelected(const Vec3& pos, const Vec3& diff) {
    if (selectedSprite) selectedSprite->transform().SetPosition(pos + diff);
}

namespace {

// The box round the meshes of a gun's tree (its display model; the lock sprite is not part of it).
void GrowByMeshes(const GameObject& o, Bounds& box, bool& any) {
    // An inactive object ends the walk for its whole branch, so hidden parts do not enlarge the
    // box.
    if (!o.ActiveInHierarchy()) return;
    if (const MeshRenderer* r = o.GetComponent<MeshRenderer>(); r && r->mesh) {
        const Bounds b = r->WorldBounds();
        // The first mesh replaces the box rather than growing it, so the starting box never
        // counts.
        if (any) {
            box.Encapsulate(b.Min());
            box.Encapsulate(b.Max());
        } else {
            box = b;
            any = true;
        }
    }
    for (const GameObject* c : o.Children()) GrowByMeshes(*c, box, any);
}

}  // namespace

UiRect WPNCamControl::FreeScreenRect() const {
    const int w = std::max(Application::ScreenWidth(), 1), h = std::max(Application::ScreenHeight(), 1);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    constexpr size_t kMaxRects = 16;
    UiRect rects[kMaxRects];
    size_t n = 0;
    // Empty references take no slot; past 16 filled ones, further rects are ignored.
    for (const Ref<RectTransform>& r : keepClear) {
        if (r && n < kMaxRects) rects[n++] = FocusFraming::RestScreenRect(*r, w, h);
    }
    UiRect free = FocusFraming::FreeRect({{0, 0}, {fw, fh}}, {rects, n});
    // A fraction of the height on both axes, so the border is equally wide all round: 0.03 of 1080
    // is about 32 pixels. A negative margin counts as 0.
    const float m = std::max(focusMargin, 0.0f) * fh;
    free.min += Vec2(m);
    free.max -= Vec2(m);
    return free;
}

Vec3 WPNCamControl::FocusPose(const GameObject& t) const {
    Bounds box;
    bool any = false;
    GrowByMeshes(t, box, any);
    // A gun without visible meshes is framed as a point at its own position.
    if (!any) box = {t.transform().Position(), Vec3(0)};
    // With the box centre at z 10 and a camZoom of 4, `nearest` becomes 6; without a WeaponShopId
    // it is 0.
    const WeaponShopId* id = t.GetComponent<WeaponShopId>();
    // `camZoom` is a world depth along the shop's view axis (+z): the nearest the camera comes.
    const float nearest = id ? box.center.z - id->camZoom : 0.0f;
    const Camera* cam = Camera::Main();
    const int w = std::max(Application::ScreenWidth(), 1), h = std::max(Application::ScreenHeight(), 1);
    // Fitted for the final focus angle, not the camera's present one, so the target does not shift
    // while Zooming is still under way.
    return FocusFraming::FitCamera(box, transform().Rotation(), kFocusFov,
                                   {static_cast<float>(w), static_cast<float>(h)}, FreeScreenRect(), nearest,
                                   cam ? cam->nearClip : 0.3f);
}

}  // namespace dw
