// The preview HUD, built the way the match scenes will build theirs: canvases, rects, bound buttons.
#include "content/scenes/UiPreviewScene.h"

#include <cmath>

#include "content/demo/UiPreviewDirector.h"
#include "content/menu/MenuWidgets.h"
#include "content/scenes/AnimPreviewScene.h"
#include "content/tex/TextureFactory.h"
#include "match/Tags.h"
#include "platform/app/RunReport.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace dw {

namespace {

// Builds a sample HUD over the animation preview and wires it to a director object. The helpers
// create one widget each and return the component that Build needs later. Build creates the
// director before the widgets, binds three buttons to its methods and stores the widget pointers
// in its fields. It also registers a run report entry, once per process, that reads the numbers
// from whichever world is current at that time.
Image* Fill(World& w, const char* name, GameObject* parent, Color c) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    Image* img = o->AddComponent<Image>();
    img->color = c;
    return img;
}

// Makes a 0 to 100 bar that starts full. The range is set before SetValue, so that 100 is already
// the upper end. The fill must be a child of the slider's own object, as its stretched rect is
// measured against it.
Slider* Bar(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
            Color fill) {
    GameObject* o = MenuWidgets::Rect(w, name, parent, anchor, pivot, pos, size);
    Slider* s = o->AddComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 100;
    Fill(w, "Background", o, {0.05f, 0.05f, 0.08f, 0.75f});
    Image* f = Fill(w, "Fill", o, fill);
    // On a stretched rect a negative sizeDelta shrinks it against the parent: the 320 by 34 health
    // bar gets a full fill of 314 by 28.
    f->GetComponent<RectTransform>()->sizeDelta = {-6, -6};  // a 3-unit frame
    s->fillRect = f->GetComponent<RectTransform>();
    s->SetValue(100);
    return s;
}

// The label has the button's size and is centred on it, so the text stays in the middle whichever
// anchor and pivot the button uses.
Button* MakeButton(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                   Vec2 size, const char* label, Color c) {
    GameObject* o = MenuWidgets::Rect(w, name, parent, anchor, pivot, pos, size);
    Image* img = o->AddComponent<Image>();
    img->color = c;
    Button* b = o->AddComponent<Button>();
    MenuWidgets::Label(w, "Label", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, label, 24,
                       TextAlign::MiddleCenter);
    return b;
}

// The ring image and the Joystick share the area object, while the knob is a child so that it can
// move without the ring. At rest the 100-wide knob sits in the middle of the 240-wide area, with
// 70 on each side. The role picks the knob's colour as well as the stick's job.
Joystick* Stick(World& w, const char* name, const char* tag, GameObject* parent, Vec2 anchor, Vec2 pos,
                JoystickRole role, const TextureRef& disc, const TextureRef& ring) {
    GameObject* area = MenuWidgets::Rect(w, name, parent, anchor, {0.5f, 0.5f}, pos, {240, 240});
    area->tag = tag;
    Image* bg = area->AddComponent<Image>();
    bg->sprite = Sprite(ring);
    bg->color = {1, 1, 1, 0.55f};
    Joystick* j = area->AddComponent<Joystick>();
    j->role = role;
    GameObject* knob = MenuWidgets::Rect(w, "Knob", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Image* k = knob->AddComponent<Image>();
    k->sprite = Sprite(disc);
    k->color = role == JoystickRole::Move ? Color{0.55f, 0.8f, 1.0f, 0.8f} : Color{1.0f, 0.45f, 0.35f, 0.8f};
    j->knob = knob->GetComponent<RectTransform>();
    return j;
}
}  // namespace

