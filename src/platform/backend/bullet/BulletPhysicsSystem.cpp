// Bullet behind the engine's physics API: structure built lazily, one fixed step per call, events by diff.
#include "platform/backend/bullet/BulletPhysicsSystem.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/Contact.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace dw {

std::unique_ptr<PhysicsSystem> CreatePhysicsSystem() {
    return std::make_unique<BulletPhysicsSystem>();
}

namespace {

using ObjectInfo = BulletPhysicsSystem::ObjectInfo;

constexpr float kContactSlop = 0.005f;  // metres of separation still counted as touching
constexpr float kSkin = 0.01f;          // gap the character move keeps from walls
constexpr float kSleepAfter = 0.5f;     // seconds at rest before a body sleeps

btVector3 B(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 G(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion B(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat G(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
btTransform B(const Vec3& p, const Quat& q) {
    return btTransform(B(q), B(p));
}

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// World position, rotation and scale in one walk down the hierarchy (Transform's getters each
// walk up again, which is quadratic in depth for ragdoll bones).
void WorldPose(const Transform& t, Vec3& pos, Quat& rot, Vec3* scale = nullptr) {
    const Transform* chain[64];
    int n = 0;
    for (const Transform* c = &t; c && n < 64; c = c->Parent()) chain[n++] = c;
    Vec3 p(0), sc(1);
    Quat q(1, 0, 0, 0);
    for (int i = n - 1; i >= 0; --i) {
        const Transform* c = chain[i];
        p = p + q * (sc * c->LocalPosition());
        q = q * c->LocalRotation();
        sc = sc * c->LocalScale();
    }
    pos = p;
    rot = q;
    if (scale) *scale = sc;
}

const ObjectInfo* InfoOf(const btCollisionObject* o) {
    return static_cast<const ObjectInfo*>(o->getUserPointer());
}

float Volume(const Collider& c, const Vec3& s) {
    switch (c.Shape()) {
        case ColliderShape::Box: {
            const Vec3 e = static_cast<const BoxCollider&>(c).Size() * glm::abs(s);
            return e.x * e.y * e.z;
        }
        case ColliderShape::Sphere: {
            const float r = static_cast<const SphereCollider&>(c).Radius() *
                            std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            return 4.18879f * r * r * r;
        }
        case ColliderShape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            const int a = k.Direction();
            const float r = k.Radius() * MaxAbs(s[(a + 1) % 3], s[(a + 2) % 3]);
            const float h = std::max(k.Height() * std::fabs(s[a]) - 2 * r, 0.0f);
            return 3.14159f * r * r * h + 4.18879f * r * r * r;
        }
        case ColliderShape::Mesh:
            return 0.0f;
    }
    return 0.0f;
}

// The filter between broadphase pairs: layers, no static pairs, no pairs inside one body.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsSystem* system;
    explicit PairFilter(const PhysicsSystem* s) : system(s) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        const ObjectInfo* a = InfoOf(o0);
        const ObjectInfo* b = InfoOf(o1);
        if (!a || !b) return true;  // query objects
        if (!a->body && !b->body) return false;
        if (a->body && a->body == b->body) return false;
        if (a->body && b->body && a->body->skeleton != 0 && a->body->skeleton == b->body->skeleton)
            return false;
        if (!system->LayersCollide(a->layer, b->layer)) return false;
        // Without a dynamic side a pair only matters for its events: with nobody to hear them
        // (animated ragdoll bones against each other or the city) it is skipped entirely.
        const bool aDynamic = a->body && !a->body->kinematic, bDynamic = b->body && !b->body->kinematic;
        if (!aDynamic && !bDynamic) return HasListener(*a) || HasListener(*b);
        return true;
    }
    static bool ObjectListens(const GameObject& o) {
        for (const auto& c : o.Components()) {
            if (dynamic_cast<const Behaviour*>(c.get())) return true;
        }
        return false;
    }
    // Asked per overlap per step, so the answer is kept until the body's shape is rebuilt.
    static bool HasListener(const BulletPhysicsSystem::ObjectInfo& info) {
        if (info.listens < 0) info.listens = ComputeListener(info) ? 1 : 0;
        return info.listens != 0;
    }
    static bool ComputeListener(const BulletPhysicsSystem::ObjectInfo& info) {
        if (info.collider && ObjectListens(info.collider->comp->gameObject())) return true;
        if (!info.body) return false;
        if (ObjectListens(info.body->comp->gameObject())) return true;
        for (const BulletPhysicsSystem::Shape* s : info.body->solids) {
            if (ObjectListens(s->comp->gameObject())) return true;
        }
        return false;
    }
};

// Does a query consider this object? Layer mask and trigger flag.
bool QueryAccepts(const btCollisionObject* o, uint32_t mask, bool triggers) {
    const ObjectInfo* info = InfoOf(o);
    if (!info) return false;
    if (info->layer >= 0 && info->layer < 32 && !((mask >> info->layer) & 1u)) return false;
    if (!triggers && info->collider && info->collider->comp->IsTrigger()) return false;
    return true;
}

// The collider behind an object and a compound child index.
Collider* ColliderAt(const btCollisionObject* o, int child) {
    const ObjectInfo* info = InfoOf(o);
    if (!info) return nullptr;
    if (info->collider) return info->collider->comp;
    if (info->body) {
        const auto& solids = info->body->solids;
        if (solids.empty()) return nullptr;
        if (child < 0 || child >= static_cast<int>(solids.size())) child = 0;
        return solids[static_cast<size_t>(child)]->comp;
    }
    return nullptr;
}

BulletPhysicsSystem::Shape* ShapeAt(const btCollisionObject* o, int child) {
    const ObjectInfo* info = InfoOf(o);
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    if (info->body && !info->body->solids.empty()) {
        const auto& solids = info->body->solids;
        if (child < 0 || child >= static_cast<int>(solids.size())) child = 0;
        return solids[static_cast<size_t>(child)];
    }
    return nullptr;
}

struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject())
            rb->activate(true);
        return true;
    }
};

}  // namespace

