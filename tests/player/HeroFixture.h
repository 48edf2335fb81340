// A headless walled floor with physics and input for the hero tests: the real hero template with its
// pistol, the match HUD, a camera rig with three cameras, a driver whose spawn loop is off, the
// progress record and the roster; scene 5 is an empty stand-in for the results.
#pragma once

#include <functional>
#include <memory>

#include "content/audio/SoundSet.h"
#include "content/heroes/HeroKinds.h"
#include "content/heroes/HeroPistol.h"
#include "content/hud/MatchHud.h"
#include "match/GameLogic.h"
#include "match/InGameProgress.h"
#include "match/PowUI.h"
#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/CamShake.h"
#include "player/FireTouch.h"
#include "player/FollowCam.h"
#include "player/PlayerMaker.h"
#include "player/PlayerScript.h"
#include "player/WeaponControl.h"
#include "support/TestWorld.h"
#include "world/CoinScript.h"

namespace dw::test {

class HeroWorld {
public:
    static constexpr float kWallX = 3.0f;  // a wall's face east of the hero, which starts at the origin

    // `beforeLoad` runs before the scene is built, e.g. to store the player's options.
    explicit HeroWorld(float frameTime = 0.02f, const std::function<void(World&)>& beforeLoad = {})
        : tw_({}, frameTime) {
        if (beforeLoad) beforeLoad(tw_.world());
        PhysicsSystem::Install(tw_.world());
        Physics::SetGravity({0, -9.81f, 0});
        input = tw_->AddSystem(std::make_unique<InputSystem>());
        tw_->RegisterScene(4, "HeroTest", [this](World& w) { Build(w); });
        tw_->RegisterScene(5, "ResultsStandIn", [](World& w) { w.CreateObject("Results"); });
        tw_->LoadScene(4);
        pow = tw_->FindWithTag(tags::kUI)->GetComponent<PowUI>();
        fire = tw_->FindWithTag(tags::kFireJ)->GetComponent<FireTouch>();
        moveButton = tw_->FindWithTag(tags::kMoveJ)->GetComponent<FireTouch>();
        tw_.Frame();
    }

    TestWorld& tw() { return tw_; }
    World& world() { return tw_.world(); }
    void Frame() { tw_.Frame(); }
    void Frames(int n) { tw_.Frames(n); }
    void Seconds(double s) { tw_.Seconds(s); }
    // Real seconds: frames at the fixed frame time, whatever the time scale.
    void RealSeconds(double s) { tw_.Frames(static_cast<int>(s / tw_.frameTime() + 0.5)); }

    // The stick axes, held until changed (no UI system clears them here).
    void Stick(float h, float v) {
        input->SetVirtualAxis(StickAxis::Horizontal, h);
        input->SetVirtualAxis(StickAxis::Vertical, v);
    }
    void Aim(float h, float v) {
        input->SetVirtualAxis(StickAxis::HorizontalR, h);
        input->SetVirtualAxis(StickAxis::VerticalR, v);
    }
    Vec3 HeroPos() const { return hero->transform().Position(); }
    float Heading() const {
        const Vec3 f = hero->transform().Forward();
        return std::atan2(f.x, f.z) * kRadToDeg;
    }

    // A contact as the physics engine delivers it to the hero, from `other`.
    void Touch(GameObject* other) {
        Contact c;
        c.thisCollider = hero->capsule;
        c.gameObject = other;
        c.pointCount = 1;
        c.points[0].point = HeroPos();
        hero->OnContactBegin(c);
    }
    // A pickup of the given kind, lying active somewhere out of the hero's reach.
    CoinScript* Pickup(const char* name) {
        GameObject* o = world().CreateObject(name);
        o->tag = tags::kCoin;
        o->transform().SetPosition({-20, 0, -20});
        o->AddComponent<CapsuleCollider>(0.1f, 0.3f);
        return o->AddComponent<CoinScript>();
    }
    // A stand-in zombie body: tagged, kinematic, one capsule, placed at `pos`.
    GameObject* ZombieBody(const Vec3& pos) {
        GameObject* z = world().CreateObject("ZombieBody");
        z->tag = tags::kZombie;
        z->layer = layers::kZombie;
        z->transform().SetPosition(pos);
        z->AddComponent<Rigidbody>()->SetIsKinematic(true);
        z->AddComponent<CapsuleCollider>(0.12f, 0.7f, CapsuleCollider::Y, Vec3(0, 0.35f, 0));
        return z;
    }

