// HUD layout in reference units (720 high; at least 720 wide), the sticks wired to their touch
// state, and the banner clips of the HUD animator.
#include "content/hud/MatchHud.h"

#include <memory>

#include "content/hud/ActionButton.h"
#include "content/hud/HudScaler.h"
#include "content/hud/PauseMenuButton.h"
#include "content/menu/MenuWidgets.h"
#include "content/tex/TextureFactory.h"
#include "match/PMenu.h"
#include "match/PowUI.h"
#include "match/Tags.h"
#include "menu/SettingsOptions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/FireTouch.h"

namespace dw {

namespace {

constexpr Color kPanel{0.05f, 0.05f, 0.08f, 0.6f};
constexpr Color kCoinGold{1.0f, 0.84f, 0.2f, 1};

Image* Fill(World& w, const char* name, GameObject* parent, Color c, Vec2 inset = {0, 0}) {
    GameObject* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->Stretch();
    rt->sizeDelta = inset;
    Image* img = o->AddComponent<Image>();
    img->color = c;
    return img;
}

Slider* Bar(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
            Color fill, float maxValue) {
    GameObject* o = MenuWidgets::Rect(w, name, parent, anchor, pivot, pos, size);
    Slider* s = o->AddComponent<Slider>();
    s->minValue = 0;
    s->maxValue = maxValue;
    Fill(w, "Background", o, kPanel);
    s->fillRect = Fill(w, "Fill", o, fill, {-6, -6})->GetComponent<RectTransform>();
    s->SetValue(maxValue);
    return s;
}

// A stick area with its ring, knob and touch state; `tag` is "MoveJ" or "FireJ".
GameObject* Stick(World& w, const char* name, const char* tag, GameObject* parent, Vec2 anchor, Vec2 pos,
                  JoystickRole role, const TextureRef& disc, const TextureRef& ring, Color knobColor) {
    GameObject* area = MenuWidgets::Rect(w, name, parent, anchor, {0.5f, 0.5f}, pos, {210, 210});
    area->tag = tag;
    Image* bg = area->AddComponent<Image>();
    bg->sprite = Sprite(ring);
    bg->color = {1, 1, 1, 0.5f};
    Joystick* j = area->AddComponent<Joystick>();
    j->role = role;
    GameObject* knob = MenuWidgets::Rect(w, "Knob", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
    Image* k = knob->AddComponent<Image>();
    k->sprite = Sprite(disc);
    k->color = knobColor;
    j->knob = knob->GetComponent<RectTransform>();
    FireTouch* touch = area->AddComponent<FireTouch>();
    j->onPress.Bind(touch, &FireTouch::Press);
    j->onRelease.Bind(touch, &FireTouch::Release);
    return area;
}

// A banner under the "UI" object, hidden until the animator shows it.
GameObject* Banner(World& w, GameObject* ui, const char* name, const char* text, Color color) {
    GameObject* b = MenuWidgets::Rect(w, name, ui, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {520, 90});
    Fill(w, "Backing", b, {0, 0, 0, 0.45f});
    MenuWidgets::Label(w, "Text", b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 90}, text, 56,
                       TextAlign::MiddleCenter, color);
    b->SetActive(false);
    return b;
}

Button* RoundButton(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                    Vec2 size, const char* label, const TextureRef& disc) {
    GameObject* o = MenuWidgets::Rect(w, name, parent, anchor, pivot, pos, size);
    Image* img = o->AddComponent<Image>();
    img->sprite = Sprite(disc);
    img->color = {0.15f, 0.15f, 0.2f, 0.75f};
    Button* b = o->AddComponent<Button>();
    MenuWidgets::Label(w, "Label", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, label, size.y * 0.42f,
                       TextAlign::MiddleCenter);
    return b;
}

Button* PanelButton(World& w, const char* name, GameObject* parent, Vec2 pos, const char* label,
                    Color color) {
    GameObject* o = MenuWidgets::Rect(w, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {260, 70});
    Image* img = o->AddComponent<Image>();
    img->color = color;
    Button* b = o->AddComponent<Button>();
    MenuWidgets::Label(w, "Label", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 70}, label, 34,
                       TextAlign::MiddleCenter);
    return b;
}

// The pause panel under the "UI" object, shown by the animator while paused: the title, resume and
// menu. Its PMenu slides it sideways when the pause button paused the match.
void PausePanel(World& w, GameObject* ui, MatchHud& h) {
    GameObject* p =
        MenuWidgets::Rect(w, "PauseBanner", ui, {0.5f, 0.5f}, {0.5f, 0.5f}, {PMenu::kHiddenX, 0}, {340, 330});
    Fill(w, "Backing", p, {0, 0, 0, 0.6f});
    MenuWidgets::Label(w, "Text", p, {0.5f, 1}, {0.5f, 1}, {0, -14}, {340, 80}, "PAUSED", 56,
                       TextAlign::MiddleCenter);
    h.resume = PanelButton(w, "ResumeButton", p, {0, -10}, "RESUME", {0.2f, 0.55f, 0.25f, 0.95f});
    h.menu = PanelButton(w, "MenuButton", p, {0, -100}, "MENU", {0.35f, 0.35f, 0.4f, 0.95f});
    h.menu->onClick.Bind(h.menu->gameObject().AddComponent<PauseMenuButton>(), &PauseMenuButton::Menu);
    h.pauseMenu = p->AddComponent<PMenu>();
    h.pauseMenu->Hud = h.controls;
    p->SetActive(false);
}

// Idle shows nothing; "Died" holds the death banner; "WaveClear" shows its banner for two seconds;
// "PauseIn" holds the pause panel until "PauseOut".
std::shared_ptr<const AnimatorController> HudController() {
    static const auto c = [] {
        auto show = [](const char* name, const char* path, float length, bool loop, bool hideAtEnd) {
            auto clip = std::make_shared<AnimationClip>(name, length, loop);
            clip->Active(path, 0.0f, true);
            clip->Active(path, length * 0.999f, !hideAtEnd);
            return clip;
        };
        auto idle = std::make_shared<AnimationClip>("HudIdle", 1.0f, true);
        for (const char* p : {"DiedBanner", "WaveClearBanner", "PauseBanner"}) idle->Active(p, 0.0f, false);
        auto ctl = std::make_shared<AnimatorController>("Hud");
        ctl->Param("Died", AnimParamType::Bool)
            .Param("WaveClear", AnimParamType::Trigger)
            .Param("PauseIn", AnimParamType::Trigger)
            .Param("PauseOut", AnimParamType::Trigger);
        const int idleState = ctl->AddState("Idle", idle);
        const int died = ctl->AddState("Died", show("HudDied", "DiedBanner", 1.0f, true, false));
        const int clear =
            ctl->AddState("WaveClear", show("HudWaveClear", "WaveClearBanner", 2.0f, false, true));
        auto pausedClip = show("HudPaused", "PauseBanner", 1.0f, true, false);
        for (const char* p : {"DiedBanner", "WaveClearBanner"}) pausedClip->Active(p, 0.0f, false);
        const int paused = ctl->AddState("Paused", pausedClip);
        ctl->AddTransition(idleState, died, 0.0f).If("Died");
        ctl->AddTransition(clear, died, 0.0f).If("Died");
        ctl->AddTransition(idleState, clear, 0.0f).If("WaveClear");
        ctl->AddTransition(clear, idleState, 0.0f).ExitTime(1.0f);
        // Also after the hero's death: the panel with its resume button is the way back. Resuming
        // goes through idle, which shows the death banner again.
        for (int from : {idleState, clear, died}) ctl->AddTransition(from, paused, 0.0f).If("PauseIn");
        ctl->AddTransition(paused, idleState, 0.0f).If("PauseOut");
        return std::shared_ptr<const AnimatorController>(ctl);
    }();
    return c;
}

}  // namespace

