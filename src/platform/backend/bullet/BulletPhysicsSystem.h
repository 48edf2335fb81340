// The physics system on Bullet: bodies as compound rigid bodies, static and trigger colliders as
// collision objects, joints as constraints, and the contact bookkeeping that turns manifolds into events.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/PhysicsSystem.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlappingPairCache;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTriangleMesh;
class btTypedConstraint;
struct btOverlapFilterCallback;

namespace dw {

class BulletPhysicsSystem : public PhysicsSystem {
public:
    BulletPhysicsSystem();
    ~BulletPhysicsSystem() override;

    void PhysicsStep(float stepSeconds) override;
    void SceneUnloading(Scene& scene) override;
    void SceneActivating(Scene& scene) override;

    void SetGravity(const Vec3& g) override;
    Vec3 Gravity() const override { return gravity_; }
    int OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                      bool hitTriggers) override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                 bool hitTriggers) override;
    Vec3 MoveCharacter(const CapsuleCollider& capsule, const Vec3& from, const Vec3& delta) override;
    size_t BodyCount() const override { return bodies_.size(); }
    size_t ColliderCount() const override { return colliders_.size(); }
    size_t ContactPairCount() const override { return pairs_.size(); }
    size_t ParkedCount() const override {
        return parkedShapes_.size() + parkedBodies_.size() + parkedJoints_.size();
    }

    // What a Bullet collision object stands for (its user pointer).
    struct Body;
    struct Shape;
    struct ObjectInfo {
        Body* body = nullptr;       // the body the object moves with, null for static
        Shape* collider = nullptr;  // the collider of a static or trigger object, null for a body
        int layer = 0;
        mutable int8_t listens = -1;  // a behaviour may hear this object's events; -1 until asked
    };
    // What a Bullet shape was built from: placing a collider again with the same values keeps it.
    struct ShapeKey {
        ColliderShape kind = ColliderShape::Box;
        Vec3 scale{0, 0, 0};
        Vec3 dims{0, 0, 0};  // box size; sphere radius; capsule radius, height, direction
        const void* mesh = nullptr;
        bool operator==(const ShapeKey&) const = default;
    };
    // A collider in the world, or parked while it is out of it (its Bullet objects kept).
    struct Shape {
        Collider* comp = nullptr;
        Body* body = nullptr;  // attached body
        int child = -1;        // index in the body's compound (solid colliders on a body)
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btTriangleMesh> mesh;
        std::unique_ptr<btCollisionObject> object;  // static or trigger colliders
        ObjectInfo info;
        ShapeKey built;          // what `shape` was made from
        bool shapeStale = true;  // the collider was edited: `shape` is made anew
        uint32_t version = 0;    // transform version when the static pose was taken
        bool dirty = true;
        size_t index = 0;  // in colliders_, or in parkedShapes_ while parked
    };
    // A body in the world, or parked while it is out of it (its Bullet body and compound kept).
    struct Body {
        Rigidbody* comp = nullptr;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> rb;
        std::vector<Shape*> solids;  // compound children, in child order
        ObjectInfo info;
        Vec3 com{0, 0, 0};  // centre of mass in the body object's frame (rotation only, metres)
        bool shapeDirty = true;
        bool kinematic = false;
        bool hasMovePos = false, hasMoveRot = false;
        Vec3 movePos{0, 0, 0};
        Quat moveRot{1, 0, 0, 0};
        bool hasWritten = false;
        Vec3 writtenPos{0, 0, 0};
        Quat writtenRot{1, 0, 0, 0};
        size_t index = 0;  // in bodies_, or in parkedBodies_ while parked
        // Bodies linked by joints, directly or through others, share a skeleton id (0: none); bones
        // of one skeleton never collide with each other, the joints hold them together.
        uintptr_t skeleton = 0;
    };

protected:
    void AddCollider(Collider& c) override;
    void RemoveCollider(Collider& c) override;
    void ReleaseCollider(Collider& c) override;
    void ColliderChanged(Collider& c) override;
    void AddBody(Rigidbody& b) override;
    void RemoveBody(Rigidbody& b) override;
    void ReleaseBody(Rigidbody& b) override;
    void BodySettingsChanged(Rigidbody& b) override;
    void AddJoint(Joint& j) override;
    void RemoveJoint(Joint& j) override;
    void ReleaseJoint(Joint& j) override;
    void Flush() override;
    void LayerMatrixChanged() override;
    Vec3 BodyVelocity(const Rigidbody& b, bool angular) const override;
    void SetBodyVelocity(Rigidbody& b, const Vec3& v, bool angular) override;
    void PushBody(Rigidbody& b, const Vec3& v, ForceMode mode, bool torque, const Vec3* worldPoint) override;
    void MoveBody(Rigidbody& b, const Vec3* position, const Quat* rotation) override;
    bool BodyPose(const Rigidbody& b, Vec3& position, Quat& rotation, Vec3& centreOfMass) const override;
    bool BodySleeping(const Rigidbody& b) const override;
    void SetBodySleeping(Rigidbody& b, bool sleeping) override;

