// Bullet behind the engine's physics API: set-up, colliders, bodies and joints entering and leaving the
// world, the structure built lazily from them, and the body operations.
#include "platform/backend/bullet/BulletPhysicsSystem.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/bullet/BulletHeap.h"
#include "platform/backend/bullet/BulletPhysicsShared.h"
#include "platform/backend/bullet/BulletReservedPairCache.h"
#include "platform/backend/bullet/BulletReservedSolver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace dw {

using namespace bullet;

std::unique_ptr<PhysicsSystem> CreatePhysicsSystem() {
    return std::make_unique<BulletPhysicsSystem>();
}

// Has to run before a physics system is created: building one makes Bullet allocate, and after the
// first slab or large block SetUpstream refuses and this returns false. The two functions must
// belong together, since large blocks taken from alloc are handed back to release.
bool SetPhysicsHeap(void* (*alloc)(size_t), void (*release)(void*)) {
    BulletHeap::Install();
    return BulletHeap::SetUpstream(alloc, release);
}

uint64_t PhysicsHeapRequests() {
    return BulletHeap::Requests();
}

// ---- set-up ------------------------------------------------------------------------------

BulletPhysicsSystem::BulletPhysicsSystem() {
    BulletHeap::Install();  // before Bullet's first allocation
    // Each part is made before the one that uses it: dispatcher from configuration, broadphase
    // from pair cache, world from all of them. They keep plain pointers to one another, so none
    // may be replaced while the world exists.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    // Room for the overlaps of the alive cap with its corpses, bones and the city, so the pair
    // tables never double during a match.
    auto pairs = std::make_unique<BulletReservedPairCache>();
    pairs->Reserve(8192, dispatcher_.get());
    pairCache_ = std::move(pairs);
    broadphase_ = std::make_unique<btDbvtBroadphase>(pairCache_.get());
    auto solver = std::make_unique<BulletReservedSolver>();
    // The alive cap with its corpses and bones, and 40 ragdolls falling at once, fit (about 2.5 MB).
    solver->Reserve(1024, 2048, 1024, 6144);
    solver_ = std::move(solver);
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    filter_ = std::make_unique<PairFilter>(this);
    // Set before any object enters. A pair already stored is not dropped when the filter's answer
    // changes, which is why layer and skeleton changes refresh the broadphase proxies.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(gravity_));
    // Only active objects get new bounds each step, so the sleeping static colliders made in
    // PlaceShape cost nothing here. A static object that is moved needs its bounds updated
    // explicitly.
    world_->setForceUpdateAllAabbs(false);
    world_->getSolverInfo().m_numIterations =
        10;  // Bullet's default holds the ragdoll joint limits; 15 cost half again the solver time
    // A settled body sleeps after this long at rest (Bullet's default of 2 s kept fallen corpses
    // solving long after they stopped); any push, move or flag change wakes it again.
    gDeactivationTime = kSleepAfter;
    colliders_.reserve(1024);
    bodies_.reserve(1024);
    writeOrder_.reserve(1024);
    // Sized for the alive cap several times over, so the step never grows them: contact points
    // before merging, open pairs, events of one step.
    pairs_.reserve(2048);
    points_.reserve(4096);
    pointOrder_.reserve(4096);
    current_.reserve(2048);
    merged_.reserve(2048);
    events_.reserve(512);
    endings_.reserve(64);
    orderKeys_.reserve(1024);
    skeletonRoots_.reserve(1024);
    skeletonSizes_.reserve(1024);
    parkedShapes_.reserve(1024);
    parkedBodies_.reserve(1024);
    parkedJoints_.reserve(1024);
    freeShapes_.reserve(256);
    freeBodies_.reserve(256);
}

BulletPhysicsSystem::~BulletPhysicsSystem() {
    quiet_ = true;
    // Components outliving the system must not call back into it. Constraints go first: they hold
    // references to the bodies.
    auto forgetJoint = [&](JointRec* j) {
        FreeConstraint(*j);
        Handle(*j->comp) = nullptr;
        Parked(*j->comp) = nullptr;
        SystemSlot(*j->comp) = nullptr;
        delete j;
    };
    for (JointRec* j : joints_) forgetJoint(j);
    for (JointRec* j : parkedJoints_) forgetJoint(j);
    auto forgetShape = [&](Shape* s) {
        // A broadphase handle exists only while the object is in the world, so parked shapes and
        // the solids of a body skip the removal.
        if (s->object && s->object->getBroadphaseHandle()) world_->removeCollisionObject(s->object.get());
        Handle(*s->comp) = nullptr;
        Parked(*s->comp) = nullptr;
        SystemSlot(*s->comp) = nullptr;
        SetAttached(*s->comp, nullptr);
        delete s;
    };
    for (Shape* s : colliders_) forgetShape(s);
    for (Shape* s : parkedShapes_) forgetShape(s);
    auto forgetBody = [&](Body* b) {
        if (b->rb->isInWorld()) world_->removeRigidBody(b->rb.get());
        Handle(*b->comp) = nullptr;
        Parked(*b->comp) = nullptr;
        SystemSlot(*b->comp) = nullptr;
        delete b;
    };
    for (Body* b : bodies_) forgetBody(b);
    for (Body* b : parkedBodies_) forgetBody(b);
    // Released records have no component and no Bullet objects left, so there is nothing to detach
    // before deleting them.
    for (Shape* s : freeShapes_) delete s;
    for (Body* b : freeBodies_) delete b;
}

