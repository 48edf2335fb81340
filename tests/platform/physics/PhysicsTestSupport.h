// Shared helpers for physics tests: a world with physics installed and an event recorder.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace dw::test {

// Records every physics event its object receives, with the other side's name.
class EventRecorder : public Behaviour {
public:
    struct Entry {
        std::string kind;   // "begin", "end", "enter", "stay", "exit"
        std::string other;  // other object's name
        std::string tag;
        int layer = 0;
        int points = 0;
        uint64_t frame = 0;
    };
    std::vector<Entry> log;

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : log) n += e.kind == kind;
        return n;
    }
    void OnContactBegin(const Contact& c) override {
        Add("begin", c.gameObject->name, c.Tag(), c.Layer(), c.pointCount);
    }
    void OnContactEnd(const Contact& c) override {
        Add("end", c.gameObject->name, c.Tag(), c.Layer(), c.pointCount);
    }
    void OnTriggerEnter(Collider& o) override {
        Add("enter", o.gameObject().name, o.gameObject().tag, o.gameObject().layer, 0);
    }
    void OnTriggerStay(Collider& o) override {
        Add("stay", o.gameObject().name, o.gameObject().tag, o.gameObject().layer, 0);
    }
    void OnTriggerExit(Collider& o) override {
        Add("exit", o.gameObject().name, o.gameObject().tag, o.gameObject().layer, 0);
    }

private:
    void Add(const char* kind, const std::string& other, const std::string& tag, int layer, int points) {
        log.push_back({kind, other, tag, layer, points, world().clock().FrameCount()});
    }
};

class PhysicsWorld : public TestWorld {
public:
    explicit PhysicsWorld(float frameTime = 0.02f) : TestWorld({}, frameTime) {
        PhysicsSystem::Install(world());
    }
    PhysicsSystem& physics() { return *PhysicsSystem::Of(world()); }

    // A static box (no body) with its centre at `pos`.
    GameObject* StaticBox(const std::string& name, const Vec3& pos, const Vec3& size) {
        GameObject* o = Make(name);
        o->transform().SetPosition(pos);
        o->AddComponent<BoxCollider>(size);
        return o;
    }
    // A box with a body.
    GameObject* BodyBox(const std::string& name, const Vec3& pos, const Vec3& size, bool kinematic,
                        float mass = 1.0f) {
        GameObject* o = Make(name);
        o->transform().SetPosition(pos);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetIsKinematic(kinematic);
        o->AddComponent<BoxCollider>(size);
        return o;
    }
};

}  // namespace dw::test
