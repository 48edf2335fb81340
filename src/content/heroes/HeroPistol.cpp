// The pistol's mesh, grip and muzzle points, drop body and designer pose in the hand.
#include "content/heroes/HeroPistol.h"

#include "content/mesh/MeshBuilder.h"
#include "match/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "player/IKHandler.h"
#include "player/PlayerScript.h"
#include "player/WeaponControl.h"

namespace dw {

namespace {
// Assembles one pistol from scratch: a single mesh with its barrel along +z, a physics body that
// starts inert, and two child objects marking the left hand's grip and the muzzle flash.
// Template() wraps this builder, and Arm() reads the pose back from the WeaponControl filled in
// here, so the pose is set in one place.
GameObject* BuildPistol(World& w) {
    GameObject* o = w.CreateObject("BlackPistol");
    o->tag = tags::kRealWPN;
    MeshBuilder b;
    b.SetColor({0.16f, 0.16f, 0.18f, 1}).Box({0, 0.0f, 0.03f}, {0.035f, 0.04f, 0.14f});      // slide
    b.SetColor({0.10f, 0.10f, 0.11f, 1}).Box({0, -0.045f, -0.015f}, {0.03f, 0.07f, 0.04f});  // grip
    b.SetColor({0.35f, 0.36f, 0.40f, 1}).Box({0, 0.005f, 0.105f}, {0.016f, 0.016f, 0.02f});  // muzzle
    o->AddComponent<MeshRenderer>(b.Build("BlackPistol"), Material{});
    auto* rb = o->AddComponent<Rigidbody>();
    // Kinematic and with its collider off, the gun follows the hand without falling or knocking
    // into bodies.
    rb->SetIsKinematic(true);
    rb->SetMass(0.8f);
    o->AddComponent<BoxCollider>(Vec3(0.04f, 0.1f, 0.15f), Vec3(0, -0.02f, 0.02f))->SetEnabled(false);
    o->AddComponent<AudioSource>();
    GameObject* grip = w.CreateObject(IKHandler::kGripName, o);
    grip->transform().SetLocalPosition({-0.03f, -0.04f, 0.0f});
    GameObject* flash = w.CreateObject("MuzzleFlash", o);
    // The muzzle box ends at z 0.105 + 0.01 = 0.115, so the flash sits 0.015 ahead of it.
    flash->transform().SetLocalPosition({0, 0.005f, 0.13f});
    Material fm;
    fm.color = {1.0f, 0.85f, 0.35f, 1};
    fm.unlit = true;
    flash->AddComponent<MeshRenderer>(MeshBuilder().Sphere({0, 0, 0}, 0.03f, 8, 4).Build("MuzzleFlash"), fm);
    // Zero scale keeps the flash unseen while its object stays active.
    flash->transform().SetLocalScale(Vec3(0));
    auto* wc = o->AddComponent<WeaponControl>();
    wc->weaponType = 0;
    // The hand bone's -y runs along the forearm: the barrel points where the arm points.
    wc->defPos = {0, -0.06f, 0.01f};
    // In degrees: a quarter turn about x carries the barrel's +z onto the hand's -y.
    wc->defRot = {90, 0, 0};
    wc->flashMuzzle = &flash->transform();
    return o;
}
}  // namespace

TemplateRef HeroPistol::Template() {
    static const dw::Template t("BlackPistol", BuildPistol);
    return &t;
}

GameObject* HeroPistol::Arm(World& w, GameObject& hero) {
    GameObject* gun = w.Instantiate(Template(), hero.transform().Position(), Quat(1, 0, 0, 0));
    const PlayerScript* ps = hero.GetComponent<PlayerScript>();
    const WeaponControl* wc = gun->GetComponent<WeaponControl>();
    // Without a hand to hold it, the gun stays unparented at the hero's position and is still
    // returned.
    if (ps && ps->hand && wc) {
        gun->transform().SetParent(ps->hand, false);
        gun->transform().SetLocalPosition(wc->defPos);
        gun->transform().SetLocalRotation(EulerToQuat(wc->defRot));
    }
    return gun;
}

}  // namespace dw
