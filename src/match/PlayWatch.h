// Watches a match for two map faults and reports them: agents that stop getting anywhere while they
// chase ("stuck_agents") and frames the hero spends outside the playable area ("hero_out_of_bounds").
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace dw {

class GameObject;

class PlayWatch : public Behaviour {
public:
    static constexpr float kStuckSeconds = 10.0f;   // chasing this long without progress is stuck
    static constexpr float kProgressMove = 1.0f;    // units moved from where the wait began
    static constexpr float kProgressCloser = 0.5f;  // units closer to the destination
    static constexpr float kArrivedSlack = 1.5f;    // beyond the stopping distance: arrived
    static constexpr float kSampleSeconds = 0.25f;
    static constexpr float kGatherSeconds = 1.0f;
    // The hero stands in the playable area while walkable ground lies this close under or beside it.
    static constexpr float kOffGroundReach = 1.0f;

    // Adds the watch to the match driver's object and registers its report fields, which hold the
    // totals of every match watched in this run.
    static void Attach(GameObject& driver);

    int stuckAgents = 0;      // times an agent became stuck (once per stuck spell)
    int heroOutOfBounds = 0;  // frames

    void OnCreate() override;
    void OnFrame() override;

    // Whether a hero at `p` stands on or beside the walkable ground (true when there is no mesh).
    static bool InPlayableArea(const Vec3& p);

private:
    struct Track {
        Ref<NavMeshAgent> agent;
        Vec3 anchor{0.0f};        // where the current wait began
        float anchorDist = 0.0f;  // distance to the destination then
        float waited = 0.0f;
        bool counted = false;
    };
    void Gather();
    void Sample(float dt);
    void WatchHero();

    Ref<Transform> hero_;  // the object tagged "Player", looked up until found
    std::vector<Track> tracks_;
    float sinceSample_ = 0.0f;
    float sinceGather_ = kGatherSeconds;
};

}  // namespace dw
