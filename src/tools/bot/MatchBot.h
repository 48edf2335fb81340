// A player stand-in for map scenes: reads what is on screen (positions of the hero, enemies and
// pickups, the HUD counter) and plays only through the input API, as a person with a gamepad would.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace dw {

class GameObject;
class InputSystem;
class World;

enum class BotSkill { Careless, Fair, Good };

class MatchBot : public EngineSystem {
public:
    // How a skill plays: seconds between looks at the field, aim error, and how far it keeps away.
    struct Style {
        float reaction;     // seconds between picking a target and re-aiming
        float aimError;     // degrees, drawn uniformly either side at each re-aim
        float keepAway;     // threats nearer than this push the bot away, world units
        float fireRange;    // fires at threats nearer than this
        bool takesPickups;  // walks to pickups whose way it judges safe
        bool reloads;       // taps the reload button when nothing is near and the magazine is low
    };
    static const Style& StyleOf(BotSkill skill);
    static bool ParseSkill(std::string_view name, BotSkill& out);

    // An enemy as the bot has watched it: where it stands and how fast it has been moving (units/s).
    struct Threat {
        Vec2 pos;
        float speed;
    };
    // One way to a drop, as the bot weighs it before and during a fetch.
    struct Trip {
        Vec2 from, to;     // the hero and the drop, on the ground plane
        float pathLength;  // along the navigation mesh, world units
        float lifeLeft;    // scaled seconds before the drop vanishes
        float readyIn;     // scaled seconds before it can be taken (a drop lies a second untouchable)
        bool underWay;     // already fetching it: bears a little more before giving up
        float speed;       // the hero's pace, units/s (at least kTripSpeed is reckoned)
        float shieldLeft;  // scaled seconds the hero's shield still holds, 0 without one
        float health;      // the hero's health as the HUD shows it, 0 to 100
    };
    // Slowest pace a trip is timed at: the hero walks while it fires, and it fires on the way.
    static constexpr float kTripSpeed = 2.0f;
    // The shield keeps every bite and shot off for this long after it shows (a player learns its bar);
    // a trip it outlasts by kShieldSpare needs no care for threats.
    static constexpr float kShieldTime = 10.0f, kShieldSpare = 1.0f;
    // No threat may come nearer the hero than the clearance anywhere on the way. A bite takes half a
    // second of touching, so a hale hero brushes past closer (kClearanceHale at full health) than a
    // hurt one (kClearanceHurt at kHurt health and below); once under way the bot bears
    // kUnderWayEase less before giving up.
    static constexpr float kClearanceHurt = 1.6f, kClearanceHale = 0.6f, kUnderWayEase = 0.4f;
    static constexpr float kHurt = 30.0f;
    static float Clearance(float health, bool underWay);
    // A drop is set out for only when it will still lie this long after the hero gets there.
    static constexpr float kSpareLife = 1.0f;
    // Seconds the hero is reckoned to stand on the drop.
    static constexpr float kLinger = 0.3f;
    // A path longer than the straight line by more than this goes round something.
    static constexpr float kDetourSlack = 0.6f;
    // Whether the trip is worth making: the drop outlives it, lies clear of the places enemies have
    // been seen coming in (`entries`), and, unless the shield outlasts the trip, no threat walking at
    // the hero at its watched speed (at least kMinThreatSpeed) comes within the clearance of it on
    // the way or while it stands on the drop.
    static bool IsWorthFetching(const Trip& trip, const std::vector<Threat>& threats,
                                const std::vector<Vec2>& entries);
    static constexpr float kMinThreatSpeed = 1.0f;
    // Enemies step out of their entries at any moment: a drop nearer one than this is let lie, unless
    // the hero already stands nearer that entry than the drop does.
    static constexpr float kEntryKeepOut = 2.0f;