void BulletPhysicsSystem::SetGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet's own setGravity passes over sleeping bodies, so they are set and woken here;
    // otherwise a body at rest would keep the old value. Parked bodies take gravity_ when AddBody
    // applies their settings.
    for (Body* b : bodies_) {
        if (!b->kinematic && b->comp->UseGravity()) {
            b->rb->setGravity(ToBt(g));
            b->rb->activate(true);
        }
    }
}

void BulletPhysicsSystem::SceneUnloading(Scene&) {
    // Stays set until SceneActivating clears it again.
    quiet_ = true;
}
void BulletPhysicsSystem::SceneActivating(Scene&) {
    quiet_ = false;
}

// ---- registration ------------------------------------------------------------------------
// A component that leaves the world parks its record with its Bullet objects (out of the Bullet
// world); entering again takes the same record back, so pooled objects come and go without making
// shapes, bodies or constraints anew. Destroying the component frees them.

template <class T>
void BulletPhysicsSystem::Park(std::vector<T*>& list, T* rec) {
    // The index now means a place in this list, so the record must already be out of the list it
    // was in before.
    rec->index = list.size();
    list.push_back(rec);
}

template <class T>
void BulletPhysicsSystem::Unpark(std::vector<T*>& list, T* rec) {
    // Swap and pop: with four records and number 1 leaving, number 3 moves to place 1 and gets
    // index 1. If the record is itself the last, it is written onto itself and then popped. The
    // list must hold the record.
    T* last = list.back();
    list[rec->index] = last;
    last->index = rec->index;
    list.pop_back();
}

void BulletPhysicsSystem::AddCollider(Collider& c) {
    if (Handle(c)) return;
    Shape* s = static_cast<Shape*>(Parked(c));
    // The collider's own parked record comes first because it may still have a matching Bullet
    // shape; next a blank recycled record, and only then a new one.
    if (s) {
        Unpark(parkedShapes_, s);
        Parked(c) = nullptr;
    } else if (freeShapes_.empty()) {
        s = new Shape();
    } else {
        s = freeShapes_.back();
        freeShapes_.pop_back();
        *s = Shape();
    }
    s->comp = &c;
    // Nothing enters the Bullet world yet. Flush places the shape, because the body it belongs to
    // is looked up there.
    s->dirty = true;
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
    // Looked up again because the callbacks just delivered may have removed or released this very
    // collider.
    s = ShapeOf(c);
    if (!s) return;
    // Has to come before DetachShape, since WakeAround needs the object's broadphase handle.
    // Without it a body asleep on this collider would go on hanging in the air.
    if (s->object) WakeAround(*s->object);
    DetachShape(*s);
    Shape* last = colliders_.back();
    // The last record fills the gap, so the order of colliders_ changes with removals and the
    // moved record's index has to follow.
    colliders_[s->index] = last;
    last->index = s->index;
    colliders_.pop_back();
    Handle(c) = nullptr;
    SetAttached(c, nullptr);
    Parked(c) = s;
    Park(parkedShapes_, s);
}

void BulletPhysicsSystem::ReleaseCollider(Collider& c) {
    RemoveCollider(c);
    auto* s = static_cast<Shape*>(Parked(c));
    if (!s) return;
    Unpark(parkedShapes_, s);
    Parked(c) = nullptr;
    // Freed from user to used: the object points at the shape, and a mesh shape points at its
    // triangles.
    s->object.reset();
    s->shape.reset();
    s->mesh.reset();
    s->comp = nullptr;
    freeShapes_.push_back(s);
}

void BulletPhysicsSystem::ColliderChanged(Collider& c) {
    if (Shape* s = ShapeOf(c)) {
        s->shapeStale = true;
        s->dirty = true;
        structureDirty_ = true;
    } else if (auto* parked = static_cast<Shape*>(Parked(c))) {
        // Nothing to place while parked. The mark makes BuildShape build anew on the next entry
        // even if the key still compares equal.
        parked->shapeStale = true;
    }
}

