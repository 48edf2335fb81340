// The bot's watch, look, fetch, steer, aim and fire loop, on its own seeded random stream so a seed
// replays a match.
#include "tools/bot/MatchBot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace dw {

namespace {
constexpr int kHeadings = 16;
constexpr float kLookAhead = 1.2f;         // world units a heading is judged by: the next step
constexpr float kLookFar = 3.0f;           // and where it leads
constexpr float kCentrePull = 0.12f;       // per unit from the centre of the block
constexpr float kSafeForReload = 6.0f;     // nothing nearer: time to reload
constexpr float kFetchReach = 14.0f;       // drops further than this in a straight line are let be
constexpr float kPathSnap = 1.0f;          // how far off the navigation mesh a path end may lie
constexpr float kOnDrop = 0.12f;           // this near the drop the bot stands still on it
constexpr float kNewDropJump = 0.5f;       // a drop seen this far from where it lay is a new one
constexpr float kFirstThreatSpeed = 2.0f;  // units/s reckoned for an enemy not yet watched moving
constexpr float kSpeedSmoothing = 0.15f;   // share of each frame's measure in a watched speed
constexpr float kWalkShare = 2.0f / 2.8f;  // walking while firing, of the running pace
constexpr float kKeepFetching = 1.5f;      // the drop being fetched counts this much more
constexpr float kDropPull = 0.5f;          // how strongly a drop draws a retreat, per unit of value
constexpr float kPullReach = 6.0f;         // drops further than this from a step draw nothing
constexpr float kPursuitStep = 0.05f;      // seconds between the judged moments of a trip
constexpr float kEntryJump = 3.0f;         // an enemy seen again this far from where it was came in anew
constexpr float kEntryMerge = 2.5f;        // entries nearer each other than this are one
constexpr size_t kMaxEntries = 24, kMaxSightings = 256;
constexpr float kMoverJump = 60.0f;        // units/s: a vehicle seen to move faster was placed anew
constexpr float kMoverSmoothing = 0.3f;    // share of each frame's measure in a vehicle's velocity
constexpr float kMarkerSeen = 0.05f;       // a meteor marker this opaque is seen
constexpr float kHazardCost = 100.0f;      // a step into a vehicle's sweep or onto a meteor marker
constexpr float kHazardDepthCost = 20.0f;  // and per unit further in
constexpr float kHazardProbe = 0.4f;       // units between the judged points of a step or a way
// Lifetimes a player learns: coins and the chest lie 25 s, power-ups and guns 15 s, untouchable 1 s.
constexpr float kCoinLife = 25.0f, kPowerUpLife = 15.0f, kUntouchable = 1.0f;

Vec2 Flat(const Vec3& v) {
    return {v.x, v.z};
}

Vec2 Normalised(Vec2 v) {
    const float l = glm::length(v);
    return l > 1e-4f ? v / l : Vec2(0);
}

// A standing enemy: its capsule still on (a fallen one lies as a ragdoll with it off).
bool Standing(const GameObject& o) {
    const CapsuleCollider* c = o.GetComponent<CapsuleCollider>();
    return o.ActiveInHierarchy() && (!c || c->IsEnabled());
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Heading `i` of kHeadings round the compass, on the ground plane.
Vec2 Heading(int i) {
    const float a = static_cast<float>(i) * (360.0f / kHeadings) * kDegToRad;
    return {std::sin(a), std::cos(a)};
}

// A wall (the default layer) within `reach` of the hero's knees along `dir`; `hit` says how far.
bool WallAlong(const Vec3& hero, const Vec2& dir, float reach, RaycastHit& hit) {
    return Physics::Raycast(hero + Vec3(0, 0.3f, 0), Vec3(dir.x, 0, dir.y), hit, reach,
                            Physics::LayerBit(layers::kDefault), false);
}
}  // namespace

const MatchBot::Style& MatchBot::StyleOf(BotSkill skill) {
    // fireRange stays above keepAway: a crowd held at keepAway is still within reach of the fire.
    //                              reaction aimError keepAway fireRange pickups reloads
    static const Style kCareless{1.4f, 45.0f, 0.0f, 4.0f, false, false};
    static const Style kFair{0.5f, 15.0f, 3.0f, 6.5f, true, false};
    static const Style kGood{0.12f, 3.0f, 7.0f, 8.0f, true, true};
    switch (skill) {
        case BotSkill::Careless:
            return kCareless;
        case BotSkill::Fair:
            return kFair;
        case BotSkill::Good:
            break;
    }
    return kGood;
}

bool MatchBot::ParseSkill(std::string_view name, BotSkill& out) {
    if (name == "careless") {
        out = BotSkill::Careless;
    } else if (name == "fair") {
        out = BotSkill::Fair;
    } else if (name == "good") {
        out = BotSkill::Good;
    } else {
        return false;
    }
    return true;
}

float MatchBot::Clearance(float health, bool underWay) {
    const float hale = Clamp01((health - kHurt) / (100.0f - kHurt));
    return Lerp(kClearanceHurt, kClearanceHale, hale) - (underWay ? kUnderWayEase : 0.0f);
}

bool MatchBot::IsWorthFetching(const Trip& trip, const std::vector<Threat>& threats,
                               const std::vector<Vec2>& entries) {
    if (!(trip.pathLength >= 0.0f) || !std::isfinite(trip.pathLength)) return false;
    for (const Vec2& e : entries) {
        const float d = glm::length(trip.to - e);
        if (d < kEntryKeepOut && d < glm::length(trip.from - e)) return false;
    }
    const float travel = trip.pathLength / std::max(trip.speed, kTripSpeed);
    const float arrive = std::max(travel, trip.readyIn);
    if (trip.lifeLeft < arrive + (trip.underWay ? 0.0f : kSpareLife)) return false;
    const float clearance = Clearance(trip.health, trip.underWay);
    const float atDrop = arrive + kLinger;
    if (trip.shieldLeft >= atDrop + kShieldSpare) return true;
    const Vec2 way = trip.to - trip.from;
    const bool detour = trip.pathLength > glm::length(way) + kDetourSlack;
    for (const Threat& t : threats) {
        const float v = std::max(t.speed, kMinThreatSpeed);
        if (detour) {
            // Where a bent path runs is not known, but every point of it lies within pathLength of
            // both ends together, so the threat is at least this far from all of it.
            const float nearest =
                (glm::length(t.pos - trip.from) + glm::length(t.pos - trip.to) - trip.pathLength) * 0.5f;
            if (nearest - v * atDrop < clearance) return false;
            continue;
        }
        // A straight way: the hero walks it and stands on the drop while the threat walks at the
        // hero wherever it is at each moment, as enemies do.
        Vec2 at = t.pos;
        for (float when = 0.0f;; when += kPursuitStep) {
            const float s = travel > 0.0f ? std::min(1.0f, when / travel) : 1.0f;
            const Vec2 hero = trip.from + way * s;
            const Vec2 gap = hero - at;
            const float d = glm::length(gap);
            if (d < clearance) return false;
            if (when >= atDrop) break;
            at += gap * (std::min(v * kPursuitStep, d) / d);
        }
    }
    return true;
}

float MatchBot::SweepDepth(const Mover& m, const Vec2& p) {
    const float speed = glm::length(m.velocity);
    if (!(speed >= kMinMoverSpeed)) return 0.0f;
    const Vec2 rel = p - m.centre;
    const Vec2 q{glm::dot(rel, m.axisX), glm::dot(rel, m.axisZ)};
    const Vec2 w{glm::dot(m.velocity, m.axisX), glm::dot(m.velocity, m.axisZ)};
    const Vec2 h = m.half + Vec2(kSweepMargin);
    // The moments of the look ahead at which p lies within the grown box along both of its axes.
    float from = 0.0f, to = kSweepAhead;
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(w[i]) < 1e-5f) {
            if (std::fabs(q[i]) > h[i]) return 0.0f;
            continue;
        }
        float a = (q[i] - h[i]) / w[i], b = (q[i] + h[i]) / w[i];
        if (a > b) std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
    }
    if (from > to) return 0.0f;
    // How far across the direction of travel p lies from the sweep's side.
    const Vec2 side = Vec2(-m.velocity.y, m.velocity.x) / speed;
    const float reach = std::fabs(glm::dot(side, m.axisX)) * h.x + std::fabs(glm::dot(side, m.axisZ)) * h.y;
    return std::max(reach - std::fabs(glm::dot(side, rel)), 1e-3f);
}

