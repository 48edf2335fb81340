// Splash and slider start inactive; the tip sits on the topmost canvas so it shows at once.
#include "content/menu/LoadingScreen.h"

#include "content/menu/MenuWidgets.h"
#include "menu/UIControl.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace dw {

// Builds two canvases and hands the widgets on them to one UIControl, which sits on the lower
// canvas. The splash and the slider are assembled in full and then switched off, with their
// pointers stored for later use. The tip has a canvas of its own at order 51, above the splash's
// 50, so the full-screen splash can't cover it.
UIControl* LoadingScreen::Build(World& w) {
    GameObject* canvas = MenuWidgets::Canvas(w, "LoadingCanvas", 50);
    auto* ui = canvas->AddComponent<UIControl>();
    ui->tips = {
        "Tip: headshots are not a thing here. Just keep shooting.",
        "Tip: the last zombie of a wave drops a chest of coins.",
        "Tip: giants hit from far away. Keep your distance.",
        "Tip: exploding zombies blink before they burst.",
        "Tip: slow motion gives you time to line up a shot.",
        "Tip: a shield power-up takes the next hits for you.",
        "Tip: better guns are waiting in the weapon shop.",
    };

    Image* splash = MenuWidgets::Backdrop(w, "Splash", canvas, {0.05f, 0.05f, 0.07f, 1.0f});
    MenuWidgets::Label(w, "SplashTitle", &splash->gameObject(), {0.5f, 0.6f}, {0.5f, 0.5f}, {0, 0},
                       {900, 140}, "DEADWAVE", 110, TextAlign::MiddleCenter, {0.9f, 0.2f, 0.16f, 1});
    MenuWidgets::Label(w, "SplashLoading", &splash->gameObject(), {0.5f, 0.6f}, {0.5f, 0.5f}, {0, -100},
                       {600, 50}, "LOADING", 36, TextAlign::MiddleCenter, {0.85f, 0.85f, 0.85f, 1});
    // Both titles are children of the splash, so this one call hides them with it.
    splash->gameObject().SetActive(false);
    ui->splash = splash;

    GameObject* bar = MenuWidgets::Rect(w, "LoadSlider", canvas, {0.5f, 0}, {0.5f, 0}, {0, 130}, {700, 26});
    Slider* slider = bar->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;  // the made-up progress grows by at most 0.3 a step
    MenuWidgets::Backdrop(w, "Track", bar, {0.15f, 0.15f, 0.18f, 0.9f});
    Image* fill = MenuWidgets::Backdrop(w, "Fill", bar, {0.85f, 0.2f, 0.16f, 1});
    // The fill is stretched over the bar, so a negative size delta makes it 6 units smaller than
    // the track on each axis and the track shows around it.
    fill->GetComponent<RectTransform>()->sizeDelta = {-6, -6};
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->SetValue(0);
    bar->SetActive(false);
    ui->loadSlider = slider;

    GameObject* tips = MenuWidgets::Canvas(w, "TipCanvas", 51);
    // Starts empty: the words come from the `tips` list given to the UIControl above.
    ui->tipText = MenuWidgets::Label(w, "Tip", tips, {0.5f, 0}, {0.5f, 0}, {0, 40}, {1100, 70}, "", 28);
    return ui;
}

}  // namespace dw