struct BulletPhysicsSystem::JointRec {
    Joint* comp = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    Body* a = nullptr;
    Body* b = nullptr;
    bool framesTaken = false;
    btTransform frameA, frameB;  // in the body objects' frames (before the centre-of-mass shift)
};

// ---- set-up ------------------------------------------------------------------------------

BulletPhysicsSystem::BulletPhysicsSystem() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    filter_ = std::make_unique<PairFilter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(B(gravity_));
    world_->setForceUpdateAllAabbs(false);
    world_->getSolverInfo().m_numIterations =
        10;  // Bullet's default holds the ragdoll joint limits; 15 cost half again the solver time
    // A settled body sleeps after this long at rest (Bullet's default of 2 s kept fallen corpses
    // solving long after they stopped); any push, move or flag change wakes it again.
    gDeactivationTime = kSleepAfter;
    colliders_.reserve(1024);
    bodies_.reserve(1024);
    writeOrder_.reserve(1024);
    pairs_.reserve(1024);
    current_.reserve(1024);
    merged_.reserve(1024);
    events_.reserve(256);
}

BulletPhysicsSystem::~BulletPhysicsSystem() {
    quiet_ = true;
    // Components outliving the system must not call back into it.
    for (JointRec* j : joints_) {
        DestroyConstraint(*j);
        Handle(*j->comp) = nullptr;
        SystemSlot(*j->comp) = nullptr;
        delete j;
    }
    for (Shape* s : colliders_) {
        if (s->object) world_->removeCollisionObject(s->object.get());
        Handle(*s->comp) = nullptr;
        SystemSlot(*s->comp) = nullptr;
        SetAttached(*s->comp, nullptr);
        delete s;
    }
    for (Body* b : bodies_) {
        world_->removeRigidBody(b->rb.get());
        Handle(*b->comp) = nullptr;
        SystemSlot(*b->comp) = nullptr;
        delete b;
    }
    for (Shape* s : freeShapes_) delete s;
    for (Body* b : freeBodies_) delete b;
}

void BulletPhysicsSystem::SetGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(B(g));
    for (Body* b : bodies_) {
        if (!b->kinematic && b->comp->UseGravity()) {
            b->rb->setGravity(B(g));
            b->rb->activate(true);
        }
    }
}

void BulletPhysicsSystem::SceneUnloading(Scene&) {
    quiet_ = true;
}
void BulletPhysicsSystem::SceneActivating(Scene&) {
    quiet_ = false;
}

// ---- registration ------------------------------------------------------------------------

void BulletPhysicsSystem::AddCollider(Collider& c) {
    if (Handle(c)) return;
    // Records of colliders that left are reused: pooled objects come and go without allocating.
    Shape* s = nullptr;
    if (freeShapes_.empty()) {
        s = new Shape();
    } else {
        s = freeShapes_.back();
        freeShapes_.pop_back();
        *s = Shape();
    }
    s->comp = &c;
    s->index = colliders_.size();
    colliders_.push_back(s);
    Handle(c) = s;
    SystemSlot(c) = this;
    structureDirty_ = true;
}

void BulletPhysicsSystem::RemoveCollider(Collider& c) {
    Shape* s = ShapeOf(c);
    if (!s) return;
    EndPairsOf(*s);  // delivers to the other sides; may re-enter
    s = ShapeOf(c);
    if (!s) return;
    if (s->object) WakeAround(*s->object);
    DetachShape(*s);
    Shape* last = colliders_.back();
    colliders_[s->index] = last;
    last->index = s->index;
    colliders_.pop_back();
    Handle(c) = nullptr;
    SetAttached(c, nullptr);
    s->shape.reset();
    s->mesh.reset();
    s->comp = nullptr;
    freeShapes_.push_back(s);
}

void BulletPhysicsSystem::ColliderChanged(Collider& c) {
    if (Shape* s = ShapeOf(c)) {
        s->dirty = true;
        structureDirty_ = true;
    }
}

