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
        bool takesPickups;  // walks to pickups when nothing is near
        bool reloads;       // taps the reload button when nothing is near and the magazine is low
    };
    static const Style& StyleOf(BotSkill skill);
    static bool ParseSkill(std::string_view name, BotSkill& out);

    MatchBot(World& world, BotSkill skill, uint64_t seed);

    // After the input system's own BeginFrame: the events it queues are read next frame.
    void BeginFrame() override;

private:
    struct Seen {
        Vec3 pos;
        bool threat;
    };
    void Look(const Vec3& hero);
    float Danger(const Vec2& p) const;
    void Steer(const Vec3& hero);
    void Aim(const Vec3& hero);
    void TapReload();
    float Uniform01();

    World& world_;
    InputSystem* input_ = nullptr;
    const Style& style_;
    uint64_t rng_;
    std::vector<GameObject*> found_;
    std::vector<Seen> threats_, pickups_;
    float sinceLook_ = 1e9f;
    bool hasTarget_ = false;
    Vec3 target_{0, 0, 0};
    float errorDeg_ = 0.0f;
    Vec2 move_{0, 0}, aim_{0, 0};
    bool firing_ = false;
    int reloadTouch_ = 0;  // frames left of a reload tap; 2 = press now, 1 = release now
};

}  // namespace dw
