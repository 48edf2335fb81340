// A headless world with the game's scenes and the null backend's systems, a data folder of its own,
// and taps on UI objects by name, as a player's finger would land on them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/SceneCatalog.h"
#include "menu/save/SaveOperations.h"
#include "platform/app/Application.h"
#include "platform/backend/null/NullBackend.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace dw::test {

class MenuWorld {
public:
    explicit MenuWorld(int coins = 0) : world_(Config(dir_)) {
        Application::SetScreen(1280, 720, false);
        backend_.InstallSystems(world_);
        SceneCatalog::RegisterAll(world_);
        if (coins > 0) SaveOperations::SaveCoins(world_.dataFolder(), coins);
    }
    World& world() { return world_; }
    World* operator->() { return &world_; }
    const DataFolder& folder() const { return world_.dataFolder(); }

    void Load(int scene) {
        world_.LoadScene(scene);
        Frames(2);
    }
    void Frame() { world_.Step(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps until the scene is the active one, at most `seconds` of frames; true when it is. A
    // background load waits for work off the main thread (the navigation bake), so frames taken
    // while a load is pending are not counted and pause a moment, up to 20 s of wall time.
    bool RunUntilScene(int scene, double seconds) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < seconds * 60 && world_.ActiveSceneIndex() != scene;) {
            Frame();
            if (world_.IsLoading() && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else {
                ++i;
            }
        }
        if (world_.ActiveSceneIndex() != scene) return false;
        Frames(2);  // first frames of the new scene
        return true;
    }
    // The screen centre of a UI object found by name (active objects only).
    Vec2 CentreOf(const std::string& name) {
        GameObject* o = world_.Find(name);
        EXPECT_NE(o, nullptr) << name << " is not on screen";
        if (!o) return {-1, -1};
        const auto* rt = o->GetComponent<RectTransform>();
        return rt ? rt->ScreenRect().Center() : Vec2{-1, -1};
    }
    // A one-finger tap: down in one frame, up in the next, then a frame for what it opened.
    void Tap(Vec2 pixel) {
        Input()->PushTouch(InputEventType::TouchDown, 1, pixel);
        Frame();
        Input()->PushTouch(InputEventType::TouchUp, 1, pixel);
        Frames(2);
    }
    void TapOn(const std::string& name) { Tap(CentreOf(name)); }
    bool Shown(const std::string& name) { return world_.Find(name) != nullptr; }
    InputSystem* Input() { return world_.GetSystem<InputSystem>(); }

private:
    static WorldConfig Config(const TempDir& d) {
        WorldConfig c;
        c.dataDir = d.path();
        return c;
    }
    TempDir dir_;  // before the world, which keeps its path
    World world_;
    NullBackend backend_;
};

}  // namespace dw::test