void BulletPhysicsSystem::AddBody(Rigidbody& r) {
    if (Handle(r)) return;
    Body* b = nullptr;
    if (freeBodies_.empty()) {
        b = new Body();
    } else {
        b = freeBodies_.back();
        freeBodies_.pop_back();
        std::vector<Shape*> solids = std::move(b->solids);  // keeps its capacity
        *b = Body();
        b->solids = std::move(solids);
        b->solids.clear();
    }
    b->comp = &r;
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, b->compound.get());
    b->rb = std::make_unique<btRigidBody>(ci);
    b->rb->setUserPointer(&b->info);
    b->info.body = b;
    b->info.layer = r.gameObject().layer;
    b->kinematic = r.IsKinematic();
    b->index = bodies_.size();
    bodies_.push_back(b);
    Handle(r) = b;
    SystemSlot(r) = this;
    // Colliders below may have belonged to an ancestor body or been static.
    MarkSubtreeDirty(r.gameObject());
    b->shapeDirty = true;
    structureDirty_ = orderDirty_ = true;
    const Vec3 p = r.transform().Position();
    const Quat q = r.transform().Rotation();
    b->rb->setWorldTransform(B(p, q));
    b->rb->setInterpolationWorldTransform(B(p, q));
    ApplyBodySettings(*b, false);
    if (!b->kinematic) {
        b->rb->setLinearVelocity(B(PendingVelocity(r, false)));
        b->rb->setAngularVelocity(B(PendingVelocity(r, true)));
    }
}

void BulletPhysicsSystem::RemoveBody(Rigidbody& r) {
    Body* b = BodyOf(r);
    if (!b) return;
    DestroyJointsOf(*b);
    WakeAround(*b->rb);
    if (b->rb->isInWorld()) world_->removeRigidBody(b->rb.get());
    for (Shape* s : b->solids) {
        s->body = nullptr;
        s->child = -1;
        s->dirty = true;
        SetAttached(*s->comp, nullptr);
    }
    for (Shape* s : colliders_) {
        if (s->body == b) {  // triggers attached to it
            s->body = nullptr;
            s->info.body = nullptr;
            s->dirty = true;
            SetAttached(*s->comp, nullptr);
        }
    }
    Body* last = bodies_.back();
    bodies_[b->index] = last;
    last->index = b->index;
    bodies_.pop_back();
    writeOrder_.erase(std::remove(writeOrder_.begin(), writeOrder_.end(), b), writeOrder_.end());
    Handle(r) = nullptr;
    b->rb.reset();
    b->compound.reset();
    b->comp = nullptr;
    freeBodies_.push_back(b);
    structureDirty_ = true;
}

void BulletPhysicsSystem::BodySettingsChanged(Rigidbody& r) {
    if (Body* b = BodyOf(r)) ApplyBodySettings(*b, true);
}

void BulletPhysicsSystem::AddJoint(Joint& j) {
    if (Handle(j)) return;
    auto* rec = new JointRec();
    rec->comp = &j;
    joints_.push_back(rec);
    Handle(j) = rec;
    SystemSlot(j) = this;
    jointsDirty_ = structureDirty_ = true;
}

void BulletPhysicsSystem::RemoveJoint(Joint& j) {
    auto* rec = static_cast<JointRec*>(Handle(j));
    if (!rec) return;
    DestroyConstraint(*rec);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), rec), joints_.end());
    Handle(j) = nullptr;
    delete rec;
}

void BulletPhysicsSystem::MarkSubtreeDirty(GameObject& o) {
    for (const auto& c : o.Components()) {
        if (auto* col = dynamic_cast<Collider*>(c.get())) {
            if (Shape* s = ShapeOf(*col)) s->dirty = true;
        }
    }
    for (GameObject* child : o.Children()) MarkSubtreeDirty(*child);
}

// ---- structure ---------------------------------------------------------------------------

BulletPhysicsSystem::Body* BulletPhysicsSystem::ResolveBody(Collider& c) {
    for (GameObject* o = &c.gameObject(); o; o = o->Parent()) {
        Rigidbody* r = o->GetComponent<Rigidbody>();
        if (!r || !r->IsEnabled() || !o->ActiveInHierarchy() || o->IsPendingDestroy()) continue;
        if (!Handle(*r)) AddBody(*r);
        return BodyOf(*r);
    }
    return nullptr;
}

bool BulletPhysicsSystem::PoseOfCollider(const Collider& c, Vec3& pos, Quat& rot) const {
    Vec3 p, sc;
    WorldPose(c.transform(), p, rot, &sc);
    pos = p + rot * (c.Center() * sc);
    return true;
}

