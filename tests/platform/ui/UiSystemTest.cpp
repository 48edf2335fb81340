// The UI frame as the player sees it: taps reach buttons the frame they show, sticks and hover follow
// the pointers, world panels follow what they hang on and the camera, and what scripts change during
// a frame is drawn that frame, also in frames without any pointer input.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiFixture.h"

namespace dw {
namespace {

// Runs a test's step in its frame step (between the UI's input and draw phases).
class Script : public Behaviour {
public:
    std::function<void()> step;
    void OnFrame() override {
        if (step) step();
    }
};

class Clicks : public Behaviour {
public:
    int pressed = 0, clicked = 0;
    void Pressed() { ++pressed; }
    void Clicked() { ++clicked; }
};

class UiSystemTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = MakeCanvas();
        script = tw.MakeWith<Script>("Script");
        clicks = tw.MakeWith<Clicks>("Clicks");
        tw.Frame();
    }
    // A 200x80 button centred at a reference point from the bottom-left.
    Button* MakeButton(Vec2 at) {
        GameObject* o = MakeRect("Button", root, {0, 0}, at, {200, 80});
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        b->onPress.Bind(clicks, &Clicks::Pressed);
        b->onClick.Bind(clicks, &Clicks::Clicked);
        return b;
    }
    void TapDown(Vec2 pixel) { Touch(InputEventType::TouchDown, ++finger, pixel); }
    void TapUp(Vec2 pixel) { Touch(InputEventType::TouchUp, finger, pixel); }
    // The drawn quad whose centre is nearest a pixel, or nullptr when nothing is drawn.
    const UiQuad* QuadNear(Vec2 pixel) const {
        const UiQuad* best = nullptr;
        float bestD = 1e30f;
        for (const UiQuad& q : ui->Batch().Quads()) {
            const float d = glm::length((q.min + q.max) * 0.5f - pixel);
            if (d < bestD) {
                bestD = d;
                best = &q;
            }
        }
        return best;
    }

    GameObject* root = nullptr;
    Script* script = nullptr;
    Clicks* clicks = nullptr;
    int64_t finger = 0;
};

TEST_F(UiSystemTest, AButtonTakesATapOnTheFrameItAppears) {
    // Quiet frames first: nothing asks for hit testing, so the UI keeps its drawn layout.
    const Vec2 at{300, 300}, elsewhere{900, 500};
    enum class Appears { MadeBetweenFrames, SwitchedOnBetweenFrames, ShownByAScript, MovedByAScript };
    for (Appears how : {Appears::MadeBetweenFrames, Appears::SwitchedOnBetweenFrames, Appears::ShownByAScript,
                        Appears::MovedByAScript}) {
        SCOPED_TRACE(static_cast<int>(how));
        clicks->pressed = clicks->clicked = 0;
        Button* b = nullptr;
        if (how == Appears::MadeBetweenFrames) {
            tw.Frames(3);
            b = MakeButton(at);
        } else if (how == Appears::SwitchedOnBetweenFrames) {
            b = MakeButton(at);
            b->gameObject().SetActive(false);
            tw.Frames(3);
            b->gameObject().SetActive(true);
        } else if (how == Appears::ShownByAScript) {
            b = MakeButton(at);
            b->gameObject().SetActive(false);
            tw.Frames(3);
            script->step = [b] { b->gameObject().SetActive(true); };
            tw.Frame();  // drawn for the first time in this frame
            ASSERT_NE(QuadNear(Px(at.x, at.y)), nullptr);
        } else {
            b = MakeButton(elsewhere);
            tw.Frames(3);
            script->step = [b, at] { b->gameObject().GetComponent<RectTransform>()->anchoredPosition = at; };
            tw.Frame();
            // The old place takes no tap once the button is drawn elsewhere.
            TapDown(Px(elsewhere.x, elsewhere.y));
            tw.Frame();
            TapUp(Px(elsewhere.x, elsewhere.y));
            tw.Frame();
            EXPECT_EQ(clicks->pressed, 0);
        }
        script->step = nullptr;
        TapDown(Px(at.x, at.y));
        tw.Frame();
        EXPECT_EQ(clicks->pressed, 1);
        TapUp(Px(at.x, at.y));
        tw.Frame();
        EXPECT_EQ(clicks->clicked, 1);
        tw->Destroy(&b->gameObject());
        tw.Frame();
    }
}