    InputSystem* input = nullptr;
    PlayerScript* hero = nullptr;
    WeaponControl* pistol = nullptr;
    FollowCam* cam = nullptr;
    AudioSource* camAudio = nullptr;
    CamShake* shaker = nullptr;
    std::vector<Camera*> cams;
    MatchHud hud;
    GameLogic* logic = nullptr;
    InGameProgress* progress = nullptr;
    PlayerMaker* maker = nullptr;
    PowUI* pow = nullptr;
    FireTouch *fire = nullptr, *moveButton = nullptr;
    GameObject* specials[3] = {};

private:
    void Build(World& w) {
        GameObject* floor = w.CreateObject("Floor");
        floor->AddComponent<BoxCollider>(Vec3(60, 1, 60), Vec3(0, -0.5f, 0));
        GameObject* wall = w.CreateObject("Wall");
        wall->transform().SetPosition({kWallX + 0.5f, 0, 0});
        wall->AddComponent<BoxCollider>(Vec3(1, 3, 20), Vec3(0, 1.5f, 0));

        GameObject* h = w.Instantiate(HeroKinds::TemplateForId(0), Vec3(0), Quat(1, 0, 0, 0));
        hero = h->GetComponent<PlayerScript>();
        pistol = HeroPistol::Arm(w, *h)->GetComponent<WeaponControl>();
        for (int i = 0; i < 3; ++i) {
            specials[i] = HeroPistol::Arm(w, *h);
            specials[i]->tag = "Untagged";
            specials[i]->name = "Special" + std::to_string(i + 1);
            specials[i]->transform().SetParent(nullptr, true);
            specials[i]->SetActive(false);
        }

        hud = MatchHud::Build(w, false);
        GameObject* rig = w.CreateObject(names::kCamBox);
        rig->tag = tags::kCamBox;
        rig->transform().SetPosition({0, 3.4f, -3.2f});
        camAudio = rig->AddComponent<AudioSource>();
        cam = rig->AddComponent<FollowCam>();
        cam->blood = hud.blood;
        cam->blast = SoundSet::Game().Get("Explosion");
        cam->punch = SoundSet::Game().Get("Punch");
        GameObject* punch = w.CreateObject("Punch", rig);
        cam->punchAudS = punch->AddComponent<AudioSource>();
        for (int i = 0; i < 3; ++i) {
            GameObject* o = w.CreateObject("Cam" + std::to_string(i), rig);
            o->transform().SetLocalEulerAngles({40, 0, 0});
            Camera* c = o->AddComponent<Camera>();
            c->orthographic = i == 1;
            c->fieldOfView = 60.0f;
            c->orthographicSize = 1.8f;
            c->SetEnabled(i == 0);
            if (i == 0) {
                o->tag = tags::kMainCamera;
                shaker = o->AddComponent<CamShake>();
            }
            cams.push_back(c);
        }
        GameObject* d = w.CreateObject("Driver");
        d->tag = tags::kGameController;
        d->AddComponent<AudioSource>();
        logic = d->AddComponent<GameLogic>();
        logic->activated = false;
        logic->specialWPN_1 = specials[0];
        logic->specialWPN_2 = specials[1];
        logic->specialWPN_3 = specials[2];
        GameObject* p = w.CreateObject("Progress");
        p->tag = tags::kProgress;
        progress = p->AddComponent<InGameProgress>();
        maker = w.CreateObject(names::kPlayerMaker)->AddComponent<PlayerMaker>();
    }

    TestWorld tw_;
};

}  // namespace dw::test
