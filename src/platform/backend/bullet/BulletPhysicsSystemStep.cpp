// The fixed step of the Bullet physics system: poses in, one simulation step, poses out, then the step's
// contacts diffed against the open pairs and delivered as events.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/bullet/BulletPhysicsShared.h"
#include "platform/backend/bullet/BulletPhysicsSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"

namespace dw {

using namespace bullet;

// ---- the step ----------------------------------------------------------------------------

void BulletPhysicsSystem::PhysicsStep(float dt) {
    if (dt <= 0.0f) return;
    Flush();
    SyncBeforeStep(dt);
    stepping_ = true;
    world_->stepSimulation(dt, 0, dt);  // exactly one step of dt
    stepping_ = false;
    WriteBackAfterStep();
    CollectPairs();
    DeliverEvents();
}

void BulletPhysicsSystem::SyncBeforeStep(float) {
    for (Body* b : bodies_) {
        btRigidBody& rb = *b->rb;
        const Transform& t = b->comp->transform();
        RefreshLayer(rb, b->info, b->comp->gameObject().layer);
        Vec3 tp;
        Quat tq;
        WorldPose(t, tp, tq);
        if (b->kinematic) {
            if (b->hasMovePos || b->hasMoveRot) {
                // A move: Bullet derives the body's velocity from the previous pose.
                const Vec3 p = b->hasMovePos ? b->movePos : tp;
                const Quat q = b->hasMoveRot ? b->moveRot : tq;
                rb.setWorldTransform(ToBt(p + q * b->com, q));
            } else {
                // The transform is the truth: a teleport, no velocity.
                const btTransform bt = ToBt(tp + tq * b->com, tq);
                rb.setWorldTransform(bt);
                rb.setInterpolationWorldTransform(bt);
            }
            continue;
        }
        // Dynamic: a transform moved by code (or a move request) teleports the body.
        Vec3 p = tp;
        Quat q = tq;
        bool teleport = !b->hasWritten || glm::length(p - b->writtenPos) > 1e-4f ||
                        std::fabs(glm::dot(q, b->writtenRot)) < 0.999999f;
        if (b->hasMovePos) p = b->movePos, teleport = true;
        if (b->hasMoveRot) q = b->moveRot, teleport = true;
        b->hasMovePos = b->hasMoveRot = false;
        if (teleport) {
            const btTransform bt = ToBt(p + q * b->com, q);
            rb.setWorldTransform(bt);
            rb.setInterpolationWorldTransform(bt);
            if (b->hasWritten) rb.activate(true);
            b->writtenPos = p;
            b->writtenRot = q;
            b->hasWritten = true;
        }
    }
    for (Shape* s : colliders_) {
        if (!s->object || !s->object->getBroadphaseHandle()) continue;  // a body's, or kept aside
        RefreshLayer(*s->object, s->info, s->comp->gameObject().layer);
        const Transform& t = s->comp->transform();
        // Triggers follow their objects every step; static colliders when their own transform moved.
        if (s->info.body || t.Version() != s->version) {
            Vec3 p;
            Quat q;
            PoseOfCollider(*s->comp, p, q);
            s->object->setWorldTransform(ToBt(p, q));
            s->version = t.Version();
            if (!s->info.body) world_->updateSingleAabb(s->object.get());
        }
    }
}

void BulletPhysicsSystem::WriteBackAfterStep() {
    for (Body* b : writeOrder_) {
        Transform& t = b->comp->transform();
        if (b->kinematic) {
            if (b->hasMovePos || b->hasMoveRot) {
                if (b->hasMovePos && b->hasMoveRot)
                    t.SetPositionAndRotation(b->movePos, b->moveRot);
                else if (b->hasMovePos)
                    t.SetPosition(b->movePos);
                else
                    t.SetRotation(b->moveRot);
                b->hasMovePos = b->hasMoveRot = false;
            }
            continue;
        }
        if (!b->rb->isActive() && b->hasWritten) continue;
        const btTransform& wt = b->rb->getWorldTransform();
        const Quat q = glm::normalize(FromBt(wt.getRotation()));
        const Vec3 p = FromBt(wt.getOrigin()) - q * b->com;
        t.SetPositionAndRotation(p, q);
        b->writtenPos = p;
        b->writtenRot = q;
        b->hasWritten = true;
    }
}

// ---- contacts and events -----------------------------------------------------------------

void BulletPhysicsSystem::CollectPairs() {
    // Contact points are gathered small and sorted by pair through 16-byte keys; whole pairs (four
    // points each) are only built once per pair.
    points_.clear();
    pointOrder_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kContactSlop) continue;
            Shape* s0 = ShapeAt(o0, pt.m_index0);
            Shape* s1 = ShapeAt(o1, pt.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            const bool swap = s0->comp->Serial() > s1->comp->Serial();
            PointRec p;
            p.a = swap ? s1 : s0;
            p.b = swap ? s0 : s1;
            p.trigger = s0->comp->IsTrigger() || s1->comp->IsTrigger();
            // Bullet's normal points from body1 toward body0; ours from b toward a.
            const Vec3 n01 = FromBt(pt.m_normalWorldOnB);
            p.point.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            p.point.normal = swap ? -n01 : n01;
            p.point.separation = pt.getDistance();
            const uint64_t key = (static_cast<uint64_t>(p.a->comp->Serial()) << 32) | p.b->comp->Serial();
            pointOrder_.emplace_back(key, static_cast<uint32_t>(points_.size()));
            points_.push_back(p);
        }
    }
    // By pair, then in the order found: the same points, in the same order, every run.
    std::sort(pointOrder_.begin(), pointOrder_.end());
    // One pair per key with up to four of its points.
    current_.clear();
    for (const auto& [key, at] : pointOrder_) {
        const PointRec& p = points_[at];
        if (!current_.empty() && current_.back().key == key) {
            Pair& into = current_.back();
            if (into.pointCount < 4) into.points[into.pointCount++] = p.point;
            continue;
        }
        Pair& pair = current_.emplace_back();
        pair.key = key;
        pair.a = p.a;
        pair.b = p.b;
        pair.trigger = p.trigger;
        pair.pointCount = 1;
        pair.points[0] = p.point;
    }

    // Diff against the open pairs.
    events_.clear();
    merged_.clear();
    size_t i = 0, j = 0;
    auto ended = [&](const Pair& old) {
        if (!old.alive) return;
        Event e(old.trigger ? EventType::Exit : EventType::End, 0, old.a->comp, old.b->comp);
        if (old.told) events_.push_back(e);
    };
    auto begun = [&](const Pair& now) {
        merged_.push_back(now);
        Event e(now.trigger ? EventType::Enter : EventType::Begin, merged_.size() - 1, now.a->comp,
                now.b->comp);
        e.pointCount = now.pointCount;
        std::copy(now.points, now.points + now.pointCount, e.points);
        events_.push_back(e);
    };
    while (i < pairs_.size() || j < current_.size()) {
        if (j >= current_.size() || (i < pairs_.size() && pairs_[i].key < current_[j].key)) {
            ended(pairs_[i++]);
        } else if (i >= pairs_.size() || current_[j].key < pairs_[i].key) {
            begun(current_[j++]);
        } else {
            const Pair& old = pairs_[i++];
            const Pair& now = current_[j++];
            if (!old.alive || old.trigger != now.trigger) {
                ended(old);
                begun(now);
                continue;
            }
            Pair kept = now;
            kept.told = old.told;
            merged_.push_back(kept);
            if (kept.trigger)
                events_.emplace_back(EventType::Stay, merged_.size() - 1, now.a->comp, now.b->comp);
        }
    }
    pairs_.swap(merged_);
}

