// A headless world with input and UI systems and a 1280x720 screen, plus builders for UI trees.
#pragma once

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace dw::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(1280, 720, false);
        input = tw->AddSystem(std::make_unique<InputSystem>());
        ui = tw->AddSystem(std::make_unique<UiSystem>(tw.world()));
    }
    void TearDown() override { Application::SetScreen(1280, 720, false); }

    GameObject* MakeCanvas(const std::string& name = "Canvas") {
        GameObject* o = tw.Make(name);
        o->AddComponent<RectTransform>();
        canvas = o->AddComponent<Canvas>();
        return o;
    }
    // A fixed-size element at a parent anchor, centred on it.
    GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
        GameObject* o = tw.Make(name, parent);
        o->AddComponent<RectTransform>()->Place(anchor, {0.5f, 0.5f}, position, size);
        return o;
    }
    // Screen pixel of a point given in reference units from the bottom-left, at the 720p screen.
    static Vec2 Px(float x, float yUp) { return {x, 720.0f - yUp}; }

    void Touch(InputEventType t, int64_t id, Vec2 p) { input->PushTouch(t, id, p); }

    TestWorld tw;
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace dw::test