void UiPreviewScene::Build(World& w) {
    const TextureRef disc = TextureFactory::Disc("StickKnob", 128, 0.0f);
    // Used by both sticks and again by the reload ring further down.
    const TextureRef ring = TextureFactory::Disc("StickRing", 256, 0.12f);

    // The HUD floats over the animated figures of the animation preview.
    AnimPreviewScene::Build(w);

    GameObject* hud = w.CreateObject("HUD");
    hud->tag = tags::kUI;
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();

    auto* director = w.CreateObject("UiPreview")->AddComponent<UiPreviewDirector>();

    // Top left: health bar with its text, and a power-up bar below it.
    Slider* health =
        Bar(w, tags::kHealthSlider, hud, {0, 1}, {0, 1}, {30, -30}, {320, 34}, {0.85f, 0.15f, 0.15f, 1});
    // Bar uses the string only as the object's name. The tag is a separate field, so it is set
    // here for lookups by tag.
    health->gameObject().tag = tags::kHealthSlider;
    Text* healthText =
        MenuWidgets::Label(w, tags::kHealthText, &health->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                           {320, 34}, "100/100", 22, TextAlign::MiddleCenter);
    healthText->gameObject().tag = tags::kHealthText;
    // The health bar ends 64 below the top, so this one leaves a gap of 16.
    Slider* speed = Bar(w, "SpeedBar", hud, {0, 1}, {0, 1}, {30, -80}, {200, 20}, {0.95f, 0.8f, 0.2f, 1});
    // Anchored to the bar's right end with its own left edge as pivot, so the text starts 10 units
    // past the bar and follows it.
    MenuWidgets::Label(w, "SpeedLabel", &speed->gameObject(), {1, 0.5f}, {0, 0.5f}, {10, 0}, {160, 30},
                       "x2 SPEED", 18, TextAlign::MiddleLeft, {1, 0.9f, 0.5f, 1});

    // Top centre: wave and timer.
    Text* wave = MenuWidgets::Label(w, "WaveText", hud, {0.5f, 1}, {0.5f, 1}, {0, -18}, {400, 60}, "WAVE 1",
                                    48, TextAlign::MiddleCenter);
    // The wave text starts at 18 and is 60 high, so the timer begins right below it at 78.
    Text* timer = MenuWidgets::Label(w, "Timer", hud, {0.5f, 1}, {0.5f, 1}, {0, -78}, {200, 40}, "00:00", 32,
                                     TextAlign::MiddleCenter);

    // Top right: kills and a pause button.
    MenuWidgets::Label(w, "KillLabel", hud, {1, 1}, {1, 1}, {-140, -24}, {160, 40}, "KILLS", 26,
                       TextAlign::MiddleRight, {1, 0.85f, 0.85f, 1});
    Text* kills = MenuWidgets::Label(w, "KillCounter", hud, {1, 1}, {1, 1}, {-140, -60}, {160, 44}, "0", 40,
                                     TextAlign::MiddleRight);
    // Covers 24 to 114 from the right edge. The kill texts end at 140 and so stay 26 clear of it.
    Button* pause =
        MakeButton(w, "Pause", hud, {1, 1}, {1, 1}, {-24, -24}, {90, 70}, "II", {0.1f, 0.1f, 0.12f, 0.7f});
    (void)pause;

    // Bottom: the two sticks with their tags, a reload button with a radial ring, demo buttons.
    Joystick* move =
        Stick(w, "MoveStick", tags::kMoveJ, hud, {0, 0}, {200, 190}, JoystickRole::Move, disc, ring);
    Joystick* fire =
        Stick(w, "FireStick", tags::kFireJ, hud, {1, 0}, {-200, 190}, JoystickRole::Aim, disc, ring);
    // The pivot is the centre, so the button's right edge is 390 - 48 = 342 from the screen's
    // right side, 22 clear of the fire stick's area, which begins at 320.
    Button* reload = MakeButton(w, "Reload", hud, {1, 0}, {0.5f, 0.5f}, {-390, 120}, {96, 96}, "R",
                                {0.15f, 0.15f, 0.2f, 0.75f});
    reload->gameObject().tag = tags::kReload;
    GameObject* ringObj = MenuWidgets::Rect(w, "ReloadRing", &reload->gameObject(), {0.5f, 0.5f},
                                            {0.5f, 0.5f}, {0, 0}, {84, 84});
    Image* reloadRing = ringObj->AddComponent<Image>();
    reloadRing->sprite = Sprite(ring);
    reloadRing->color = {0.4f, 1.0f, 0.5f, 0.9f};
    // Radial filling draws only part of the ring: 0.6 is an arc of 216 degrees, shown until
    // another value is set.
    reloadRing->fillMethod = ImageFill::Radial360;
    reloadRing->fillAmount = 0.6f;
    // With the pivot at the bottom centre, this button and the next cover -210 to -10 and 10 to
    // 210 around the middle of the screen, 20 apart.
    Button* addKill = MakeButton(w, "AddKill", hud, {0.5f, 0}, {0.5f, 0}, {-110, 30}, {200, 64}, "+1 KILL",
                                 {0.2f, 0.5f, 0.25f, 0.85f});
    Button* nextWave = MakeButton(w, "NextWave", hud, {0.5f, 0}, {0.5f, 0}, {110, 30}, {200, 64}, "NEXT WAVE",
                                  {0.25f, 0.3f, 0.6f, 0.85f});

    // The bindings hold the director's pointer, so it has to exist before this point and live as
    // long as the buttons; both belong to the same world.
    addKill->onClick.Bind(director, &UiPreviewDirector::KillCounter);
    nextWave->onClick.Bind(director, &UiPreviewDirector::NextWave);
    reload->onClick.Bind(director, &UiPreviewDirector::ReloadWeapon);

    // The director gets plain pointers and owns none of the widgets, so a widget destroyed earlier
    // than the director would leave a dangling pointer here.
    director->killText = kills;
    director->timerText = timer;
    director->healthText = healthText;
    director->waveText = wave;
    director->healthSlider = health;
    director->speedSlider = speed;
    director->reloadRing = reloadRing;
    director->moveStick = move;
    director->fireStick = fire;

    // The scene can be built several times in one process, but the contributor list is not tied to
    // a world. Without this flag each build would add another copy.
    static bool reportRegistered = false;
    if (!reportRegistered) {
        reportRegistered = true;
        RunReport::AddContributor([](RunReport& r) {
            // The lambda captures nothing and looks everything up when the report is made, so it
            // holds no pointer into a world that is gone. Without a world it adds nothing, and the
            // kill count appears only if the current world has the director.
            if (!World::HasCurrent()) return;
            World& cw = World::Current();
            if (const UiSystem* ui = cw.GetSystem<UiSystem>()) {
                r.SetNumber("ui_quads", static_cast<double>(ui->Batch().Quads().size()));
                r.SetNumber("ui_elements", static_cast<double>(ui->ElementCount()));
            }
            if (const auto* d = cw.FindObjectOfType<UiPreviewDirector>())
                r.SetNumber("ui_preview_kills", d->kills);
        });
    }
}

}  // namespace dw