// The step's events were gathered by CollectPairs; hooks run now and may switch colliders off, which
// ends their pairs at once (EndPairsOf) without touching the gathered list.
void BulletPhysicsSystem::DeliverEvents() {
    if (quiet_) return;
    for (size_t k = 0; k < events_.size(); ++k) {
        const Event& e = events_[k];
        if (e.type == EventType::Begin || e.type == EventType::Enter) {
            DeliverOpening(e);
            continue;
        }
        if (e.type == EventType::Stay && (e.pair >= pairs_.size() || !pairs_[e.pair].alive)) continue;
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? e.a : e.b).Get();
            Collider* other = (side == 0 ? e.b : e.a).Get();
            if (!self || !other) continue;
            if (e.type == EventType::Stay && (!InWorld(self) || !pairs_[e.pair].alive)) continue;
            Deliver(e.type, *self, *other, e.points, e.pointCount, side == 1);
        }
    }
    events_.clear();
}

// Both sides of a pair that began this step hear its begin (enter), in creation order. A side that left
// the world before its turn is skipped. When the pair was ended before or during a side's turn (one side
// switched itself or the other off in its hook), that side hears the end right after its begin.
void BulletPhysicsSystem::DeliverOpening(const Event& e) {
    const EventType closing = e.type == EventType::Begin ? EventType::End : EventType::Exit;
    for (int side = 0; side < 2; ++side) {
        const uint8_t bit = static_cast<uint8_t>(1u << side);
        Collider* self = (side == 0 ? e.a : e.b).Get();
        Collider* other = (side == 0 ? e.b : e.a).Get();
        if (!self || !other || !InWorld(self) || e.pair >= pairs_.size()) continue;
        pairs_[e.pair].told |= bit;
        Deliver(e.type, *self, *other, e.points, e.pointCount, side == 1);
        const Pair& p = pairs_[e.pair];
        if (p.alive || (p.heardEnd & bit)) continue;
        self = (side == 0 ? e.a : e.b).Get();
        other = (side == 0 ? e.b : e.a).Get();
        if (self && other && InWorld(self)) {
            pairs_[e.pair].heardEnd |= bit;
            Deliver(closing, *self, *other, nullptr, 0, side == 1);
        }
    }
}