void BulletPhysicsSystem::BuildShape(Shape& s) {
    const Collider& c = *s.comp;
    const Vec3 scale = c.transform().LossyScale();
    s.shape.reset();
    s.mesh.reset();
    switch (c.Shape()) {
        case ColliderShape::Box: {
            const Vec3 half =
                glm::max(static_cast<const BoxCollider&>(c).Size() * glm::abs(scale) * 0.5f, Vec3(0.001f));
            s.shape = std::make_unique<btBoxShape>(B(half));
            break;
        }
        case ColliderShape::Sphere: {
            const float r = static_cast<const SphereCollider&>(c).Radius() *
                            std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            s.shape = std::make_unique<btSphereShape>(std::max(r, 0.001f));
            break;
        }
        case ColliderShape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            const int a = std::clamp(static_cast<int>(k.Direction()), 0, 2);
            const float r = std::max(k.Radius() * MaxAbs(scale[(a + 1) % 3], scale[(a + 2) % 3]), 0.001f);
            const float cyl = std::max(k.Height() * std::fabs(scale[a]) - 2 * r, 0.0f);
            if (a == 0)
                s.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (a == 2)
                s.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else
                s.shape = std::make_unique<btCapsuleShape>(r, cyl);
            break;
        }
        case ColliderShape::Mesh: {
            const MeshData* d = static_cast<const MeshCollider&>(c).Data();
            auto mesh = std::make_unique<btTriangleMesh>();
            if (d) {
                const size_t n = d->positions.size();
                for (size_t i = 0; i + 2 < d->indices.size(); i += 3) {
                    const uint32_t i0 = d->indices[i], i1 = d->indices[i + 1], i2 = d->indices[i + 2];
                    if (i0 >= n || i1 >= n || i2 >= n) continue;
                    mesh->addTriangle(B(d->positions[i0] * scale), B(d->positions[i1] * scale),
                                      B(d->positions[i2] * scale), true);
                }
            }
            if (mesh->getNumTriangles() == 0) {
                // Nothing to collide with; a tiny box keeps the bookkeeping uniform.
                s.shape = std::make_unique<btBoxShape>(btVector3(0.001f, 0.001f, 0.001f));
            } else {
                s.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                s.mesh = std::move(mesh);
            }
            break;
        }
    }
}

void BulletPhysicsSystem::DetachShape(Shape& s) {
    if (s.object) {
        if (s.object->getBroadphaseHandle()) world_->removeCollisionObject(s.object.get());
        s.object.reset();
    }
    if (s.body && s.child >= 0) {
        // Out of the body at once so it never points at a freed shape.
        if (s.shape) {
            if (s.body->rb->getCollisionShape() == s.shape.get())
                s.body->rb->setCollisionShape(s.body->compound.get());
            else
                s.body->compound->removeChildShape(s.shape.get());
        }
        auto& solids = s.body->solids;
        solids.erase(std::remove(solids.begin(), solids.end(), &s), solids.end());
        s.body->shapeDirty = true;
        structureDirty_ = true;
    }
    s.body = nullptr;
    s.child = -1;
}