void BulletPhysicsSystem::AddBody(Rigidbody& r) {
    if (Handle(r)) return;
    Body* b = static_cast<Body*>(Parked(r));
    if (b) {
        Unpark(parkedBodies_, b);
        Parked(r) = nullptr;
    } else if (freeBodies_.empty()) {
        b = new Body();
    } else {
        b = freeBodies_.back();
        freeBodies_.pop_back();
    }
    // Fresh state; the Bullet objects and the list's capacity are kept.
    std::unique_ptr<btCompoundShape> compound = std::move(b->compound);
    std::unique_ptr<btRigidBody> rb = std::move(b->rb);
    std::vector<Shape*> solids = std::move(b->solids);
    *b = Body();
    b->solids = std::move(solids);
    b->solids.clear();
    // Both or neither: the Bullet body refers to the compound, and a record from the free list had
    // both freed in ReleaseBody, so it gets a fresh pair.
    if (compound && rb) {
        b->compound = std::move(compound);
        b->rb = std::move(rb);
        b->rb->setCollisionShape(b->compound.get());
        // The kept Bullet body still carries the forces and interpolation velocities of its last
        // stay; without clearing them a pooled object would start with old motion.
        b->rb->clearForces();
        b->rb->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        b->rb->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    } else {
        b->compound = std::make_unique<btCompoundShape>();
        // Mass 0 is only a start value; ApplyBodySettings sets the real mass.
        btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, b->compound.get());
        b->rb = std::make_unique<btRigidBody>(ci);
    }
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    // The info sits inside the record, so a Body must stay at its heap address for as long as its
    // Bullet body can be asked about it.
    b->rb->setUserPointer(&b->info);
    b->comp = &r;
    b->info.body = b;
    b->info.layer = r.gameObject().layer;
    b->kinematic = r.IsKinematic();
    b->index = bodies_.size();
    bodies_.push_back(b);
    Handle(r) = b;
    SystemSlot(r) = this;
    // Colliders below may have belonged to an ancestor body or been static.
    MarkSubtreeDirty(r.gameObject());
    // While this is set, ApplyBodySettings below leaves the body out of the world; RebuildBody
    // adds it once its solids are known.
    b->shapeDirty = true;
    structureDirty_ = orderDirty_ = true;
    const Vec3 p = r.transform().Position();
    const Quat q = r.transform().Rotation();
    // The centre of mass is still zero in the fresh record, so the body sits at the transform's
    // own position until RebuildBody shifts it.
    b->rb->setWorldTransform(ToBt(p, q));
    b->rb->setInterpolationWorldTransform(ToBt(p, q));
    ApplyBodySettings(*b, false);
    // A velocity set while out of the world applies once, on entry; none is left from an earlier life.
    const Vec3 v = TakePendingVelocity(r, false), w = TakePendingVelocity(r, true);
    if (!b->kinematic) {
        b->rb->setLinearVelocity(ToBt(v));
        b->rb->setAngularVelocity(ToBt(w));
    }
}

void BulletPhysicsSystem::ClearCompound(Body& b) {
    // By index: no bounds are recomputed from children that may be gone by now.
    for (int i = b.compound->getNumChildShapes() - 1; i >= 0; --i) b.compound->removeChildShapeByIndex(i);
    // Covers a body that was using its lone collider's shape directly, since that shape may next
    // be freed or go to another body.
    b.rb->setCollisionShape(b.compound.get());
}

void BulletPhysicsSystem::RemoveBody(Rigidbody& r) {
    Body* b = BodyOf(r);
    if (!b) return;
    // Joints go first, because a constraint must not stay in the world without its body.
    // WakeAround comes next, while the body still has its broadphase handle.
    DisableJointsOf(*b);
    WakeAround(*b->rb);
    if (b->rb->isInWorld()) world_->removeRigidBody(b->rb.get());
    // The solids lose their body and are marked dirty, so the next Flush gives them to another
    // body further up or makes them static.
    for (Shape* s : b->solids) {
        s->body = nullptr;
        s->child = -1;
        s->dirty = true;
        SetAttached(*s->comp, nullptr);
    }
    b->solids.clear();
    ClearCompound(*b);
    // Triggers are not listed in solids, so every collider is searched. info.body has to be
    // cleared at once: the trigger's object stays in the world until Flush, and the pair filter
    // reads the body through it.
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
    // Erasing keeps the remaining bodies in parent-before-child order, so removal needs no new
    // sort.
    writeOrder_.erase(std::remove(writeOrder_.begin(), writeOrder_.end(), b), writeOrder_.end());
    Handle(r) = nullptr;
    Parked(r) = b;
    Park(parkedBodies_, b);
    structureDirty_ = true;
}

void BulletPhysicsSystem::ReleaseBody(Rigidbody& r) {
    RemoveBody(r);
    auto* b = static_cast<Body*>(Parked(r));
    if (!b) return;
    // Constraints made with this body, in the world or parked, cannot outlive it.
    for (JointRec* j : joints_)
        if (j->a == b || j->b == b) FreeConstraint(*j);
    for (JointRec* j : parkedJoints_)
        if (j->a == b || j->b == b) FreeConstraint(*j);
    Unpark(parkedBodies_, b);
    Parked(r) = nullptr;
    // The Bullet body goes before the compound it points at. The record keeps the capacity of its
    // solids list for its next use.
    b->rb.reset();
    b->compound.reset();
    b->comp = nullptr;
    freeBodies_.push_back(b);
}

void BulletPhysicsSystem::BodySettingsChanged(Rigidbody& r) {
    if (Body* b = BodyOf(r)) ApplyBodySettings(*b, true);
}

void BulletPhysicsSystem::AddJoint(Joint& j) {
    if (Handle(j)) return;
    auto* rec = static_cast<JointRec*>(Parked(j));
    if (rec) {
        Unpark(parkedJoints_, rec);
        Parked(j) = nullptr;
    } else {
        rec = new JointRec();
        rec->comp = &j;
    }
    joints_.push_back(rec);
    Handle(j) = rec;
    SystemSlot(j) = this;
    // Flush looks at jointsDirty_ only inside its structure loop, so both flags are needed to get
    // the constraint built.
    jointsDirty_ = structureDirty_ = true;
}