    // A vehicle (tagged "Car": a road car or a train) as the bot sees it on the ground plane: the
    // centre of its box, the box's own axes (unit length), its half extents along them and its
    // watched velocity, units/s.
    struct Mover {
        Vec2 centre;
        Vec2 axisX, axisZ;
        Vec2 half;
        Vec2 velocity;
    };
    // Where a vehicle will sweep: its box, grown by kSweepMargin, dragged along its velocity over the
    // next kSweepAhead seconds. Slower ones (parked) sweep nothing.
    static constexpr float kSweepAhead = 1.5f, kSweepMargin = 1.0f, kMinMoverSpeed = 0.5f;
    // How far sideways `p` lies inside that sweep (the step out of it), 0 outside it.
    static float SweepDepth(const Mover& m, const Vec2& p);
    // A falling meteor's rock (0.45 in radius) lands on the centre of the marker it shows first: the
    // bot keeps this far from it until the marker goes.
    static constexpr float kMeteorKeepOut = 1.5f;

    MatchBot(World& world, BotSkill skill, uint64_t seed);

    // After the input system's own BeginFrame: the events it queues are read next frame.
    void BeginFrame() override;

private:
    enum class DropKind : uint8_t { Coin, PowerUp, Special };
    // A drop the bot has noticed, with the scaled time it first saw it (its age tells its life left).
    struct Drop {
        const GameObject* who;
        Vec3 pos;
        DropKind kind;
        double seenAt;
        bool vanishing;  // swelling or shrinking: taken or run out
        bool draws;      // within reach, though perhaps not safely enough to set out for
    };
    static float ValueOf(const Drop& d);
    void Watch(const GameObject& hero);
    float ShieldLeft() const;
    void NoteSighting(const GameObject* who, const Vec2& pos);
    void Look(const Vec3& hero);
    void ReadHealth();
    void ChooseDrop(const Vec3& hero);
    bool TripFor(const Drop& d, const Vec3& hero, bool underWay, Trip& out) const;
    Vec2 HeadingAlongPath(const Vec3& hero, const Vec3& to) const;
    const Drop* Fetched() const;
    float Danger(const Vec2& p) const;
    void WatchHazards();
    bool HazardsInView() const { return !movers_.empty() || !meteors_.empty(); }
    float HazardAt(const Vec2& p) const;
    float HazardOnStep(const Vec2& from, const Vec2& dir, float reach) const;
    bool IsWayClear(const Vec2& from, const Vec2& to) const;
    Vec2 AvoidHazards(const Vec3& hero, Vec2 m, bool pressed) const;
    float DropPull(const Vec2& p) const;
    void Steer(const Vec3& hero);
    void Aim(const Vec3& hero);
    void TapReload();
    float Uniform01();

    World& world_;
    InputSystem* input_ = nullptr;
    const Style& style_;
    uint64_t rng_;
    std::vector<GameObject*> found_;
    std::vector<Threat> threats_, lastThreats_;
    std::vector<const GameObject*> threatWho_, lastThreatWho_;
    std::vector<Drop> drops_, lastDrops_;
    // Every enemy seen so far with where it last stood, and the places enemies came in at.
    struct Sighting {
        const GameObject* who;
        Vec2 pos;
    };
    std::vector<Sighting> sightings_;
    // Vehicles in view with their last box and velocity (moving ones only in movers_), and the
    // markers of meteors about to land.
    struct Watched {
        const GameObject* who;
        Mover box;
        bool hasVelocity;
    };
    std::vector<Watched> watched_, lastWatched_;
    std::vector<Mover> movers_;
    std::vector<Vec2> meteors_;
    std::vector<Vec2> entries_;
    float sinceLook_ = 1e9f;
    bool hasTarget_ = false;
    Vec2 target_{0, 0};
    float errorDeg_ = 0.0f;
    Vec2 move_{0, 0}, aim_{0, 0};
    bool firing_ = false;
    int reloadTouch_ = 0;                   // frames left of a reload tap; 2 = press now, 1 = release now
    const GameObject* fetching_ = nullptr;  // the drop being fetched
    Vec2 fetchHeading_{0, 0};
    Vec2 lastHero_{0, 0};
    float health_ = 100.0f;      // read off the HUD at each look
    float heroPace_ = 0.0f;      // the hero's watched speed while the stick is pushed, units/s
    double shieldSince_ = -1.0;  // scaled time the shield showed, negative while it is off
};

}  // namespace dw