void BulletPhysicsSystem::PlaceShape(Shape& s) {
    DetachShape(s);
    BuildShape(s);
    Body* body = ResolveBody(*s.comp);
    s.body = body;
    SetAttached(*s.comp, body ? body->comp : nullptr);
    if (body && !s.comp->IsTrigger()) {
        body->solids.push_back(&s);
        s.child = 0;  // the real index is set when the body is rebuilt
        body->shapeDirty = true;
        return;
    }
    // Static or trigger: an object of its own at the collider's pose.
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.info = ObjectInfo{body, &s, s.comp->gameObject().layer};
    s.object->setUserPointer(&s.info);
    int flags = s.object->getCollisionFlags();
    if (s.comp->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    s.object->setCollisionFlags(flags);
    // Static objects sleep so their bounds are not recomputed every step.
    s.object->setActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    Vec3 p;
    Quat q;
    PoseOfCollider(*s.comp, p, q);
    s.object->setWorldTransform(B(p, q));
    s.version = s.comp->transform().Version();
    world_->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
}

void BulletPhysicsSystem::RebuildBody(Body& b) {
    b.shapeDirty = false;
    if (b.rb->isInWorld()) world_->removeRigidBody(b.rb.get());
    const Transform& bt = b.comp->transform();
    const Vec3 bodyPos = bt.Position();
    const Quat bodyRot = bt.Rotation();
    const Quat inv = glm::inverse(bodyRot);

    // Centre of mass: volume-weighted centre of the solid colliders.
    Vec3 com(0);
    float weight = 0;
    for (Shape* s : b.solids) {
        Vec3 p;
        Quat q;
        PoseOfCollider(*s->comp, p, q);
        const float w = Volume(*s->comp, s->comp->transform().LossyScale());
        com += (inv * (p - bodyPos)) * w;
        weight += w;
    }
    com = weight > 0 ? com / weight : Vec3(0);
    b.com = com;

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (size_t i = 0; i < b.solids.size(); ++i) {
        Shape* s = b.solids[i];
        Vec3 p;
        Quat q;
        PoseOfCollider(*s->comp, p, q);
        compound->addChildShape(B(inv * (p - bodyPos) - com, inv * q), s->shape.get());
        s->child = static_cast<int>(i);
    }
    // A lone collider centred on the centre of mass needs no compound (cheaper pair tests).
    const bool lone = b.solids.size() == 1 && b.solids[0]->comp->Shape() != ColliderShape::Mesh &&
                      compound->getChildTransform(0).getOrigin().length2() < 1e-10f &&
                      std::fabs(compound->getChildTransform(0).getRotation().getW()) > 0.999999f;
    b.compound = std::move(compound);
    b.rb->setCollisionShape(lone ? b.solids[0]->shape.get() : b.compound.get());
    b.info.listens = -1;  // its colliders changed
    b.rb->setWorldTransform(B(bodyPos + bodyRot * com, bodyRot));
    b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
    ApplyBodySettings(b, false);
    jointsDirty_ = true;
}

void BulletPhysicsSystem::ApplyBodySettings(Body& b, bool teleport) {
    Rigidbody& r = *b.comp;
    btRigidBody& rb = *b.rb;
    const bool wasKinematic = b.kinematic;
    const bool inWorld = rb.isInWorld();
    const bool switching = wasKinematic != r.IsKinematic();
    if (inWorld && switching) {
        // Bullet keeps dynamic bodies in a list of their own: a switch needs a remove and re-add,
        // and constraints must not outlive their bodies' membership.
        DestroyJointsOf(b);
        world_->removeRigidBody(&rb);
    }
    b.kinematic = r.IsKinematic();
    if (teleport && switching) {
        const Vec3 p = r.transform().Position();
        const Quat q = r.transform().Rotation();
        rb.setWorldTransform(B(p + q * b.com, q));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        b.hasWritten = false;
    }
    if (b.kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        const float m = r.Mass();
        if (b.solids.empty()) {
            inertia = btVector3(1, 1, 1) * (0.4f * m * 0.01f);
        } else {
            b.compound->calculateLocalInertia(m, inertia);
        }
        rb.setCollisionFlags(rb.getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        rb.setMassProps(m, inertia);
        rb.updateInertiaTensor();
    }
    rb.setDamping(r.Drag(), r.AngularDrag());
    rb.setAngularFactor(r.FreezeRotation() ? 0.0f : 1.0f);
    if (r.UseGravity()) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(B(gravity_));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    if (!rb.isInWorld() && (inWorld || !b.shapeDirty)) {
        world_->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    if (b.kinematic) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    if (switching) {
        jointsDirty_ = structureDirty_ = orderDirty_ = true;
        WakeAround(rb);
    }
}

void BulletPhysicsSystem::DestroyConstraint(JointRec& j) {
    if (j.constraint) {
        world_->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.a = j.b = nullptr;
    jointsDirty_ = true;
}

void BulletPhysicsSystem::DestroyJointsOf(Body& b) {
    for (JointRec* j : joints_) {
        if (j->a == &b || j->b == &b) DestroyConstraint(*j);
    }
}

void BulletPhysicsSystem::BuildJoints() {
    jointsDirty_ = false;
    for (JointRec* j : joints_) {
        if (j->constraint) continue;
        Joint& comp = *j->comp;
        Rigidbody* ra = comp.GetComponent<Rigidbody>();
        Rigidbody* rbb = comp.connectedBody.Get();
        Body* a = ra ? BodyOf(*ra) : nullptr;
        Body* b = rbb ? BodyOf(*rbb) : nullptr;
        if (!a || (rbb && !b) || a == b || !a->rb->isInWorld() || (b && !b->rb->isInWorld())) {
            jointsDirty_ = true;  // waits for its bodies
            continue;
        }
        if (!j->framesTaken) {
            // The joint frame in world space: origin at the anchor, x (twist) or z (hinge) along the axis.
            const Transform& t = comp.transform();
            const Vec3 pivot = t.TransformPoint(comp.anchor);
            Vec3 ax = t.TransformDirection(comp.axis);
            ax = glm::length(ax) > 1e-6f ? glm::normalize(ax) : kRight;
            const Vec3 helper = std::fabs(ax.y) < 0.9f ? kUp : kRight;
            const Vec3 y = glm::normalize(glm::cross(helper, ax));
            const Vec3 z = glm::cross(ax, y);
            btMatrix3x3 basis;
            if (comp.Kind() == JointKind::Hinge) {
                basis.setValue(y.x, z.x, ax.x, y.y, z.y, ax.y, y.z, z.z, ax.z);  // columns y, z, axis
            } else {
                basis.setValue(ax.x, y.x, z.x, ax.y, y.y, z.y, ax.z, y.z, z.z);  // columns axis, y, z
            }
            const btTransform world(basis, B(pivot));
            const Transform& ta = a->comp->transform();
            j->frameA = B(ta.Position(), ta.Rotation()).inverse() * world;
            if (b) {
                const Transform& tb = b->comp->transform();
                j->frameB = B(tb.Position(), tb.Rotation()).inverse() * world;
            } else {
                j->frameB = world;
            }
            j->framesTaken = true;
        }
        const btTransform fa = btTransform(btQuaternion::getIdentity(), B(-a->com)) * j->frameA;
        const btTransform fb =
            b ? btTransform(btQuaternion::getIdentity(), B(-b->com)) * j->frameB : j->frameB;
        if (comp.Kind() == JointKind::Hinge) {
            const auto& h = static_cast<const HingeJoint&>(comp);
            auto c = std::make_unique<btHingeConstraint>(
                *a->rb, b ? *b->rb : btTypedConstraint::getFixedBody(), fa, fb);
            c->setLimit(h.lowerLimit * kDegToRad, h.upperLimit * kDegToRad, 1.0f, 0.5f, 0.5f);
            j->constraint = std::move(c);
        } else {
            const auto& k = static_cast<const ConeTwistJoint&>(comp);
            // Tied to the world: Bullet's fixed body sits at the origin, so frame B is the world frame.
            auto c = std::make_unique<btConeTwistConstraint>(
                *a->rb, b ? *b->rb : btTypedConstraint::getFixedBody(), fa, fb);
            c->setLimit(k.swingLimit1 * kDegToRad, k.swingLimit2 * kDegToRad, k.twistLimit * kDegToRad);
            j->constraint = std::move(c);
        }
        j->a = a;
        j->b = b;
        world_->addConstraint(j->constraint.get(), true);
        a->rb->activate(true);
        if (b) b->rb->activate(true);
    }
    GroupSkeletons();
}

void BulletPhysicsSystem::GroupSkeletons() {
    std::vector<size_t>& root = skeletonRoots_;
    root.resize(bodies_.size());
    for (size_t i = 0; i < root.size(); ++i) root[i] = i;
    auto find = [&](size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    for (const JointRec* j : joints_) {
        if (!j->constraint || !j->a || !j->b) continue;
        const size_t x = find(j->a->index), y = find(j->b->index);
        if (x != y) root[std::max(x, y)] = std::min(x, y);
    }
    std::vector<size_t>& members = skeletonSizes_;
    members.assign(bodies_.size(), 0);
    for (size_t i = 0; i < bodies_.size(); ++i) ++members[find(i)];
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Body& b = *bodies_[i];
        const size_t r = find(i);
        const uintptr_t id = members[r] > 1 ? reinterpret_cast<uintptr_t>(bodies_[r]) : 0;
        if (id == b.skeleton) continue;
        b.skeleton = id;
        // Pairs the broadphase already holds were filtered under the old grouping.
        if (b.rb->getBroadphaseHandle()) world_->refreshBroadphaseProxy(b.rb.get());
    }
}

void BulletPhysicsSystem::Flush() {
    if (stepping_) return;
    // Placing a collider may register a body, which marks more colliders dirty: repeat.
    for (int pass = 0; structureDirty_ && pass < 8; ++pass) {
        structureDirty_ = false;
        for (size_t i = 0; i < colliders_.size(); ++i) {
            Shape* s = colliders_[i];
            if (s->dirty) {
                s->dirty = false;
                PlaceShape(*s);
            }
        }
        for (Body* b : bodies_) {
            if (b->shapeDirty) RebuildBody(*b);
        }
        if (jointsDirty_) BuildJoints();
        if (orderDirty_) SortBodies();
    }
}

void BulletPhysicsSystem::SortBodies() {
    orderDirty_ = false;
    // Parents before children: by depth, ties in registration order (std::sort with the index as the
    // tie-break, since std::stable_sort allocates).
    std::vector<std::pair<int, size_t>>& keys = orderKeys_;
    keys.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        int d = 0;
        for (const GameObject* o = bodies_[i]->comp->gameObject().Parent(); o; o = o->Parent()) ++d;
        keys.emplace_back(d, i);
    }
    std::sort(keys.begin(), keys.end());
    writeOrder_.clear();
    for (const auto& k : keys) writeOrder_.push_back(bodies_[k.second]);
}

void BulletPhysicsSystem::LayerMatrixChanged() {
    // Existing pairs are dropped and found again under the new matrix.
    btCollisionObjectArray& objs = world_->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) {
        if (objs[i]->getBroadphaseHandle()) world_->refreshBroadphaseProxy(objs[i]);
    }
}

void BulletPhysicsSystem::RefreshLayer(btCollisionObject& o, ObjectInfo& info, int layer) {
    if (info.layer == layer) return;
    info.layer = layer;
    if (o.getBroadphaseHandle()) world_->refreshBroadphaseProxy(&o);
}

void BulletPhysicsSystem::WakeAround(const btCollisionObject& o) {
    if (!o.getBroadphaseHandle()) return;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    WakeCallback cb;
    broadphase_->aabbTest(lo - margin, hi + margin, cb);
}

// ---- body operations ---------------------------------------------------------------------

Vec3 BulletPhysicsSystem::BodyVelocity(const Rigidbody& r, bool angular) const {
    const Body* b = BodyOf(r);
    if (!b) return Vec3(0);
    return G(angular ? b->rb->getAngularVelocity() : b->rb->getLinearVelocity());
}

void BulletPhysicsSystem::SetBodyVelocity(Rigidbody& r, const Vec3& v, bool angular) {
    Body* b = BodyOf(r);
    if (!b || b->kinematic) return;
    if (angular)
        b->rb->setAngularVelocity(B(v));
    else
        b->rb->setLinearVelocity(B(v));
    b->rb->activate(true);
}

void BulletPhysicsSystem::PushBody(Rigidbody& r, const Vec3& v, ForceMode mode, bool torque,
                                   const Vec3* worldPoint) {
    Body* b = BodyOf(r);
    if (!b || b->kinematic) return;
    btRigidBody& rb = *b->rb;
    const float m = r.Mass();
    if (torque) {
        btVector3 t = B(v);
        if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
            // Scale by the world inertia so the angular velocity change ignores mass.
            t = rb.getInvInertiaTensorWorld().inverse() * t;
        }
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
            rb.applyTorque(t);
        else
            rb.applyTorqueImpulse(t);
    } else {
        btVector3 f = B(v);
        if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= m;
        const btVector3 rel = worldPoint ? B(*worldPoint) - rb.getCenterOfMassPosition() : btVector3(0, 0, 0);
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
            worldPoint ? rb.applyForce(f, rel) : rb.applyCentralForce(f);
        } else {
            worldPoint ? rb.applyImpulse(f, rel) : rb.applyCentralImpulse(f);
        }
    }
    rb.activate(true);
}