TEST_F(UiSystemTest, SticksReadTheFingerAndTheKeysAcrossQuietFrames) {
    GameObject* area = MakeRect("MoveJ", root, {0, 0}, {200, 200}, {200, 200});
    area->AddComponent<Image>();
    Joystick* stick = area->AddComponent<Joystick>();
    tw.Frames(3);

    // Keys hold the stick through frames in which no pointer moves.
    input->PushKey(KeyCode::D, true);
    for (int i = 0; i < 4; ++i) {
        tw.Frame();
        EXPECT_TRUE(stick->IsHeld());
        EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    }
    input->PushKey(KeyCode::D, false);
    tw.Frame();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    tw.Frames(3);

    // A drag after quiet frames: the axes follow the finger (radius 100 reference units), and a
    // finger held still keeps its deflection.
    Touch(InputEventType::TouchDown, 1, Px(200, 200));
    tw.Frame();
    const struct {
        Vec2 offset;
        float h, v;
    } path[] = {{{50, 0}, 0.5f, 0}, {{50, 0}, 0.5f, 0}, {{0, -100}, 0, -1}, {{-300, 0}, -1, 0}};
    for (const auto& p : path) {
        Touch(InputEventType::TouchMove, 1, Px(200 + p.offset.x, 200 + p.offset.y));
        tw.Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), p.h, 1e-4f) << p.offset.x << "," << p.offset.y;
        EXPECT_NEAR(Input::GetAxis("Vertical"), p.v, 1e-4f) << p.offset.x << "," << p.offset.y;
    }
    tw.Frames(2);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -1.0f, 1e-4f);
    Touch(InputEventType::TouchUp, 1, Px(100, 200));
    tw.Frame();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(UiSystemTest, HoverFollowsTheMouseAndTheButtonUnderIt) {
    Button* b = MakeButton({300, 300});
    tw.Frame();
    const Vec2 over = Px(300, 300), moved = Px(700, 300);
    auto drawnTint = [&](Vec2 at) {
        const UiQuad* q = QuadNear(at);
        return q ? q->color : Color{0, 0, 0, 0};
    };
    EXPECT_EQ(drawnTint(over), b->normalColor);

    input->PushMouseMove(over);
    tw.Frame();
    EXPECT_EQ(drawnTint(over), b->highlightedColor);
    tw.Frames(3);  // the mouse rests on it
    EXPECT_EQ(drawnTint(over), b->highlightedColor);

    // The button moves away under the resting mouse: the highlight goes within a frame.
    script->step = [b] { b->gameObject().GetComponent<RectTransform>()->anchoredPosition = {700, 300}; };
    tw.Frame();
    script->step = nullptr;
    tw.Frame();
    EXPECT_EQ(drawnTint(moved), b->normalColor);

    input->PushMouseMove(moved + Vec2(90, 30));  // just inside the corner
    tw.Frame();
    EXPECT_EQ(drawnTint(moved), b->highlightedColor);
    input->PushMouseMove(moved + Vec2(101, 0));  // just outside the right edge
    tw.Frame();
    EXPECT_EQ(drawnTint(moved), b->normalColor);
}

// Where a pinhole camera shows a world point: camera-space coordinates by the inverse pose, then the
// lens; no matrices.
Vec2 PinholePixel(const Transform& cam, float fovDegrees, Vec3 world, float w, float h) {
    const Vec3 local = glm::conjugate(cam.Rotation()) * (world - cam.Position());
    const float tanHalf = std::tan(fovDegrees * kDegToRad * 0.5f);
    return {(local.x / (local.z * tanHalf * (w / h)) + 1.0f) * 0.5f * w,
            (1.0f - local.y / (local.z * tanHalf)) * 0.5f * h};
}