MatchBot::MatchBot(World& world, BotSkill skill, uint64_t seed)
    : world_(world), style_(StyleOf(skill)), rng_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    found_.reserve(128);
    for (auto* v : {&threats_, &lastThreats_}) v->reserve(128);
    for (auto* v : {&threatWho_, &lastThreatWho_}) v->reserve(128);
    for (auto* v : {&drops_, &lastDrops_}) v->reserve(64);
    sightings_.reserve(kMaxSightings);
    entries_.reserve(kMaxEntries);
    for (auto* v : {&watched_, &lastWatched_}) v->reserve(32);
    movers_.reserve(32);
    meteors_.reserve(16);
}

float MatchBot::Uniform01() {
    // xorshift64*: the bot's own stream, apart from the game's draws.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

void MatchBot::BeginFrame() {
    if (!input_) input_ = world_.GetSystem<InputSystem>();
    if (!input_) return;
    GameObject* hero = world_.FindWithTag(tags::kPlayer);
    if (!hero) {
        // Not in a map (or the hero is gone): let go of everything.
        if (firing_ || move_ != Vec2(0)) {
            input_->PushGamepadAxis(GamepadAxis::RightTrigger, 0.0f);
            input_->PushGamepadAxis(GamepadAxis::LeftX, 0.0f);
            input_->PushGamepadAxis(GamepadAxis::LeftY, 0.0f);
            firing_ = false;
            move_ = Vec2(0);
        }
        fetching_ = nullptr;
        return;
    }
    const Vec3 heroPos = hero->transform().Position();
    Watch(*hero);
    WatchHazards();
    Look(heroPos);
    Steer(heroPos);
    Aim(heroPos);
    if (reloadTouch_ > 0) TapReload();
}

void MatchBot::Watch(const GameObject& hero) {
    const Vec2 h = Flat(hero.transform().Position());
    const float dt = Time::DeltaTime();
    // The hero: its pace while the stick is pushed (twice as fast with the speed power-up), and
    // since when its shield shows.
    if (dt > 0.0f && move_ != Vec2(0))
        heroPace_ += (glm::length(h - lastHero_) / dt - heroPace_) * kSpeedSmoothing;
    lastHero_ = h;
    const Transform* shield = hero.transform().Find(names::kShield);
    if (!shield || !shield->gameObject().ActiveInHierarchy()) {
        shieldSince_ = -1.0;
    } else if (shieldSince_ < 0.0) {
        shieldSince_ = Time::Now();
    }
    // Enemies: where each stands and, from where it stood last frame, how fast it moves.
    std::swap(threats_, lastThreats_);
    std::swap(threatWho_, lastThreatWho_);
    threats_.clear();
    threatWho_.clear();
    for (const char* tag : {tags::kZombie, tags::kDog, tags::kDrone}) {
        world_.FindAllWithTag(tag, found_);
        for (const GameObject* o : found_) {
            if (!Standing(*o)) continue;
            const Vec2 p = Flat(o->transform().Position());
            float speed = kFirstThreatSpeed;
            for (size_t i = 0; i < lastThreatWho_.size(); ++i) {
                if (lastThreatWho_[i] != o) continue;
                speed = lastThreats_[i].speed;
                if (dt > 0.0f) speed += (glm::length(p - lastThreats_[i].pos) / dt - speed) * kSpeedSmoothing;
                break;
            }
            threats_.push_back({p, speed});
            threatWho_.push_back(o);
            NoteSighting(o, p);
        }
    }
    // Drops: the kind shows by its model (a coin or chest, an orb, a gun crate); its age from when it
    // was first seen lying there; a swelling or shrinking one is being taken or running out.
    std::swap(drops_, lastDrops_);
    drops_.clear();
    const double now = Time::Now();
    world_.FindAllWithTag(tags::kCoin, found_);
    for (const GameObject* o : found_) {
        if (!o->ActiveInHierarchy()) continue;
        const Vec3 p = o->transform().Position();
        const DropKind kind = StartsWith(o->name, "Coin")         ? DropKind::Coin
                              : StartsWith(o->name, "SpecialGun") ? DropKind::Special
                                                                  : DropKind::PowerUp;
        double seenAt = now;
        bool draws = false;  // as last judged
        for (const Drop& d : lastDrops_) {
            if (d.who != o || glm::length(Flat(d.pos - p)) >= kNewDropJump) continue;
            seenAt = d.seenAt;
            draws = d.draws;
        }
        const Vec3 s = o->transform().LocalScale();
        const bool vanishing = std::fabs(s.x - 1.0f) > 0.01f;
        drops_.push_back({o, p, kind, seenAt, vanishing, draws && !vanishing});
    }
}

void MatchBot::WatchHazards() {
    // Vehicles: the box each shows and, from where it was last frame, its velocity. A car seen for
    // the first time, or seen far from where it was (sent back to the start of its line), is
    // watched for a frame before it counts as moving.
    const float dt = Time::DeltaTime();
    std::swap(watched_, lastWatched_);
    watched_.clear();
    movers_.clear();
    meteors_.clear();
    world_.FindAllWithTag(tags::kCar, found_);
    for (const GameObject* o : found_) {
        if (!o->ActiveInHierarchy()) continue;
        const BoxCollider* c = o->GetComponent<BoxCollider>();
        if (!c || !c->IsEnabled()) continue;
        const Transform& t = o->transform();
        const Vec3 scale = t.LossyScale();
        Mover box{Flat(t.TransformPoint(c->Center())), Normalised(Flat(t.TransformDirection(kRight))),
                  Normalised(Flat(t.TransformDirection(kForward))),
                  Vec2(std::fabs(c->Size().x * scale.x), std::fabs(c->Size().z * scale.z)) * 0.5f, Vec2(0)};
        bool hasVelocity = false;
        for (const Watched& w : lastWatched_) {
            if (w.who != o) continue;
            if (dt <= 0.0f) {
                box.velocity = w.box.velocity;
                hasVelocity = w.hasVelocity;
            } else if (const Vec2 raw = (box.centre - w.box.centre) / dt; glm::length(raw) <= kMoverJump) {
                box.velocity =
                    w.hasVelocity ? w.box.velocity + (raw - w.box.velocity) * kMoverSmoothing : raw;
                hasVelocity = true;
            }
            break;
        }
        watched_.push_back({o, box, hasVelocity});
        if (hasVelocity && glm::length(box.velocity) >= kMinMoverSpeed) movers_.push_back(box);
    }
    // Meteors: the marker of a falling rock shows where it will land.
    world_.FindAllWithTag(tags::kMeteor, found_);
    for (const GameObject* o : found_) {
        if (!o->ActiveInHierarchy()) continue;
        const Transform* marker = o->transform().Parent();
        const SpriteRenderer* s = marker ? marker->gameObject().GetComponent<SpriteRenderer>() : nullptr;
        if (s && s->color.a >= kMarkerSeen) meteors_.push_back(Flat(marker->Position()));
    }
}

float MatchBot::HazardAt(const Vec2& p) const {
    float cost = 0.0f;
    for (const Mover& m : movers_)
        if (const float d = SweepDepth(m, p); d > 0.0f) cost += kHazardCost + kHazardDepthCost * d;
    for (const Vec2& c : meteors_)
        if (const float d = kMeteorKeepOut - glm::length(p - c); d > 0.0f)
            cost += kHazardCost + kHazardDepthCost * d;
    return cost;
}

float MatchBot::HazardOnStep(const Vec2& from, const Vec2& dir, float reach) const {
    float worst = 0.0f;
    for (float s = kHazardProbe; s < reach + 1e-3f; s += kHazardProbe)
        worst = std::max(worst, HazardAt(from + dir * s));
    return worst;
}

bool MatchBot::IsWayClear(const Vec2& from, const Vec2& to) const {
    const float length = glm::length(to - from);
    if (HazardAt(to) > 0.0f) return false;
    return length < 1e-4f || HazardOnStep(from, (to - from) / length, length) == 0.0f;
}

Vec2 MatchBot::AvoidHazards(const Vec3& hero, Vec2 m, bool pressed) const {
    if (!HazardsInView()) return m;
    const Vec2 h = Flat(hero);
    if (HazardAt(h) == 0.0f) {
        if (m == Vec2(0) || HazardOnStep(h, m, kLookAhead) == 0.0f) return m;
        // A vehicle is about to cross the way: wait at the side for it to pass.
        if (!pressed) return Vec2(0);
    }
    // Standing in harm's way (or pressed with no clear step): the heading that gets furthest out of
    // it and not into a wall; among equally clear ones the threats decide, then the way it went.
    Vec2 bestDir = m;
    float best = 1e9f;
    for (int i = 0; i < kHeadings; ++i) {
        const Vec2 dir = Heading(i);
        RaycastHit hit;
        const bool wall = WallAlong(hero, dir, kLookAhead, hit);
        const Vec2 ahead = h + dir * kLookAhead;
        const float score = HazardAt(ahead) + 0.5f * HazardAt(h + dir * kLookFar) + (wall ? 100.0f : 0.0f) +
                            Danger(ahead) - 0.1f * glm::dot(dir, m);
        if (score < best) {
            best = score;
            bestDir = dir;
        }
    }
    return bestDir;
}

void MatchBot::NoteSighting(const GameObject* who, const Vec2& pos) {
    // An enemy never seen before, or seen again far from where it was last (a pooled one sent in
    // anew), shows a place enemies come in at.
    Sighting* known = nullptr;
    for (Sighting& s : sightings_)
        if (s.who == who) known = &s;
    const bool entering = !known || glm::length(known->pos - pos) > kEntryJump;
    if (known) {
        known->pos = pos;
    } else if (sightings_.size() < kMaxSightings) {
        sightings_.push_back({who, pos});
    }
    if (!entering || entries_.size() >= kMaxEntries) return;
    for (const Vec2& e : entries_)
        if (glm::length(e - pos) < kEntryMerge) return;
    entries_.push_back(pos);
}

void MatchBot::Look(const Vec3& hero) {
    sinceLook_ += Time::UnscaledDeltaTime();
    if (sinceLook_ < style_.reaction) return;
    sinceLook_ = 0.0f;
    // The nearest standing threat; a fresh aim error at each look.
    hasTarget_ = false;
    float best = 1e9f;
    for (const Threat& s : threats_) {
        const float d = glm::length(s.pos - Flat(hero));
        if (d < best) {
            best = d;
            target_ = s.pos;
            hasTarget_ = true;
        }
    }
    errorDeg_ = (Uniform01() * 2.0f - 1.0f) * style_.aimError;
    ReadHealth();
    if (style_.takesPickups) ChooseDrop(hero);
    if (style_.reloads && best > kSafeForReload && reloadTouch_ == 0) {
        // Reads the HUD's counter like a player: fewer than half left, and no one near.
        if (GameObject* c = world_.FindWithTag(tags::kBulletCountText)) {
            const Text* t = c->GetComponent<Text>();
            GameObject* r = world_.FindWithTag(tags::kReload);
            int left = 0;
            if (t && r && !t->text.empty()) {
                std::from_chars(t->text.data(), t->text.data() + t->text.size(), left);
                if (left > 0 && left <= 3) reloadTouch_ = 2;
            }
        }
    }
}

void MatchBot::ReadHealth() {
    // The HUD's health counter ("90/100"); an unreadable one leaves the last reading.
    const GameObject* o = world_.FindWithTag(tags::kHealthText);
    const Text* t = o ? o->GetComponent<Text>() : nullptr;
    int hp = 0;
    if (t && !t->text.empty() &&
        std::from_chars(t->text.data(), t->text.data() + t->text.size(), hp).ec == std::errc())
        health_ = static_cast<float>(std::clamp(hp, 0, 100));
}

bool MatchBot::TripFor(const Drop& d, const Vec3& hero, bool underWay, Trip& out) const {
    if (d.vanishing) return false;
    const Vec2 from = Flat(hero), to = Flat(d.pos);
    if (glm::length(to - from) > kFetchReach) return false;
    float length = 0.0f;
    if (!NavMesh::FindPath(hero, {d.pos.x, hero.y, d.pos.z}, kPathSnap, length)) return false;
    const float age = static_cast<float>(Time::Now() - d.seenAt);
    const float life = d.kind == DropKind::Coin ? kCoinLife : kPowerUpLife;
    out = {from,
           to,
           length,
           life - age,
           std::max(0.0f, kUntouchable - age),
           underWay,
           heroPace_ * kWalkShare,
           ShieldLeft(),
           health_};
    return true;
}

float MatchBot::ShieldLeft() const {
    if (shieldSince_ < 0.0) return 0.0f;
    return std::max(0.0f, kShieldTime - static_cast<float>(Time::Now() - shieldSince_));
}

float MatchBot::ValueOf(const Drop& d) {
    return d.kind == DropKind::PowerUp ? 3.0f : 1.0f;
}

const MatchBot::Drop* MatchBot::Fetched() const {
    if (!fetching_) return nullptr;
    for (const Drop& d : drops_)
        if (d.who == fetching_) return &d;
    return nullptr;
}

void MatchBot::ChooseDrop(const Vec3& hero) {
    // Of the drops worth their trip, the most valuable for the time it takes: power-ups before
    // coins; the one under way is kept unless another is clearly better. The special guns are
    // left lying: the good bot plays its own gun. Drops it could reach, though not safely enough
    // to set out for, draw its retreat.
    const GameObject* chosen = nullptr;
    float best = 0.0f;
    Trip trip{};
    for (Drop& d : drops_) {
        d.draws = false;
        if (d.kind == DropKind::Special) continue;
        if (HazardsInView() && !IsWayClear(Flat(hero), Flat(d.pos))) continue;
        const bool underWay = d.who == fetching_;
        if (!TripFor(d, hero, true, trip)) continue;
        d.draws = IsWorthFetching(trip, threats_, entries_);
        trip.underWay = underWay;
        if (!d.draws || !IsWorthFetching(trip, threats_, entries_)) continue;
        const float score =
            ValueOf(d) / (trip.pathLength / kTripSpeed + 1.0f) * (underWay ? kKeepFetching : 1.0f);
        if (score > best) {
            best = score;
            chosen = d.who;
        }
    }
    fetching_ = chosen;
    if (const Drop* d = Fetched()) fetchHeading_ = HeadingAlongPath(hero, d->pos);
}

Vec2 MatchBot::HeadingAlongPath(const Vec3& hero, const Vec3& to) const {
    const Vec2 straight = Flat(to - hero);
    float length = 0.0f;
    const Vec3 target{to.x, hero.y, to.z};
    if (!NavMesh::FindPath(hero, target, kPathSnap, length) || length <= glm::length(straight) + kDetourSlack)
        return Normalised(straight);
    // A path that bends round a building or a car: the heading whose next step shortens it most.
    Vec2 bestDir = Normalised(straight);
    float best = 1e9f;
    for (int i = 0; i < kHeadings; ++i) {
        const Vec2 dir = Heading(i);
        RaycastHit hit;
        if (WallAlong(hero, dir, kLookAhead, hit)) continue;
        const Vec3 step = hero + Vec3(dir.x, 0, dir.y) * kLookAhead;
        float rest = 0.0f;
        if (NavMesh::FindPath(step, target, kPathSnap, rest) && rest < best) {
            best = rest;
            bestDir = dir;
        }
    }
    return bestDir;
}

float MatchBot::DropPull(const Vec2& p) const {
    float pull = 0.0f;
    for (const Drop& d : drops_) {
        if (!d.draws) continue;
        const float dist = glm::length(Flat(d.pos) - p);
        if (dist < kPullReach) pull += ValueOf(d) * kDropPull / (1.0f + dist);
    }
    return pull;
}

float MatchBot::Danger(const Vec2& p) const {
    float danger = 0.0f;
    for (const Threat& s : threats_) {
        const float d = glm::length(p - s.pos);
        if (d < style_.keepAway * 2.0f) danger += 1.0f / std::max(d, 0.3f);
    }
    return danger;
}

void MatchBot::Steer(const Vec3& hero) {
    const Vec2 h = Flat(hero);
    bool pressed = false;
    for (const Threat& s : threats_)
        if (glm::length(s.pos - h) < style_.keepAway) pressed = true;
    Vec2 m{0, 0};
    if (const Drop* d = Fetched()) {
        // On the way to a drop judged safe: straight at it, or along its path when that bends;
        // standing still on it until it can be taken.
        const Vec2 to = Flat(d->pos) - h;
        const bool bent = glm::dot(Normalised(to), fetchHeading_) < 0.999f;
        if (glm::length(to) > kOnDrop) m = bent ? fetchHeading_ : Normalised(to);
    } else if (pressed) {
        // Of sixteen headings, the one whose step ahead is least threatened and not into a wall, a
        // little toward the open middle of the block.
        float best = 1e9f;
        for (int i = 0; i < kHeadings; ++i) {
            const Vec2 dir = Heading(i);
            RaycastHit hit;
            const bool wall = WallAlong(hero, dir, kLookFar, hit);
            // A wall right ahead is a dead end; one further off is a corner to be driven into.
            const float blocked = !wall                       ? 0.0f
                                  : hit.distance < kLookAhead ? 100.0f
                                                              : (kLookFar - hit.distance) * 0.6f;
            const Vec2 ahead = h + dir * kLookAhead;
            float score = Danger(ahead) + 0.5f * Danger(h + dir * kLookFar) + blocked +
                          glm::length(ahead) * kCentrePull - DropPull(ahead);
            if (HazardsInView())
                score += HazardOnStep(h, dir, kLookAhead) + 0.5f * HazardAt(h + dir * kLookFar);
            if (score < best) {
                best = score;
                m = dir;
            }
        }
    } else if (style_.takesPickups && glm::length(h) > 2.0f) {
        m = Normalised(-h);  // back to the square
    }
    m = AvoidHazards(hero, m, pressed && !Fetched());
    if (m != move_) {
        input_->PushGamepadAxis(GamepadAxis::LeftX, m.x);
        input_->PushGamepadAxis(GamepadAxis::LeftY, m.y);
        move_ = m;
    }
}

void MatchBot::Aim(const Vec3& hero) {
    bool fire = false;
    Vec2 a = aim_;
    if (hasTarget_) {
        const Vec2 to = target_ - Flat(hero);
        const float d = glm::length(to);
        if (d > 1e-3f) {
            const float ang = std::atan2(to.x, to.y) + errorDeg_ * kDegToRad;
            a = {std::sin(ang), std::cos(ang)};
            fire = d < style_.fireRange;
        }
    }
    if (a != aim_) {
        input_->PushGamepadAxis(GamepadAxis::RightX, a.x);
        input_->PushGamepadAxis(GamepadAxis::RightY, a.y);
        aim_ = a;
    }
    if (fire != firing_) {
        input_->PushGamepadAxis(GamepadAxis::RightTrigger, fire ? 1.0f : 0.0f);
        firing_ = fire;
    }
}

void MatchBot::TapReload() {
    GameObject* r = world_.FindWithTag(tags::kReload);
    const RectTransform* rt = r ? r->GetComponent<RectTransform>() : nullptr;
    if (!rt) {
        reloadTouch_ = 0;
        return;
    }
    const UiRect s = rt->ScreenRect();
    const Vec2 centre{(s.min.x + s.max.x) * 0.5f, (s.min.y + s.max.y) * 0.5f};
    constexpr int64_t kFinger = 77;
    input_->PushTouch(reloadTouch_ == 2 ? InputEventType::TouchDown : InputEventType::TouchUp, kFinger,
                      centre);
    --reloadTouch_;
}

}  // namespace dw