void BulletPhysicsSystem::MoveBody(Rigidbody& r, const Vec3* position, const Quat* rotation) {
    Body* b = BodyOf(r);
    if (!b) return;
    if (position) {
        Vec3 target = *position;
        if (r.SweepsMoves()) {
            CapsuleCollider* cap = r.GetComponent<CapsuleCollider>();
            if (cap && cap->IsRegistered() && !cap->IsTrigger()) {
                const Vec3 from = b->hasMovePos ? b->movePos : r.transform().Position();
                target = MoveCharacter(*cap, from, target - from);
            }
        }
        b->movePos = target;
        b->hasMovePos = true;
    }
    if (rotation) {
        b->moveRot = glm::normalize(*rotation);
        b->hasMoveRot = true;
    }
    if (!b->kinematic) b->rb->activate(true);
}

bool BulletPhysicsSystem::BodyPose(const Rigidbody& r, Vec3& position, Quat& rotation,
                                   Vec3& centreOfMass) const {
    const Body* b = BodyOf(r);
    if (!b) return false;
    const btTransform& t = b->rb->getWorldTransform();
    rotation = G(t.getRotation());
    centreOfMass = G(t.getOrigin());
    position = centreOfMass - rotation * b->com;
    return true;
}

bool BulletPhysicsSystem::BodySleeping(const Rigidbody& r) const {
    const Body* b = BodyOf(r);
    return b && !b->kinematic && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void BulletPhysicsSystem::SetBodySleeping(Rigidbody& r, bool sleeping) {
    Body* b = BodyOf(r);
    if (!b || b->kinematic) return;
    if (sleeping) {
        b->rb->setLinearVelocity(btVector3(0, 0, 0));
        b->rb->setAngularVelocity(btVector3(0, 0, 0));
        b->rb->setActivationState(ISLAND_SLEEPING);
    } else {
        b->rb->activate(true);
    }
}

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
                rb.setWorldTransform(B(p + q * b->com, q));
            } else {
                // The transform is the truth: a teleport, no velocity.
                const btTransform bt = B(tp + tq * b->com, tq);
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
            const btTransform bt = B(p + q * b->com, q);
            rb.setWorldTransform(bt);
            rb.setInterpolationWorldTransform(bt);
            if (b->hasWritten) rb.activate(true);
            b->writtenPos = p;
            b->writtenRot = q;
            b->hasWritten = true;
        }
    }
    for (Shape* s : colliders_) {
        if (!s->object) continue;
        RefreshLayer(*s->object, s->info, s->comp->gameObject().layer);
        const Transform& t = s->comp->transform();
        // Triggers follow their objects every step; static colliders when their own transform moved.
        if (s->info.body || t.Version() != s->version) {
            Vec3 p;
            Quat q;
            PoseOfCollider(*s->comp, p, q);
            s->object->setWorldTransform(B(p, q));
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
        const Quat q = glm::normalize(G(wt.getRotation()));
        const Vec3 p = G(wt.getOrigin()) - q * b->com;
        t.SetPositionAndRotation(p, q);
        b->writtenPos = p;
        b->writtenRot = q;
        b->hasWritten = true;
    }
}

