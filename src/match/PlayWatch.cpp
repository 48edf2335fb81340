/*
 * Checks the hero on every frame and samples the known navigation agents about every quarter
 * second, counting agents that stop making progress and frames the hero is off the walkable
 * ground. Attach registers the report contributor before adding the component, and OnFrame gathers
 * the hero and new agents before either check uses them. Each finding is added both to the
 * component's own counter and to process-wide totals, and the report reads only the latter.
 */
#include "match/PlayWatch.h"

#include <algorithm>

#include "enemies/RagZomControl.h"
#include "match/Tags.h"
#include "platform/app/RunReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "player/PlayerScript.h"

namespace dw {

namespace {

// Totals over every match of the run, so the report still has them after the results screen.
struct RunTotals {
    bool watched = false;
    int stuck = 0;
    int outOfBounds = 0;
};
RunTotals& Totals() {
    static RunTotals t;
    return t;
}

// Distance on the ground plane; height is ignored, so a pivot above or below its destination does
// not look far away.
float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

void Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The lambda captures nothing and reads the static totals, so it stays valid after the
    // component is destroyed.
    RunReport::AddContributor([](RunReport& r) {
        const RunTotals& t = Totals();
        // A run that never created a watch leaves both fields out instead of reporting zeros.
        if (!t.watched) return;
        r.SetNumber("stuck_agents", t.stuck);
        r.SetNumber("hero_out_of_bounds", t.outOfBounds);
    });
}

// Chasing: an agent in the crowd with somewhere to go, on a living body.
bool Chasing(const NavMeshAgent& a) {
    if (!a.IsActiveAndEnabled() || !a.IsOnNavMesh() || !a.HasPath()) return false;
    const RagZomControl* z = a.gameObject().GetComponent<RagZomControl>();
    // An agent without a RagZomControl has no death flag to consult and counts as living.
    return !z || !z->isDead;
}

}  // namespace

void PlayWatch::Attach(GameObject& driver) {
    Register();
    if (!driver.GetComponent<PlayWatch>()) driver.AddComponent<PlayWatch>();
}

void PlayWatch::OnCreate() {
    Totals().watched = true;
    tracks_.reserve(512);
    world().LiveComponents<NavMeshAgent>().Reserve(512);
}

bool PlayWatch::InPlayableArea(const Vec3& p) {
    if (!NavMesh::IsBaked()) return true;
    Vec3 hit;
    // The search radius is twice the reach, so the next line can judge sideways and vertical
    // distance separately. Over flat ground a hero 1.5 units up still passes, while one 1.5 units
    // to the side or below fails.
    if (!NavMesh::SamplePosition(p, hit, 2.0f * kOffGroundReach)) return false;
    return Flat(p, hit) <= kOffGroundReach && p.y >= hit.y - kOffGroundReach;
}

void PlayWatch::OnFrame() {
    const float dt = Time::DeltaTime();
    // The counter starts at a full interval, so the very first frame already gathers.
    sinceGather_ += dt;
    if (sinceGather_ >= kGatherSeconds) {
        sinceGather_ = 0.0f;
        Gather();
    }
    WatchHero();
    sinceSample_ += dt;
    if (sinceSample_ >= kSampleSeconds) {
        // The time really elapsed is passed, not the nominal interval, so long frames do not make
        // the waits run short.
        Sample(sinceSample_);
        sinceSample_ = 0.0f;
    }
}

void PlayWatch::WatchHero() {
    const Transform* hero = hero_.Get();
    if (!hero || !hero->gameObject().ActiveInHierarchy()) return;
    const PlayerScript* ps = hero->gameObject().GetComponent<PlayerScript>();
    if (ps && ps->health <= 0.0f) return;  // a body thrown about is no longer standing anywhere
    if (!InPlayableArea(hero->Position())) {
        ++heroOutOfBounds;
        ++Totals().outOfBounds;
    }
}

void PlayWatch::Gather() {
    if (!hero_) {
        if (GameObject* h = world().FindWithTag(tags::kPlayer)) hero_ = &h->transform();
    }
    // Forget agents whose objects are gone; pooled agents keep their track while switched off.
    tracks_.erase(std::remove_if(tracks_.begin(), tracks_.end(), [](const Track& t) { return !t.agent; }),
                  tracks_.end());
    // The list can hold empty slots, hence the null test before an entry is used.
    for (NavMeshAgent* a : world().LiveComponents<NavMeshAgent>().Items()) {
        if (!a) continue;
        const bool known =
            std::any_of(tracks_.begin(), tracks_.end(), [a](const Track& t) { return t.agent.Get() == a; });
        if (!known) tracks_.push_back(Track{a, a->transform().Position(), 0.0f, 0.0f, false});
    }
}

void PlayWatch::Sample(float dt) {
    for (Track& t : tracks_) {
        const NavMeshAgent* a = t.agent.Get();
        if (!a) continue;
        const Vec3 pos = a->transform().Position();
        const float dist = Flat(pos, a->Destination());
        const bool chasing = Chasing(*a);
        const bool arrived = dist <= a->stoppingDistance + kArrivedSlack;
        // The anchor stays put during a wait, so slow progress adds up: 0.3 units per sample in
        // one direction passes the 1 unit limit on the fourth. Getting closer from 8 to 7.5 units
        // also counts.
        const bool moved = Flat(pos, t.anchor) >= kProgressMove || dist <= t.anchorDist - kProgressCloser;
        // An agent that is idle, dead or arrived restarts its wait like one that moved, so only
        // unbroken chasing time reaches the limit.
        if (!chasing || arrived || moved) {
            t.anchor = pos;
            t.anchorDist = dist;
            t.waited = 0.0f;
            t.counted = false;
            continue;
        }
        t.waited += dt;
        if (t.waited >= kStuckSeconds && !t.counted) {
            // The flag limits a spell to one count however long it lasts; only the reset above
            // allows the same agent to be counted again.
            t.counted = true;
            ++stuckAgents;
            ++Totals().stuck;
        }
    }
}

}  // namespace dw
