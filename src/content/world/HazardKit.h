// The map hazards ready to place: a railway with its trains, meteors (one or a shower), a tennis-ball
// launcher, a blender and a blast light. Each call builds the prop at a position and heading in the
// scene being built and returns its root; yaw is in degrees about y (0 faces +z, 90 faces +x), sizes
// are in world units at the figures' scale (a figure is about 0.75 tall).
//
//   HazardKit::Railway(w, {-40, 0, 12}, 90, 80);             // a line along +x, two trains
//   HazardKit::MeteorShower(w, {0, 0, 0}, {20, 20}, 6, 3);   // a meteor every 3 s somewhere in it
//   HazardKit::TennisLauncher(w, {4, 0, -6}, 200);
//   HazardKit::Blender(w, {10, 0, 10}, 180);
//   HazardKit::BlastLight(w, {0, 2, 0}, {1, 0.7f, 0.3f}, 8)->SetActive(true);  // flashes once
#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace dw {

class GameObject;
class World;

class HazardKit {
public:
    // ---- railway ---------------------------------------------------------------------------
    static constexpr float kCarLength = 6.0f;   // one car of a train, coupling included
    static constexpr float kGauge = 0.62f;      // between the rails
    static constexpr float kTrackWidth = 1.6f;  // the ballast bed
    static constexpr float kTunnelWidth = 2.4f, kTunnelHeight = 2.4f;
    static constexpr float kTunnelDepth = 3 * kCarLength + 1.0f;  // holds the longest train

    struct RailwayParts {
        GameObject* root = nullptr;       // the line, with its TrainSystem and horn
        std::vector<GameObject*> trains;  // tagged "Car", waiting inactive at the start
        GameObject* end = nullptr;        // the "Respawn" trigger inside the far tunnel
    };
    // A line from `start` along `yaw` whose open stretch is `length` long, with a tunnel at each end
    // (open towards the line, `kTunnelDepth` deep): the trains come out of the tunnel at `start`
    // and are switched off deep in the far one. `trains` trains (2 or 3 cars each, at least 1) drive
    // at `speed` units per second; the first is sent 15 to 19 s after the map starts. The tunnels'
    // walls are solid and navigation obstacles; the track is walkable (and deadly when a train comes).
    static RailwayParts Railway(World& w, const Vec3& start, float yaw, float length, int trains = 2,
                                float speed = 10.0f);

    // ---- meteors ---------------------------------------------------------------------------
    static constexpr float kMeteorRadius = 0.45f;
    static constexpr float kMeteorPath = 8.0f;  // units the rock flies in its 2 s
    // An inactive meteor landing at `landing` (on the ground), coming in from the direction `yaw`
    // faces, 60 degrees above the horizon. Switching it on drops it: the marker fades in, the rock
    // (tag "Meteor", deadly to the hero) lands 2 s later and the meteor switches itself off; switch it
    // on again (after moving it, if you like) for another fall.
    static GameObject* Meteor(World& w, const Vec3& landing, float yaw);
    // `count` meteors dropped one every `interval` seconds at random points of the rectangle
    // `centre` ± `halfSize` (x, z), each from a random direction; the root carries the MeteorShower.
    static GameObject* MeteorShower(World& w, const Vec3& centre, const Vec2& halfSize, int count,
                                    float interval);

    // ---- tennis-ball launcher --------------------------------------------------------------
    static constexpr float kBallRadius = 0.06f;
    static constexpr float kBallMass = 0.5f;  // so a shot leaves the muzzle at 10 units per second
    // A launcher standing at `base`, shooting along `yaw` (slightly upwards) once a second, reusing
    // `balls` balls (at least 1) that wait switched off until their first shot.
    static GameObject* TennisLauncher(World& w, const Vec3& base, float yaw, int balls = 8);

    // ---- blender ---------------------------------------------------------------------------
    // A giant blender (5.6 tall, 4.6 wide) standing at `base`, its front with the button facing
    // `yaw`. Clicking or touching the red button runs it while held. `coins` gold discs tagged "Coin"
    // lie in its jug (0 for none; the blender throws any pickup or "ZomRoot" body near its blade).
    static GameObject* Blender(World& w, const Vec3& base, float yaw, int coins = 0);

    // ---- blast light -----------------------------------------------------------------------
    // An inactive point light that flashes (intensity 7) 0.05 s after it is switched on and dies away
    // within 0.6 s; switch it off and on again for another flash.
    static GameObject* BlastLight(World& w, const Vec3& at, const Color& color, float range);
};

}  // namespace dw
