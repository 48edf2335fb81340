// The slip road's cars, made once with the scene and reused: each a kinematic body that kills what it
// runs into, with sparks and a clang when shot.
#include "content/scenes/Map8Traffic.h"

#include <string>

#include "content/Palette.h"
#include "content/audio/SoundSet.h"
#include "content/scenes/Map8Layout.h"
#include "content/world/StreetKit.h"
#include "match/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "world/CarSystem.h"
#include "world/Destructy.h"

namespace dw {

namespace {

// Build places a start marker and an end trigger on the slip road, puts the CarSystem on the end
// object and hands it the start transform, the entry heading and the finished cars. MakeCar
// assembles each car at the start point and leaves it inactive for that system to send. The marker
// and the cars take their position from the same constants.
constexpr float kMetre = 0.42f;

void Sparks(World& w, GameObject& car) {
    auto* ps = w.CreateObject("HitSparks", &car)->AddComponent<ParticleSystem>();
    // Activating the car must not set the sparks off; with a zero rate, each play emits just the
    // burst of 14.
    ps->playOnAwake = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, 14}};
    ps->coneAngle = 40.0f;
    ps->startSpeed = {2.0f, 4.5f};
    ps->startLifetime = {0.15f, 0.35f};
    ps->startSize = {0.03f, 0.07f};
    ps->startColor = {1.0f, 0.9f, 0.5f, 1};
    ps->startColorAlt = {1.0f, 0.6f, 0.2f, 1};
    ps->gravity = 1.0f;
    ps->additive = true;
}

GameObject* MakeCar(World& w, int i, const Color& paint) {
    GameObject* car = w.CreateObject("TrafficCar" + std::to_string(i + 1));
    car->tag = tags::kCar;
    car->transform().SetPosition(Map8Layout::OnGround({Map8Layout::kTrafficStartX, 0, Map8Layout::kSlipZ}));
    // The body is drawn facing local -z: the car drives backwards along its forward axis.
    StreetKit kit(kMetre);
    kit.AddCar({0, 0, 0}, 180, paint);
    kit.BuildMeshes(w, car);
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    // In world units the box is 0.756 by 0.63 by 1.68; raising its centre by half the height,
    // 0.315, rests its underside on the car's origin.
    car->AddComponent<BoxCollider>(Vec3(1.8f, 1.5f, 4.0f) * kMetre, Vec3(0, 0.75f * kMetre, 0));
    car->AddComponent<AudioSource>();
    Sparks(w, *car);
    car->AddComponent<Destructy>()->cling = SoundSet::Game().Get("Hit");
    // All cars are built on the same spot, so left active they would overlap.
    car->SetActive(false);
    return car;
}

}  // namespace

CarSystem* Map8Traffic::Build(World& w) {
    GameObject* start = w.CreateObject("SlipRoadStart");
    start->transform().SetPosition(Map8Layout::OnGround({Map8Layout::kTrafficStartX, 0, Map8Layout::kSlipZ}));
    GameObject* end = w.CreateObject("SlipRoadEnd");
    end->transform().SetPosition(Map8Layout::OnGround({Map8Layout::kTrafficEndX, 0, Map8Layout::kSlipZ}));
    // The extra 1.0 carries the trigger half a unit past each edge of the road.
    end->AddComponent<BoxCollider>(Vec3(1.0f, 2.0f, 2.0f * Map8Layout::kSlipHalf + 1.0f), Vec3(0, 1.0f, 0))
        ->SetIsTrigger(true);
    auto* road = end->AddComponent<CarSystem>();
    road->spawnPos = &start->transform();
    road->turn = kTurn;
    // Raising kCars needs another paint here, or the added car gets a value-initialised colour;
    // lowering it stops this compiling.
    const Color paints[kCars] = {Palette::kCarRed, Palette::kCarYellow, Palette::kAwningBlue};
    for (int i = 0; i < kCars; ++i) road->cars.emplace_back(MakeCar(w, i, paints[i]));
    return road;
}

}  // namespace dw