void BulletPhysicsSystem::RemoveJoint(Joint& j) {
    auto* rec = static_cast<JointRec*>(Handle(j));
    if (!rec) return;
    DisableConstraint(*rec);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), rec), joints_.end());
    Handle(j) = nullptr;
    // The parked record keeps its constraint and its frames, so a joint that comes back between
    // the same bodies has the rest pose it had before.
    Parked(j) = rec;
    Park(parkedJoints_, rec);
}

void BulletPhysicsSystem::ReleaseJoint(Joint& j) {
    RemoveJoint(j);
    auto* rec = static_cast<JointRec*>(Parked(j));
    if (!rec) return;
    Unpark(parkedJoints_, rec);
    Parked(j) = nullptr;
    FreeConstraint(*rec);
    delete rec;
}

// Marks every registered collider at or below the object, also those under a nearer body, which
// will simply find that body again. structureDirty_ is left to the caller; without it Flush would
// not look at the marks.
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
    // Walks upwards from the collider's own object and takes the nearest usable body. A disabled,
    // inactive or dying one is passed over: for a hand below an arm with a disabled body and a
    // torso with an enabled one, the torso is chosen. With none left the collider is static.
    for (GameObject* o = &c.gameObject(); o; o = o->Parent()) {
        Rigidbody* r = o->GetComponent<Rigidbody>();
        if (!r || !r->IsEnabled() || !o->ActiveInHierarchy() || o->IsPendingDestroy()) continue;
        // The body may be met before it was registered. Registering it here marks the colliders
        // below it dirty again, this one included, and makes Flush take another pass.
        if (!Handle(*r)) AddBody(*r);
        return BodyOf(*r);
    }
    return nullptr;
}

bool BulletPhysicsSystem::PoseOfCollider(const Collider& c, Vec3& pos, Quat& rot) const {
    Vec3 p, sc;
    WorldPose(c.transform(), p, rot, &sc);
    // The centre is scaled per axis, then rotated: position (10, 0, 0), scale 2, centre (0, 1, 0)
    // and no rotation give (10, 2, 0). The rotation returned is the transform's own.
    pos = p + rot * (c.Center() * sc);
    return true;
}

void BulletPhysicsSystem::BuildShape(Shape& s) {
    const Collider& c = *s.comp;
    const Vec3 scale = c.transform().LossyScale();
    // The key holds the unscaled dimensions and the scale, so a change in either shows. For a mesh
    // only the data pointer is compared; new contents behind the same pointer are noticed through
    // shapeStale alone.
    ShapeKey key;
    key.kind = c.Shape();
    key.scale = scale;
    switch (c.Shape()) {
        case ColliderShape::Box:
            key.dims = static_cast<const BoxCollider&>(c).Size();
            break;
        case ColliderShape::Sphere:
            key.dims.x = static_cast<const SphereCollider&>(c).Radius();
            break;
        case ColliderShape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            key.dims = Vec3(k.Radius(), k.Height(), static_cast<float>(k.Direction()));
            break;
        }
        case ColliderShape::Mesh:
            key.mesh = static_cast<const MeshCollider&>(c).Data();
            break;
    }
    // Placed again unchanged (re-activated, or moved between bodies): the shape is kept.
    if (s.shape && !s.shapeStale && key == s.built) return;
    s.built = key;
    s.shapeStale = false;
    // The shape goes before the mesh, because a triangle mesh shape refers to its mesh for as long
    // as it lives.
    s.shape.reset();
    s.mesh.reset();
    switch (c.Shape()) {
        case ColliderShape::Box: {
            // Bullet wants half extents. The floor keeps flat boxes solid: size (2, 0, 4) at scale
            // 1 gives (1, 0.001, 2). Mirrored scales count by their absolute value.
            const Vec3 half =
                glm::max(static_cast<const BoxCollider&>(c).Size() * glm::abs(scale) * 0.5f, Vec3(0.001f));
            s.shape = std::make_unique<btBoxShape>(ToBt(half));
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere cannot become an ellipsoid, so the largest axis decides: radius 0.5 under
            // scale (1, 3, 2) becomes 1.5.
            const float r = static_cast<const SphereCollider&>(c).Radius() *
                            std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            s.shape = std::make_unique<btSphereShape>(std::max(r, 0.001f));
            break;
        }
        case ColliderShape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            const int a = std::clamp(static_cast<int>(k.Direction()), 0, 2);
            // The radius follows the larger scale across the axis and the height the scale along
            // it. Bullet counts the height without the two caps: radius 0.5 and height 2 along y,
            // under scale (2, 1.5, 1), give radius 1 and a cylinder of 3 - 2 = 1. A capsule
            // shorter than its caps becomes a sphere.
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
                // Up to two leftover indices at the end are ignored, and a triangle that names a
                // missing vertex is left out rather than read past the positions.
                for (size_t i = 0; i + 2 < d->indices.size(); i += 3) {
                    const uint32_t i0 = d->indices[i], i1 = d->indices[i + 1], i2 = d->indices[i + 2];
                    if (i0 >= n || i1 >= n || i2 >= n) continue;
                    // The scale goes into the vertices themselves, so a scale change needs a new
                    // mesh; the key catches that. The last argument merges equal vertices.
                    mesh->addTriangle(ToBt(d->positions[i0] * scale), ToBt(d->positions[i1] * scale),
                                      ToBt(d->positions[i2] * scale), true);
                }
            }
            if (mesh->getNumTriangles() == 0) {
                // Nothing to collide with; a tiny box keeps the bookkeeping uniform.
                s.shape = std::make_unique<btBoxShape>(btVector3(0.001f, 0.001f, 0.001f));
            } else {
                // The shape keeps a pointer to the mesh, so the record has to own the mesh as
                // well. Moving the unique_ptr afterwards leaves the mesh at the same address.
                s.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                s.mesh = std::move(mesh);
            }
            break;
        }
    }
}

