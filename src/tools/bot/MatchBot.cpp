// The bot's look, steer, aim and fire loop, on its own seeded random stream so a seed replays a match.
#include "tools/bot/MatchBot.h"

#include <charconv>
#include <cmath>

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace dw {

namespace {
constexpr int kHeadings = 16;
constexpr float kLookAhead = 1.2f;      // world units a heading is judged by: the next step
constexpr float kLookFar = 3.0f;        // and where it leads
constexpr float kCentrePull = 0.12f;    // per unit from the centre of the block
constexpr float kSafeRadius = 7.0f;     // pickups nearer the centre than this are fetched
constexpr float kPickupFetch = 9.0f;    // walks to pickups this near
constexpr float kSafeForReload = 6.0f;  // nothing nearer: time to reload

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

MatchBot::MatchBot(World& world, BotSkill skill, uint64_t seed)
    : world_(world), style_(StyleOf(skill)), rng_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    found_.reserve(128);
    threats_.reserve(128);
    pickups_.reserve(64);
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
        return;
    }
    const Vec3 heroPos = hero->transform().Position();
    Look(heroPos);
    Steer(heroPos);
    Aim(heroPos);
    if (reloadTouch_ > 0) TapReload();
}

void MatchBot::Look(const Vec3& hero) {
    threats_.clear();
    pickups_.clear();
    for (const char* tag : {tags::kZombie, tags::kDog, tags::kDrone}) {
        world_.FindAllWithTag(tag, found_);
        for (const GameObject* o : found_)
            if (Standing(*o)) threats_.push_back({o->transform().Position(), true});
    }
    world_.FindAllWithTag(tags::kCoin, found_);
    for (const GameObject* o : found_)
        if (o->ActiveInHierarchy()) pickups_.push_back({o->transform().Position(), false});

    sinceLook_ += Time::UnscaledDeltaTime();
    if (sinceLook_ < style_.reaction) return;
    sinceLook_ = 0.0f;
    // The nearest standing threat; a fresh aim error at each look.
    hasTarget_ = false;
    float best = 1e9f;
    for (const Seen& s : threats_) {
        const float d = glm::length(Flat(s.pos - hero));
        if (d < best) {
            best = d;
            target_ = s.pos;
            hasTarget_ = true;
        }
    }
    errorDeg_ = (Uniform01() * 2.0f - 1.0f) * style_.aimError;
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

float MatchBot::Danger(const Vec2& p) const {
    float danger = 0.0f;
    for (const Seen& s : threats_) {
        const float d = glm::length(p - Flat(s.pos));
        if (d < style_.keepAway * 2.0f) danger += 1.0f / std::max(d, 0.3f);
    }
    return danger;
}

void MatchBot::Steer(const Vec3& hero) {
    const Vec2 h = Flat(hero);
    bool pressed = false;
    for (const Seen& s : threats_)
        if (glm::length(Flat(s.pos) - h) < style_.keepAway) pressed = true;
    Vec2 m{0, 0};
    if (pressed) {
        // Of sixteen headings, the one whose step ahead is least threatened and not into a wall, a
        // little toward the open middle of the block.
        float best = 1e9f;
        for (int i = 0; i < kHeadings; ++i) {
            const float a = static_cast<float>(i) * (360.0f / kHeadings) * kDegToRad;
            const Vec2 dir{std::sin(a), std::cos(a)};
            RaycastHit hit;
            const bool wall = Physics::Raycast(hero + Vec3(0, 0.3f, 0), Vec3(dir.x, 0, dir.y), hit, kLookFar,
                                               Physics::LayerBit(layers::kDefault), false);
            // A wall right ahead is a dead end; one further off is a corner to be driven into.
            const float blocked = !wall                       ? 0.0f
                                  : hit.distance < kLookAhead ? 100.0f
                                                              : (kLookFar - hit.distance) * 0.6f;
            const Vec2 ahead = h + dir * kLookAhead;
            const float score = Danger(ahead) + 0.5f * Danger(h + dir * kLookFar) + blocked +
                                glm::length(ahead) * kCentrePull;
            if (score < best) {
                best = score;
                m = dir;
            }
        }
    } else if (style_.takesPickups) {
        float best = kPickupFetch;
        for (const Seen& p : pickups_) {
            const Vec2 d = Flat(p.pos) - h;
            // Only pickups in the middle of the block: the walls are where the enemies come in.
            if (glm::length(d) < best && glm::length(d) > 0.05f && glm::length(Flat(p.pos)) < kSafeRadius) {
                best = glm::length(d);
                m = Normalised(d);
            }
        }
        if (m == Vec2(0) && glm::length(h) > 2.0f) m = Normalised(-h);  // back to the square
    }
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
        const Vec2 to = Flat(target_ - hero);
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