// ---- contacts and events -----------------------------------------------------------------

void BulletPhysicsSystem::CollectPairs() {
    current_.clear();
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
            Pair p;
            p.a = swap ? s1 : s0;
            p.b = swap ? s0 : s1;
            p.key = (static_cast<uint64_t>(p.a->comp->Serial()) << 32) | p.b->comp->Serial();
            p.trigger = s0->comp->IsTrigger() || s1->comp->IsTrigger();
            // Bullet's normal points from body1 toward body0; ours from b toward a.
            const Vec3 n01 = G(pt.m_normalWorldOnB);
            p.pointCount = 1;
            p.points[0].point = (G(pt.getPositionWorldOnA()) + G(pt.getPositionWorldOnB())) * 0.5f;
            p.points[0].normal = swap ? -n01 : n01;
            p.points[0].separation = pt.getDistance();
            current_.push_back(p);
        }
    }
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Merge the points of one pair (up to four).
    size_t w = 0;
    for (size_t r = 0; r < current_.size(); ++r) {
        if (w > 0 && current_[w - 1].key == current_[r].key) {
            Pair& into = current_[w - 1];
            if (into.pointCount < 4) into.points[into.pointCount++] = current_[r].points[0];
        } else {
            current_[w++] = current_[r];
        }
    }
    current_.resize(w);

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
            auto* bh = dynamic_cast<Behaviour*>(target->Components()[i].get());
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