MatchHud MatchHud::Build(World& w, bool endless) {
    const SettingsOptions options = SettingsOptions::Read();
    const TextureRef disc = TextureFactory::Disc("HudDisc", 128, 0.0f);
    const TextureRef ring = TextureFactory::Disc("HudRing", 256, 0.1f);
    MatchHud h;
    h.canvas = w.CreateObject("HUD");
    h.canvas->AddComponent<RectTransform>();
    h.canvas->AddComponent<Canvas>();
    h.canvas->AddComponent<HudScaler>()->percent = options.hudScale;
    // Everything the pause hides; the "UI" object (banners, power-up bars, pause panel) stays.
    h.controls = w.CreateObject("Controls", h.canvas);
    h.controls->AddComponent<RectTransform>()->Stretch();
    GameObject* c = h.controls;

    // The damage overlay covers everything and starts clear.
    h.blood = Fill(w, "DamageOverlay", c, {0.75f, 0.0f, 0.0f, 0.0f});

    // Top left: health bar with its text, the coins of the match, the survival time in endless mode.
    Slider* health = Bar(w, "HealthSlider", c, {0, 1}, {0, 1}, {20, -18}, {230, 30},
                         SettingsOptions::HealthBarColor(options.colourSafe), 100);
    health->gameObject().tag = tags::kHealthSlider;
    MenuWidgets::Label(w, "HealthText", &health->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {230, 30},
                       "100/100", 20, TextAlign::MiddleCenter)
        ->gameObject()
        .tag = tags::kHealthText;
    GameObject* coinIcon = MenuWidgets::Rect(w, "CoinIcon", c, {0, 1}, {0, 1}, {20, -58}, {28, 28});
    Image* ci = coinIcon->AddComponent<Image>();
    ci->sprite = Sprite(disc);
    ci->color = kCoinGold;
    MenuWidgets::Label(w, "CoinCounter", c, {0, 1}, {0, 1}, {56, -54}, {150, 36}, "0", 30,
                       TextAlign::MiddleLeft, kCoinGold)
        ->gameObject()
        .tag = tags::kCoinCounter;
    h.timer = MenuWidgets::Label(w, "SurvivalTimer", c, {0, 1}, {0, 1}, {20, -94}, {150, 34}, "00:00", 28,
                                 TextAlign::MiddleLeft);
    h.timer->gameObject().SetActive(endless);

    // Top centre: the wave, and how many of it are left (a narrow column that fits a square screen).
    h.wave = MenuWidgets::Label(w, "WaveTitle", c, {0.5f, 1}, {0.5f, 1}, {0, -10}, {200, 46}, "WAVE 1", 38,
                                TextAlign::MiddleCenter);
    h.wave->wrap = false;  // "WAVE 100" still fits on one line
    h.remain = MenuWidgets::Label(w, "ZombiesRemaining", c, {0.5f, 1}, {0.5f, 1}, {0, -58}, {160, 34}, "20",
                                  32, TextAlign::MiddleCenter, {1, 0.85f, 0.4f, 1});
    MenuWidgets::Label(w, "RemainingLabel", c, {0.5f, 1}, {0.5f, 1}, {0, -94}, {200, 20}, "ZOMBIES LEFT", 16,
                       TextAlign::MiddleCenter, {1, 1, 1, 0.85f});

    // Top right: kills.
    MenuWidgets::Label(w, "KillLabel", c, {1, 1}, {1, 1}, {-20, -16}, {150, 26}, "KILLS", 20,
                       TextAlign::MiddleRight, {1, 0.85f, 0.85f, 1});
    h.kills = MenuWidgets::Label(w, "KillCounter", c, {1, 1}, {1, 1}, {-20, -44}, {150, 46}, "0", 40,
                                 TextAlign::MiddleRight);

    // Top right, left of the kills: the pause button of touch screens.
    h.pause = RoundButton(w, "PauseButton", c, {1, 1}, {1, 1}, {-190, -16}, {64, 64}, "II", disc);

    // Bottom: the move stick left, the fire stick right with its loader bar, the bullet counter with
    // its unlimited mark, and the reload button between them; swapped sticks mirror the row.
    const float moveSide = options.southpaw ? 1.0f : 0.0f, fireSide = 1.0f - moveSide;
    const float fireInward = options.southpaw ? 1.0f : -1.0f;  // from the fire stick's corner inward
    Stick(w, "MoveStick", tags::kMoveJ, c, {moveSide, 0}, {-fireInward * 145, 145}, JoystickRole::Move, disc,
          ring, {0.55f, 0.8f, 1.0f, 0.8f});
    GameObject* fire = Stick(w, "FireStick", tags::kFireJ, c, {fireSide, 0}, {fireInward * 145, 145},
                             JoystickRole::Aim, disc, ring, {1.0f, 0.45f, 0.35f, 0.8f});
    Slider* loader =
        Bar(w, "BulletLoader", fire, {0.5f, 1}, {0.5f, 0}, {0, 8}, {120, 10}, {1, 0.9f, 0.4f, 1}, 100);
    loader->SetValue(0);
    GameObject* count = MenuWidgets::Rect(w, "BulletCount", c, {fireSide, 0}, {0.5f, 0.5f},
                                          {fireInward * 330, 200}, {96, 40});
    Text* bullets = count->AddComponent<Text>();
    bullets->SetText("12");
    bullets->fontSize = 30;
    bullets->alignment = TextAlign::MiddleCenter;
    count->tag = tags::kBulletCountText;
    GameObject* unlimited =
        MenuWidgets::Rect(w, "Unlimited", count, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 28});
    for (int i = -1; i <= 1; i += 2) {
        Image* loop =
            MenuWidgets::Rect(w, "Loop", unlimited, {0.5f, 0.5f}, {0.5f, 0.5f}, {13.0f * i, 0}, {28, 28})
                ->AddComponent<Image>();
        loop->sprite = Sprite(ring);
    }
    unlimited->SetActive(false);
    GameObject* reload = MenuWidgets::Rect(w, "ReloadButton", c, {fireSide, 0}, {0.5f, 0.5f},
                                           {fireInward * 330, 120}, {84, 84});
    reload->tag = tags::kReload;
    Image* rb = reload->AddComponent<Image>();
    rb->sprite = Sprite(disc);
    rb->color = {0.15f, 0.15f, 0.2f, 0.75f};
    h.reload = reload->AddComponent<Button>();
    reload->AddComponent<ActionButton>()->action = InputAction::Reload;
    MenuWidgets::Label(w, "Label", reload, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84}, "R", 34,
                       TextAlign::MiddleCenter);

    // The aim direction the weapon turns toward.
    w.CreateObject(tags::kAimer, h.canvas)->tag = tags::kAimer;

    // The "UI" object: its animator shows the banners, its PowUI the power-up bars below the coins.
    GameObject* ui = MenuWidgets::Rect(w, "UI", h.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui->GetComponent<RectTransform>()->Stretch();
    ui->tag = tags::kUI;
    Banner(w, ui, "DiedBanner", "YOU DIED", {1, 0.3f, 0.25f, 1});
    Banner(w, ui, "WaveClearBanner", "WAVE CLEARED", {0.5f, 1, 0.5f, 1});
    PausePanel(w, ui, h);
    Animator* a = ui->AddComponent<Animator>();
    a->unscaledTime = true;
    a->SetController(HudController());
    PowUI* pow = ui->AddComponent<PowUI>();
    GameObject* bars = MenuWidgets::Rect(w, "PowerBars", ui, {0, 1}, {0, 1}, {0, -60}, {0, 0});
    struct BarRow {
        const char* name;
        const char* label;
        Ref<RectTransform> PowUI::*rect;
    };
    const BarRow rows[] = {{"SpeedBar", "x2 SPEED", &PowUI::fastRect},
                           {"SlowBar", "SLOW-MO", &PowUI::slowRect},
                           {"ShieldBar", "SHIELD", &PowUI::shieldRect}};
    int barIndex = 0;
    for (const BarRow& r : rows) {
        // 120 wide, the label on the bar: at the hidden x of -130 nothing of it is on screen.
        GameObject* holder = MenuWidgets::Rect(w, r.name, bars, {0, 1}, {0, 0.5f},
                                               {PowUI::kHiddenX, PowUI::kHiddenY}, {120, 24});
        Bar(w, "Timer", holder, {0, 0.5f}, {0, 0.5f}, {0, 0}, {120, 24},
            SettingsOptions::PowerBarColor(options.colourSafe, barIndex++), 100);
        MenuWidgets::Label(w, "Label", holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 24}, r.label, 16,
                           TextAlign::MiddleCenter, {0.05f, 0.05f, 0.08f, 1});
        pow->*r.rect = holder->GetComponent<RectTransform>();
    }
    return h;
}

}  // namespace dw
