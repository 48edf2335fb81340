// Headless world for tests: builds objects, steps whole frames with a fixed frame time, queues draws.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace dw::test {

class TestWorld {
public:
    explicit TestWorld(const WorldConfig& config = {}, float frameTime = 1.0f / 60.0f);
    World& world() { return world_; }
    World* operator->() { return &world_; }

    // A live root object (or child of `parent`).
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return world_.CreateObject(name, parent);
    }
    template <class T>
    T* MakeWith(const std::string& name, GameObject* parent = nullptr) {
        return Make(name, parent)->AddComponent<T>();
    }

    void Frame() { world_.Step(frameTime_); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps frames until `seconds` of scaled time have passed (at least one frame).
    void Seconds(double seconds);
    void QueueDraws(std::initializer_list<double> values) {
        for (double v : values) world_.random().QueueValue(v);
    }
    float frameTime() const { return frameTime_; }
    void SetFrameTime(float t) { frameTime_ = t; }

private:
    World world_;
    float frameTime_;
};

// A fresh empty folder under the system temp dir, removed at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace dw::test