TEST_F(UiSystemTest, AHealthBarFollowsAMovingEnemyAndAMovingCamera) {
    GameObject* camObj = tw.Make("Camera");
    camObj->tag = "MainCamera";
    Camera* cam = camObj->AddComponent<Camera>();
    GameObject* enemy = tw.Make("Enemy");
    GameObject* wc = MakeCanvas("BarCanvas");
    wc->SetParent(enemy);
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    wc->GetComponent<RectTransform>()->sizeDelta = {1, 1};
    wc->transform().SetLocalPosition({0, 2, 0});  // above the enemy's head
    GameObject* bar = tw.Make("HealthBar", wc);
    bar->AddComponent<RectTransform>()->sizeDelta = {10, 2};
    bar->transform().SetLocalScale({0.12f, 0.06f, 1});
    bar->AddComponent<Image>();

    // Each frame the script moves the enemy and the camera (and the lens or the screen) before the
    // bar is drawn.
    const struct {
        Vec3 enemy, camera, cameraEuler;
        float fov;
        int width, height;
    } frames[] = {
        {{0, 0, 5}, {0, 1.5f, -5}, {0, 0, 0}, 60, 1280, 720},
        {{1, 0, 6}, {0, 1.5f, -5}, {0, 0, 0}, 60, 1280, 720},
        {{1, 0, 6}, {-2, 3, -4}, {10, 15, 0}, 60, 1280, 720},
        {{-3, 0, 9}, {-2, 3, -4}, {10, -10, 0}, 45, 1280, 720},
        {{-3, 0, 9}, {-2, 3, -4}, {10, -10, 0}, 45, 1920, 1080},
        {{2, 0, 12}, {4, 8, -2}, {35, -20, 0}, 70, 1024, 768},
    };
    for (const auto& f : frames) {
        script->step = [&] {
            enemy->transform().SetPosition(f.enemy);
            camObj->transform().SetPosition(f.camera);
            camObj->transform().SetEulerAngles(f.cameraEuler);
            cam->fieldOfView = f.fov;
            Application::SetScreen(f.width, f.height, false);
        };
        tw.Frame();
        const Vec2 expected = PinholePixel(camObj->transform(), f.fov, f.enemy + Vec3(0, 2, 0),
                                           static_cast<float>(f.width), static_cast<float>(f.height));
        ASSERT_EQ(ui->Batch().Quads().size(), 1u) << f.enemy.x << "," << f.enemy.z;
        const UiQuad& q = ui->Batch().Quads()[0];
        const Vec2 centre = (q.min + q.max) * 0.5f;
        EXPECT_NEAR(centre.x, expected.x, 0.05f) << f.enemy.x << "," << f.enemy.z << " fov " << f.fov;
        EXPECT_NEAR(centre.y, expected.y, 0.05f) << f.enemy.x << "," << f.enemy.z << " fov " << f.fov;
        // The same place the game code gets from the camera.
        const Vec3 asked = cam->WorldToScreenPoint(f.enemy + Vec3(0, 2, 0));
        EXPECT_NEAR(asked.x, expected.x, 0.05f);
        EXPECT_NEAR(asked.y, expected.y, 0.05f);
    }
}

TEST_F(UiSystemTest, WhatAScriptChangesDuringAQuietFrameIsDrawnThatFrame) {
    GameObject* panel = MakeRect("Panel", root, {0, 0}, {300, 300}, {100, 100});
    panel->AddComponent<Image>();
    GameObject* hidden = MakeRect("Hidden", root, {0, 0}, {900, 300}, {50, 50});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    RectTransform* rt = panel->GetComponent<RectTransform>();

    const struct {
        const char* change;
        std::function<void()> step;
        size_t quads;
        Vec2 centre, size;  // of the quad nearest the centre, in pixels
    } cases[] = {
        {"moved",
         [&] {
             rt->anchoredPosition = {500, 200};
         },
         1,
         Px(500, 200),
         {100, 100}},
        {"resized",
         [&] {
             rt->sizeDelta = {40, 120};
         },
         1,
         Px(500, 200),
         {40, 120}},
        {"scaled",
         [&] {
             panel->transform().SetLocalScale({2, 2, 1});
         },
         1,
         Px(500, 200),
         {80, 240}},
        {"shown", [&] { hidden->SetActive(true); }, 2, Px(900, 300), {50, 50}},
        {"hidden", [&] { panel->SetActive(false); }, 1, Px(900, 300), {50, 50}},
        {"made",
         [&] {
             MakeRect("New", root, {0, 0}, {100, 600}, {30, 20})->AddComponent<Image>();
         },
         2,
         Px(100, 600),
         {30, 20}},
    };
    for (const auto& c : cases) {
        tw.Frames(2);  // quiet: no pointer input at all
        script->step = c.step;
        tw.Frame();
        script->step = nullptr;
        EXPECT_EQ(ui->Batch().Quads().size(), c.quads) << c.change;
        const UiQuad* q = QuadNear(c.centre);
        ASSERT_NE(q, nullptr) << c.change;
        EXPECT_NEAR(glm::length((q->min + q->max) * 0.5f - c.centre), 0.0f, 1e-3f) << c.change;
        EXPECT_NEAR(q->max.x - q->min.x, c.size.x, 1e-3f) << c.change;
        EXPECT_NEAR(q->max.y - q->min.y, c.size.y, 1e-3f) << c.change;
    }
}

TEST_F(UiSystemTest, DestroyedControlsAreNeverHit) {
    Button* below = MakeButton({300, 300});
    Button* top = MakeButton({300, 300});  // drawn over the first one
    tw.Frame();
    const Vec2 at = Px(300, 300);
    EXPECT_EQ(ui->HitTest(at), top);
    tw->Destroy(&top->gameObject());
    tw.Frame();
    // At once, between frames (a tool reading the screen): the one below answers.
    EXPECT_EQ(ui->HitTest(at), below);
    tw->Destroy(&below->gameObject());
    tw.Frame();
    EXPECT_EQ(ui->HitTest(at), nullptr);
    EXPECT_FALSE(ui->IsOverUi(at));
    TapDown(at);
    tw.Frame();
    TapUp(at);
    tw.Frame();
    EXPECT_EQ(clicks->pressed, 0);
}

}  // namespace
}  // namespace dw