// Registered with this system, enabled and on an active object that is not being destroyed.
bool BulletPhysicsSystem::InWorld(const Collider* c) const {
    return c && ShapeOf(*c) && c->IsEnabled() && c->gameObject().ActiveInHierarchy() &&
           !c->gameObject().IsPendingDestroy();
}

void BulletPhysicsSystem::Deliver(EventType type, Collider& self, Collider& other, const ContactPoint* points,
                                  int count, bool flip) {
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    Shape* ss = ShapeOf(self);
    Rigidbody* selfBody = ss && ss->body ? ss->body->comp : nullptr;
    if (selfBody && &selfBody->gameObject() != targets[0]) targets[1] = &selfBody->gameObject();
    Shape* os = ShapeOf(other);
    Rigidbody* otherBody = os && os->body ? os->body->comp : nullptr;

    Contact contact;
    const bool solid = type == EventType::Begin || type == EventType::End;
    if (solid) {
        contact.thisCollider = &self;
        contact.collider = &other;
        contact.gameObject = &other.gameObject();
        contact.rigidbody = otherBody;
        const Vec3 vo = otherBody ? otherBody->Velocity() : Vec3(0);
        const Vec3 vs = selfBody ? selfBody->Velocity() : Vec3(0);
        contact.relativeVelocity = vo - vs;
        contact.pointCount = type == EventType::Begin ? std::min(count, Contact::kMaxPoints) : 0;
        for (int i = 0; i < contact.pointCount; ++i) {
            contact.points[i] = points[i];
            if (flip) contact.points[i].normal = -points[i].normal;
        }
    }
    const Ref<Collider> otherRef(&other);
    for (GameObject* target : targets) {
        if (!target) continue;
        const Ref<GameObject> targetRef(target);
        // Index loop: a hook may add components.
        for (size_t i = 0; targetRef && i < target->Components().size(); ++i) {
            auto* bh = ComponentCast<Behaviour>(target->Components()[i].get());
            if (!bh || !bh->IsActiveAndEnabled() || target->IsPendingDestroy() || !otherRef) continue;
            switch (type) {
                case EventType::Begin:
                    bh->OnContactBegin(contact);
                    break;
                case EventType::End:
                    bh->OnContactEnd(contact);
                    break;
                case EventType::Enter:
                    bh->OnTriggerEnter(other);
                    break;
                case EventType::Stay:
                    bh->OnTriggerStay(other);
                    break;
                case EventType::Exit:
                    bh->OnTriggerExit(other);
                    break;
            }
        }
    }
}

void BulletPhysicsSystem::EndPairsOf(Shape& s) {
    // The other sides hear the end now; collected first because hooks may change the pair list.
    // Hooks below may end more pairs (re-entering here): each call works on its own tail of the list.
    const size_t first = endings_.size();
    for (Pair& p : pairs_) {
        if (!p.alive || (p.a != &s && p.b != &s)) continue;
        p.alive = false;
        // Only a side that heard the begin hears the end; one still waiting for its turn in this
        // step's delivery hears both there.
        const uint8_t otherBit = p.a == &s ? 2 : 1;
        if (p.told & otherBit) {
            p.heardEnd |= otherBit;
            endings_.push_back({(p.a == &s ? p.b : p.a)->comp, p.trigger});
        }
    }
    const size_t last = endings_.size();
    if (!quiet_ && last > first) {
        Collider& self = *s.comp;
        const Ref<Collider> selfRef(&self);
        for (size_t i = first; i < last; ++i) {
            const Ending e = endings_[i];
            Collider* other = e.other.Get();
            if (!other || !selfRef) continue;
            Deliver(e.trigger ? EventType::Exit : EventType::End, *other, self, nullptr, 0, false);
        }
    }
    endings_.resize(first);
}

}  // namespace dw