void BulletPhysicsSystem::DetachShape(Shape& s) {
    // Out of the world; the object is kept for the next placement.
    if (s.object && s.object->getBroadphaseHandle()) world_->removeCollisionObject(s.object.get());
    // child is -1 for a shape with an object of its own, so a trigger that merely belongs to a
    // body skips this block.
    if (s.body && s.child >= 0) {
        // Out of the body at once so it never points at a freed shape.
        if (s.shape) {
            // A body with a lone collider may use this shape directly, without the compound, and
            // then has to be switched back to the compound.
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
    // Comes first because s.body and s.child still describe the old place, and both are
    // overwritten below.
    DetachShape(s);
    BuildShape(s);
    Body* body = ResolveBody(*s.comp);
    s.body = body;
    SetAttached(*s.comp, body ? body->comp : nullptr);
    // A solid under a body gets no collision object of its own; RebuildBody makes it a child of
    // the body's compound.
    if (body && !s.comp->IsTrigger()) {
        body->solids.push_back(&s);
        s.child = 0;  // the real index is set when the body is rebuilt
        body->shapeDirty = true;
        return;
    }
    // Static or trigger: an object of its own at the collider's pose.
    if (!s.object) s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.info = ObjectInfo{body, &s, s.comp->gameObject().layer};
    s.object->setUserPointer(&s.info);
    // The object is reused, so flags from an earlier placement are cleared first; a former trigger
    // would otherwise stay without contact response.
    int flags = s.object->getCollisionFlags() &
                ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_STATIC_OBJECT);
    if (s.comp->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger under a body moves with it and is therefore kinematic; anything else that gets
    // here with no body is static.
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    s.object->setCollisionFlags(flags);
    // Static objects sleep so their bounds are not recomputed every step.
    s.object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    Vec3 p;
    Quat q;
    PoseOfCollider(*s.comp, p, q);
    s.object->setWorldTransform(ToBt(p, q));
    s.object->setInterpolationWorldTransform(ToBt(p, q));
    // Remembers which state of the transform the pose above was taken from.
    s.version = s.comp->transform().Version();
    // These masks let every pair through; layers are judged in PairFilter instead.
    world_->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
}

void BulletPhysicsSystem::RebuildBody(Body& b) {
    // Cleared up front, because ApplyBodySettings at the end puts the body into the world only
    // when this is false.
    b.shapeDirty = false;
    // Taken out before shape, mass and position change, so that the body enters again with bounds
    // that match its new shape.
    if (b.rb->isInWorld()) world_->removeRigidBody(b.rb.get());
    const Transform& bt = b.comp->transform();
    const Vec3 bodyPos = bt.Position();
    const Quat bodyRot = bt.Rotation();
    // Only rotation and position are undone, not scale: the collider poses already contain the
    // scale, so com is in world lengths along the body's axes.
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
    // A volume of 1 at x 0 and one of 3 at x 4 give 12 / 4 = 3, so their children end up at -3 and
    // 1 in the compound. Meshes count as volume 0; a body with nothing else keeps its centre at
    // the transform's position.
    com = weight > 0 ? com / weight : Vec3(0);
    b.com = com;

    // The body's compound is refilled, not made anew.
    btCompoundShape& compound = *b.compound;
    ClearCompound(b);
    for (size_t i = 0; i < b.solids.size(); ++i) {
        Shape* s = b.solids[i];
        Vec3 p;
        Quat q;
        PoseOfCollider(*s->comp, p, q);
        // Children are placed relative to the centre of mass, because that is where a Bullet body
        // has its origin.
        compound.addChildShape(ToBt(inv * (p - bodyPos) - com, inv * q), s->shape.get());
        s->child = static_cast<int>(i);
    }
    compound.recalculateLocalAabb();
    // A lone collider centred on the centre of mass needs no compound (cheaper pair tests).
    const bool lone = b.solids.size() == 1 && b.solids[0]->comp->Shape() != ColliderShape::Mesh &&
                      compound.getChildTransform(0).getOrigin().length2() < 1e-10f &&
                      std::fabs(compound.getChildTransform(0).getRotation().getW()) > 0.999999f;
    // A single solid with volume is its own centre of mass, so its offset is zero and the choice
    // rests on its rotation. One that is turned against the body stays in the compound, as a bare
    // shape could not hold the turn.
    b.rb->setCollisionShape(lone ? b.solids[0]->shape.get() : &compound);
    b.info.listens = -1;  // its colliders changed
    // The Bullet body stands at the centre of mass, not at the transform's position; BodyPose
    // takes the shift back out.
    b.rb->setWorldTransform(ToBt(bodyPos + bodyRot * com, bodyRot));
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
        // and constraints leave the world with their bodies (they come back in BuildJoints).
        DisableJointsOf(b);
        world_->removeRigidBody(&rb);
    }
    b.kinematic = r.IsKinematic();
    // Applies to a switch reported from outside, not to a rebuild: the body jumps to the
    // transform's pose and begins at rest, so motion from before the switch does not carry over.
    if (teleport && switching) {
        const Vec3 p = r.transform().Position();
        const Quat q = r.transform().Rotation();
        rb.setWorldTransform(ToBt(p + q * b.com, q));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        b.hasWritten = false;
    }
    if (b.kinematic) {
        // Has to come before the flags: a mass of 0 makes Bullet mark the body static, and the
        // next call turns that into kinematic.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        const float m = r.Mass();
        if (b.solids.empty()) {
            // Without solids there is no shape to compute from, so the inertia is a small value in
            // proportion to the mass: mass 10 gives 0.04 on each axis.
            inertia = btVector3(1, 1, 1) * (0.4f * m * 0.01f);
        } else {
            b.compound->calculateLocalInertia(m, inertia);
        }
        rb.setCollisionFlags(rb.getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        // Has to come before setGravity below, because Bullet stores gravity as a force and works
        // it out from the mass set here.
        rb.setMassProps(m, inertia);
        rb.updateInertiaTensor();
    }
    rb.setDamping(r.Drag(), r.AngularDrag());
    // A factor of 0 cancels every turn that forces or contacts would cause, while the body can
    // still move along.
    rb.setAngularFactor(r.FreezeRotation() ? 0.0f : 1.0f);
    if (r.UseGravity()) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(gravity_));
    } else {
        // On entry Bullet gives the world's gravity to each dynamic body without this flag, so
        // zeroing the body's gravity alone would not last.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    // Puts back a body taken out above, or one coming from RebuildBody. A body fresh from AddBody
    // still has shapeDirty set and stays out until its shape is built.
    if (!rb.isInWorld() && (inWorld || !b.shapeDirty)) {
        world_->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    if (b.kinematic) {
        // Forced, because the ordinary setter does not leave the never-sleep state: a body turned
        // dynamic would otherwise never fall asleep.
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    if (switching) {
        jointsDirty_ = structureDirty_ = orderDirty_ = true;
        // Neighbours asleep against this body would not notice that it now moves, or no longer
        // gives way.
        WakeAround(rb);
    }
}

void BulletPhysicsSystem::DisableConstraint(JointRec& j) {
    if (j.inWorld) {
        world_->removeConstraint(j.constraint.get());
        j.inWorld = false;
    }
    jointsDirty_ = true;
    skeletonsDirty_ = true;
}

void BulletPhysicsSystem::FreeConstraint(JointRec& j) {
    // Has to run before the reset, since removal from the world needs the constraint.
    DisableConstraint(j);
    j.constraint.reset();
    j.a = j.b = nullptr;
    j.framesTaken = false;  // taken again for whatever bodies it joins next
}

void BulletPhysicsSystem::DisableJointsOf(Body& b) {
    for (JointRec* j : joints_) {
        if (j->a == &b || j->b == &b) DisableConstraint(*j);
    }
}

void BulletPhysicsSystem::BuildJoints() {
    jointsDirty_ = false;
    for (JointRec* j : joints_) {
        if (j->inWorld) continue;
        Joint& comp = *j->comp;
        Rigidbody* ra = comp.GetComponent<Rigidbody>();
        Rigidbody* rbb = comp.connectedBody.Get();
        Body* a = ra ? BodyOf(*ra) : nullptr;
        Body* b = rbb ? BodyOf(*rbb) : nullptr;
        // A joint needs a body on its own object and, if it names a connected one, that one too,
        // both in the world and not the same. Naming none is allowed and ties the joint to the
        // world. One that cannot be built stays marked and is tried again when the structure next
        // changes.
        if (!a || (rbb && !b) || a == b || !a->rb->isInWorld() || (b && !b->rb->isInWorld())) {
            jointsDirty_ = true;  // waits for its bodies
            continue;
        }
        // The constraint made before is kept while it joins the same Bullet bodies; between other
        // bodies it is made anew, from the poses of now.
        btRigidBody& rbA = *a->rb;
        btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
        if (j->constraint &&
            (&j->constraint->getRigidBodyA() != &rbA || &j->constraint->getRigidBodyB() != &rbB))
            FreeConstraint(*j);
        // Taken once and kept through parking, so the pose at the first build remains the rest
        // pose even if the bodies come back in another one. Only FreeConstraint asks for a new
        // measurement.
        if (!j->framesTaken) {
            // The joint frame in world space: origin at the anchor, x (twist) or z (hinge) along the axis.
            const Transform& t = comp.transform();
            const Vec3 pivot = t.TransformPoint(comp.anchor);
            Vec3 ax = t.TransformDirection(comp.axis);
            // An axis too short to normalise falls back to kRight instead of giving NaN.
            ax = glm::length(ax) > 1e-6f ? glm::normalize(ax) : kRight;
            // The helper must not lie along the axis, or the cross product would vanish; up to 0.9
            // in y, up is far enough away from it.
            const Vec3 helper = std::fabs(ax.y) < 0.9f ? kUp : kRight;
            // For an axis of (0, 1, 0) the helper is kRight; taken as (1, 0, 0), it gives y = (0,
            // 0, 1) and z = (1, 0, 0), a right-handed set with the axis.
            const Vec3 y = glm::normalize(glm::cross(helper, ax));
            const Vec3 z = glm::cross(ax, y);
            btMatrix3x3 basis;
            if (comp.Kind() == JointKind::Hinge) {
                basis.setValue(y.x, z.x, ax.x, y.y, z.y, ax.y, y.z, z.z, ax.z);  // columns y, z, axis
            } else {
                basis.setValue(ax.x, y.x, z.x, ax.y, y.y, z.y, ax.z, y.z, z.z);  // columns axis, y, z
            }
            const btTransform world(basis, ToBt(pivot));
            const Transform& ta = a->comp->transform();
            // The frame is stored relative to the transform's pose, not the centre of mass, so it
            // stays right when the colliders and with them com change.
            j->frameA = ToBt(ta.Position(), ta.Rotation()).inverse() * world;
            if (b) {
                const Transform& tb = b->comp->transform();
                j->frameB = ToBt(tb.Position(), tb.Rotation()).inverse() * world;
            } else {
                j->frameB = world;
            }
            j->framesTaken = true;
        }
        // Bullet measures joint frames from the centre of mass: with com (0, 1, 0), an anchor at
        // (0, 3, 0) on the body becomes (0, 2, 0).
        const btTransform fa = btTransform(btQuaternion::getIdentity(), ToBt(-a->com)) * j->frameA;
        const btTransform fb =
            b ? btTransform(btQuaternion::getIdentity(), ToBt(-b->com)) * j->frameB : j->frameB;
        // A kept constraint's frames follow the bodies' centres of mass, its limits the component.
        if (comp.Kind() == JointKind::Hinge) {
            const auto& h = static_cast<const HingeJoint&>(comp);
            if (!j->constraint) {
                j->constraint = std::make_unique<btHingeConstraint>(rbA, rbB, fa, fb);
            } else {
                static_cast<btHingeConstraint&>(*j->constraint).setFrames(fa, fb);
            }
            static_cast<btHingeConstraint&>(*j->constraint)
                .setLimit(h.lowerLimit * kDegToRad, h.upperLimit * kDegToRad, 1.0f, 0.5f, 0.5f);
        } else {
            const auto& k = static_cast<const ConeTwistJoint&>(comp);
            // Tied to the world: Bullet's fixed body sits at the origin, so frame B is the world frame.
            if (!j->constraint) {
                j->constraint = std::make_unique<btConeTwistConstraint>(rbA, rbB, fa, fb);
            } else {
                static_cast<btConeTwistConstraint&>(*j->constraint).setFrames(fa, fb);
            }
            static_cast<btConeTwistConstraint&>(*j->constraint)
                .setLimit(k.swingLimit1 * kDegToRad, k.swingLimit2 * kDegToRad, k.twistLimit * kDegToRad);
        }
        j->a = a;
        j->b = b;
        // The true stops the two linked bodies from colliding with each other; jointed parts
        // usually overlap at the joint.
        world_->addConstraint(j->constraint.get(), true);
        j->inWorld = true;
        skeletonsDirty_ = true;
        // Sleeping bodies are not solved, so without waking them a new joint would not pull until
        // something else did.
        a->rb->activate(true);
        if (b) b->rb->activate(true);
    }
    // Only when a link was made or broken: joints waiting for their bodies leave the grouping alone.
    if (skeletonsDirty_) GroupSkeletons();
}

void BulletPhysicsSystem::GroupSkeletons() {
    skeletonsDirty_ = false;
    // Union-find over body indices. With links 2-5 and 5-3, the first sets root[5] = 2, and the
    // second finds 2 for body 5 and sets root[3] = 2, so all three share root 2.
    std::vector<size_t>& root = skeletonRoots_;
    root.resize(bodies_.size());
    for (size_t i = 0; i < root.size(); ++i) root[i] = i;
    auto find = [&](size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    for (const JointRec* j : joints_) {
        // A joint to the world has no second body and links nothing; otherwise all bodies tied to
        // the world would count as one skeleton.
        if (!j->inWorld || !j->a || !j->b) continue;
        const size_t x = find(j->a->index), y = find(j->b->index);
        // The smaller index becomes the root, so the result does not depend on the order of the
        // joints.
        if (x != y) root[std::max(x, y)] = std::min(x, y);
    }
    std::vector<size_t>& members = skeletonSizes_;
    members.assign(bodies_.size(), 0);
    for (size_t i = 0; i < bodies_.size(); ++i) ++members[find(i)];
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Body& b = *bodies_[i];
        const size_t r = find(i);
        // The id is the address of the root's record, used only for comparing. A body linked to no
        // other gets 0, which PairFilter takes as no skeleton, so single bodies still collide.
        const uintptr_t id = members[r] > 1 ? reinterpret_cast<uintptr_t>(bodies_[r]) : 0;
        if (id == b.skeleton) continue;
        b.skeleton = id;
        // Pairs the broadphase already holds were filtered under the old grouping.
        if (b.rb->getBroadphaseHandle()) world_->refreshBroadphaseProxy(b.rb.get());
    }
}

void BulletPhysicsSystem::Flush() {
    // The structure must not change in the middle of a step. The marks stay set, so the next Flush
    // outside a step does the work.
    if (stepping_) return;
    // Placing a collider may register a body, which marks more colliders dirty: repeat.
    for (int pass = 0; structureDirty_ && pass < 8; ++pass) {
        // Cleared before the work, so that a mark made during this pass asks for another one.
        // After eight passes whatever is still marked waits for the next Flush.
        structureDirty_ = false;
        for (size_t i = 0; i < colliders_.size(); ++i) {
            Shape* s = colliders_[i];
            if (s->dirty) {
                // Also cleared first: PlaceShape may register a body that marks this same collider
                // again, and clearing afterwards would lose that.
                s->dirty = false;
                PlaceShape(*s);
            }
        }
        // Runs after all colliders of the pass are placed, so a body with many new solids is
        // rebuilt once. Joints follow, as they need the bodies in the world and their centres of
        // mass.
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
        // Depth counts all ancestor objects, with or without bodies. Depths 1, 0, 1 for bodies 0,
        // 1, 2 make the keys (1, 0), (0, 1), (1, 2), which sort to the order 1, 0, 2.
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
    // A refresh throws away the object's pairs, so it is done only for a real change. Outside the
    // world noting the layer is enough, as pairs are filtered on entry.
    if (info.layer == layer) return;
    info.layer = layer;
    if (o.getBroadphaseHandle()) world_->refreshBroadphaseProxy(&o);
}

void BulletPhysicsSystem::WakeAround(const btCollisionObject& o) {
    // Without a handle the object is not in the world and nothing is woken, so callers that remove
    // an object must call this first.
    if (!o.getBroadphaseHandle()) return;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // The bounds grow by this much on every side, so bodies that rest against the object with a
    // small gap are reached too.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    WakeCallback cb;
    broadphase_->aabbTest(lo - margin, hi + margin, cb);
}

// ---- body operations ---------------------------------------------------------------------

Vec3 BulletPhysicsSystem::BodyVelocity(const Rigidbody& r, bool angular) const {
    const Body* b = BodyOf(r);
    if (!b) return Vec3(0);
    return FromBt(angular ? b->rb->getAngularVelocity() : b->rb->getLinearVelocity());
}

void BulletPhysicsSystem::SetBodyVelocity(Rigidbody& r, const Vec3& v, bool angular) {
    Body* b = BodyOf(r);
    // A kinematic body follows its transform, so a velocity given to it is ignored.
    if (!b || b->kinematic) return;
    if (angular)
        b->rb->setAngularVelocity(ToBt(v));
    else
        b->rb->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a body by itself; asleep, it would stay where it is.
    b->rb->activate(true);
}

void BulletPhysicsSystem::PushBody(Rigidbody& r, const Vec3& v, ForceMode mode, bool torque,
                                   const Vec3* worldPoint) {
    Body* b = BodyOf(r);
    if (!b || b->kinematic) return;
    btRigidBody& rb = *b->rb;
    const float m = r.Mass();
    if (torque) {
        btVector3 t = ToBt(v);
        if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
            // Scale by the world inertia so the angular velocity change ignores mass.
            t = rb.getInvInertiaTensorWorld().inverse() * t;
        }
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
            rb.applyTorque(t);
        else
            rb.applyTorqueImpulse(t);
    } else {
        btVector3 f = ToBt(v);
        // Bullet divides by the mass later, so multiplying here cancels it: a velocity change of 3
        // on mass 2 becomes an impulse of 6 and again a change of 3.
        if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= m;
        // Bullet takes the point as an offset from the centre of mass. Without a point the push
        // goes through the centre and causes no turn.
        const btVector3 rel =
            worldPoint ? ToBt(*worldPoint) - rb.getCenterOfMassPosition() : btVector3(0, 0, 0);
        // Forces add up and act over the next step, whereas impulses change the velocity at once.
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
                // Starts from the position already requested, if there is one, so several moves
                // before a step add up. If the first was stopped at x 0.8 and the second wants x
                // 2, it sweeps 1.2 from 0.8 and cannot skip the wall.
                const Vec3 from = b->hasMovePos ? b->movePos : r.transform().Position();
                target = MoveCharacter(*cap, from, target - from);
            }
        }
        // Only recorded here; the body itself is not moved by this call.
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
    rotation = FromBt(t.getRotation());
    centreOfMass = FromBt(t.getOrigin());
    // Undoes the shift of RebuildBody: a centre of mass at (5, 2, 0) with com (0, 1, 0) and no
    // rotation gives the position (5, 1, 0).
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
        // Velocities are zeroed first, so a body woken later does not go on with the motion it had
        // when it was put to sleep.
        b->rb->setLinearVelocity(btVector3(0, 0, 0));
        b->rb->setAngularVelocity(btVector3(0, 0, 0));
        b->rb->setActivationState(ISLAND_SLEEPING);
    } else {
        b->rb->activate(true);
    }
}

}  // namespace dw