private:
    struct JointRec;
    struct Pair {
        uint64_t key = 0;
        Shape* a = nullptr;  // lower serial
        Shape* b = nullptr;
        bool trigger = false;
        bool alive = true;     // false once ended by a collider leaving
        uint8_t told = 0;      // sides (bit 0: a, bit 1: b) that received the begin / enter
        uint8_t heardEnd = 0;  // sides that received the end / exit after it
        int pointCount = 0;
        ContactPoint points[4];  // normals point from b toward a
    };
    enum class EventType { Begin, End, Enter, Stay, Exit };
    struct Event {
        Event(EventType t, size_t p, Collider* x, Collider* y) : type(t), pair(p), a(x), b(y) {}
        EventType type;
        size_t pair;  // index in pairs_ (Begin, Enter, Stay)
        Ref<Collider> a, b;
        int pointCount = 0;
        ContactPoint points[4];
    };

    Shape* ShapeOf(const Collider& c) const { return static_cast<Shape*>(Handle(c)); }
    Body* BodyOf(const Rigidbody& b) const { return static_cast<Body*>(Handle(b)); }
    Body* ResolveBody(Collider& c);
    void PlaceShape(Shape& s);
    void DetachShape(Shape& s);
    void BuildShape(Shape& s);
    void RebuildBody(Body& b);
    void ApplyBodySettings(Body& b, bool teleport);
    void MarkSubtreeDirty(GameObject& o);
    void BuildJoints();
    void GroupSkeletons();
    void DisableConstraint(JointRec& j);
    void FreeConstraint(JointRec& j);
    void DisableJointsOf(Body& b);
    void ClearCompound(Body& b);
    template <class T>
    static void Park(std::vector<T*>& list, T* rec);
    template <class T>
    static void Unpark(std::vector<T*>& list, T* rec);
    void SortBodies();
    void SyncBeforeStep(float dt);
    void WriteBackAfterStep();
    void CollectPairs();
    void DeliverEvents();
    void DeliverOpening(const Event& e);
    bool InWorld(const Collider* c) const;
    void Deliver(EventType type, Collider& self, Collider& other, const ContactPoint* points, int count,
                 bool flip);
    void WakeAround(const btCollisionObject& o);
    void EndPairsOf(Shape& s);
    void RefreshLayer(btCollisionObject& o, ObjectInfo& info, int layer);
    bool PoseOfCollider(const Collider& c, Vec3& pos, Quat& rot) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlappingPairCache> pairCache_;  // outlives the broadphase that uses it
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    Vec3 gravity_{0, -9.81f, 0};

    std::vector<Shape*> colliders_;  // owned
    std::vector<Body*> bodies_;      // owned
    std::vector<JointRec*> joints_;  // owned
    std::vector<Body*> writeOrder_;  // bodies, parents before children
    bool structureDirty_ = false;
    bool orderDirty_ = false;
    bool jointsDirty_ = false;
    bool skeletonsDirty_ = false;  // a joint was linked or unlinked since the last grouping
    bool quiet_ = false;           // scene teardown: no events
    bool stepping_ = false;

    std::vector<Pair> pairs_;  // open pairs after the last step, sorted by key
    struct PointRec {
        Shape* a = nullptr;  // lower serial
        Shape* b = nullptr;
        bool trigger = false;
        ContactPoint point;  // normal from b toward a
    };
    std::vector<PointRec> points_;                           // scratch: contact points of this step
    std::vector<std::pair<uint64_t, uint32_t>> pointOrder_;  // scratch: pair key, index in points_
    std::vector<Pair> current_;                              // scratch: pairs found this step
    std::vector<Pair> merged_;                               // scratch
    std::vector<Event> events_;                              // scratch
    std::vector<GameObject*> receivers_;
    std::vector<Shape*> parkedShapes_;     // records of colliders out of the world (owned)
    std::vector<Body*> parkedBodies_;      // the same for bodies (owned)
    std::vector<JointRec*> parkedJoints_;  // the same for joints (owned)
    std::vector<Shape*> freeShapes_;       // records of destroyed colliders, for reuse (owned)
    std::vector<Body*> freeBodies_;        // the same for bodies (owned)
    struct Ending {
        Ref<Collider> other;
        bool trigger;
    };
    std::vector<Ending> endings_;                    // scratch of EndPairsOf, a stack for nested calls
    std::vector<std::pair<int, size_t>> orderKeys_;  // scratch of SortBodies: depth, index
    std::vector<size_t> skeletonRoots_;              // scratch: union-find over bodies_
    std::vector<size_t> skeletonSizes_;              // scratch: bodies per root
};

}  // namespace dw