// ---- queries -----------------------------------------------------------------------------

int BulletPhysicsSystem::OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out,
                                       uint32_t layerMask, bool hitTriggers) {
    out.clear();
    Flush();
    if (!(radius > 0.0f)) return 0;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), B(centre)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        std::vector<Collider*>* out;
        uint32_t mask;
        bool triggers;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return QueryAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            if (cp.getDistance() > 1e-4f) return 0;
            const bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObject* hit = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = ColliderAt(hit, firstIsProbe ? i1 : i0);
            if (!c || (!triggers && c->IsTrigger())) return 0;
            if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.out = &out;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    world_->contactTest(&probe, cb);
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->Serial() < y->Serial(); });
    return static_cast<int>(out.size());
}

bool BulletPhysicsSystem::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                                  bool hitTriggers) {
    Flush();
    if (!(maxDistance > 0.0f)) return false;
    const Vec3 dir = glm::length(ray.direction) > 1e-9f ? glm::normalize(ray.direction) : kForward;
    const btVector3 from = B(ray.origin), to = B(ray.origin + dir * std::min(maxDistance, 1e7f));
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
        uint32_t mask = 0;
        bool triggers = true;
        int child = -1;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return QueryAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            if (r.m_hitFraction < m_closestHitFraction)
                child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    } cb(from, to);
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    Collider* c = ColliderAt(cb.m_collisionObject, cb.child);
    if (!c) return false;
    hit.point = G(cb.m_hitPointWorld);
    hit.normal = G(cb.m_hitNormalWorld.normalized());
    hit.distance = glm::length(hit.point - ray.origin);
    hit.collider = c;
    hit.rigidbody = ShapeOf(*c) && ShapeOf(*c)->body ? ShapeOf(*c)->body->comp : nullptr;
    hit.gameObject = &c->gameObject();
    return true;
}

Vec3 BulletPhysicsSystem::MoveCharacter(const CapsuleCollider& capsule, const Vec3& from, const Vec3& delta) {
    Flush();
    const Transform& t = capsule.transform();
    const Vec3 scale = t.LossyScale();
    const int a = std::clamp(static_cast<int>(capsule.Direction()), 0, 2);
    const float r = std::max(capsule.Radius() * MaxAbs(scale[(a + 1) % 3], scale[(a + 2) % 3]), 0.01f);
    const float cyl = std::max(capsule.Height() * std::fabs(scale[a]) - 2 * r, 0.0f);
    // On the stack: a swept move runs every frame and must not allocate.
    btCapsuleShapeX alongX(r, cyl);
    btCapsuleShape alongY(r, cyl);
    btCapsuleShapeZ alongZ(r, cyl);
    btConvexShape* shape = a == 0   ? static_cast<btConvexShape*>(&alongX)
                           : a == 2 ? static_cast<btConvexShape*>(&alongZ)
                                    : &alongY;
    const Quat rot = t.Rotation();
    const Vec3 offset = rot * (capsule.Center() * scale);
    const int layer = capsule.gameObject().layer;

    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        Callback() : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)) {}
        const PhysicsSystem* system = nullptr;
        int layer = 0;
        btVector3 dir;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ObjectInfo* info = InfoOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            // Static solid colliders only: bodies and triggers never block the character.
            return info && !info->body && info->collider && !info->collider->comp->IsTrigger() &&
                   system->LayersCollide(layer, info->layer);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
            btVector3 n = normalInWorld
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (n.dot(dir) >= -1e-3f) return m_closestHitFraction;  // moving away or along: no block
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        }
    };

    Vec3 pos = from + offset;
    Vec3 remaining = delta;
    for (int iter = 0; iter < 4; ++iter) {
        const float len = glm::length(remaining);
        if (len < 1e-6f) break;
        const Vec3 dir = remaining / len;
        Callback cb;
        cb.system = this;
        cb.layer = layer;
        cb.dir = B(dir);
        const btTransform t0 = B(pos, rot), t1 = B(pos + remaining, rot);
        world_->convexSweepTest(shape, t0, t1, cb, 0.0f);
        if (!cb.hasHit()) {
            pos += remaining;
            break;
        }
        const float f = cb.m_closestHitFraction;
        pos += dir * std::max(0.0f, f * len - kSkin);
        Vec3 n = G(cb.m_hitNormalWorld);
        n = glm::length(n) > 1e-6f ? glm::normalize(n) : -dir;
        Vec3 rest = remaining * (1.0f - f);
        rest -= n * glm::dot(rest, n);  // slide along the surface
        remaining = rest;
    }
    return pos - offset;
}

}  // namespace dw
