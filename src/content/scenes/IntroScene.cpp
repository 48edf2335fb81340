// The logo over a dark backdrop, a camera, and the intro timer.
#include "content/scenes/IntroScene.h"

#include "content/menu/MenuWidgets.h"
#include "match/Tags.h"
#include "menu/introSkipper.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace dw {

// Fills the world with a still picture, a camera and one canvas of text, then leaves the rest to
// the introSkipper component. Nothing here is kept or updated afterwards.
void IntroScene::Build(World& w) {
    RenderSettings::Reset();
    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = tags::kMainCamera;
    cam->AddComponent<Camera>()->clearColor = {0.04f, 0.04f, 0.05f, 1};

    GameObject* canvas = MenuWidgets::Canvas(w, "IntroCanvas", 0);
    // The stripe covers y from -25 to -15, in the gap between the logo, whose box ends at -10, and
    // the line below, whose box starts at -60.
    MenuWidgets::Panel(w, "Stripe", canvas, {0.5f, 0.5f}, {0, -20}, {2400, 10}, {0.8f, 0.16f, 0.14f, 1});
    MenuWidgets::Label(w, "Logo", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {1000, 160}, "DEADWAVE", 140,
                       TextAlign::MiddleCenter, {0.92f, 0.2f, 0.16f, 1});
    MenuWidgets::Label(w, "Line", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -90}, {1000, 60},
                       "SURVIVE THE WAVES", 40, TextAlign::MiddleCenter, {0.85f, 0.85f, 0.85f, 1});
    w.CreateObject("IntroSkipper")->AddComponent<introSkipper>();
}

}  // namespace dw
