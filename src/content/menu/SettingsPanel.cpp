// The settings and statistics panels: rows of switches, steppers, sliders and key bindings, the
// records, the links and the rate button, laid out for the 1280x720 reference and centred on wider
// screens.
#include "content/menu/SettingsPanel.h"

#include "menu/Settings.h"
#include "menu/SettingsOptions.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace dw {

namespace {
// Builds the settings and statistics panels on two canvases of their own and connects them to one
// Settings component in both directions: its fields receive the widgets, and the widgets' events
// are bound to its methods. The settings rows share a grid, where Row draws the band and label and
// returns the x at which a switch, stepper or slider is placed. BuildSettingsPanel has to run
// before BuildSettingsButtons, which looks for the Settings component on the object the first one
// returns.
constexpr Color kBackdrop{0.05f, 0.06f, 0.09f, 0.94f};
constexpr Color kRowColor{1, 1, 1, 0.05f};
constexpr Color kTrack{0.16f, 0.17f, 0.22f, 1};
constexpr Color kButton{0.22f, 0.26f, 0.36f, 1};
constexpr Color kBack{0.55f, 0.2f, 0.2f, 1};
constexpr Color kRate{0.85f, 0.6f, 0.1f, 1};
constexpr Color kTitle{1.0f, 0.82f, 0.3f, 1};
constexpr Color kHeading{0.6f, 0.8f, 1.0f, 1};
constexpr float kRowStep = 44.0f;
constexpr float kRowTop = 235.0f;
// Positions count from the panel's centre. Bands start 10 units before the column and are 600
// wide, so the left ones span -620 to -20 and the right ones 20 to 620, inside the reference
// width's -640 to 640.
constexpr float kLeftX = -610.0f;  // column starts (left edge of the label)
constexpr float kRightX = 30.0f;
constexpr float kControlX = 400.0f;  // control centre, from the column start
constexpr float kFont = 22.0f;

GameObject* Rect(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                 Vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, pivot, pos, size);
    return o;
}

// Anchor and pivot are both the centre, so `pos` is the offset between the middle of the parent
// and the middle of the label. Wrapping is off, which keeps the text on one line.
Text* Label(World& w, const char* name, GameObject* parent, Vec2 pos, Vec2 size, const char* s,
            float fontSize, TextAlign align, Color c = {1, 1, 1, 1}) {
    Text* t = Rect(w, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size)->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = c;
    t->wrap = false;
    return t;
}

// `labelOut` hands back the caption for callers that restyle it or store it; the others leave it
// null.
Button* MakeButton(World& w, const char* name, GameObject* parent, Vec2 pos, Vec2 size, const char* s,
                   Color c, Text** labelOut = nullptr) {
    GameObject* o = Rect(w, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    o->AddComponent<Image>()->color = c;
    Button* b = o->AddComponent<Button>();
    Text* t = Label(w, "Label", o, {0, 0}, size, s, kFont, TextAlign::MiddleCenter);
    if (labelOut) *labelOut = t;
    return b;
}

// Returns the panel still active: the caller fills it first and hides it afterwards.
GameObject* Panel(World& w, const char* name, const char* title) {
    GameObject* root = w.CreateObject(name);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 10;
    GameObject* bg = w.CreateObject("Backdrop", root);
    bg->AddComponent<RectTransform>()->Stretch();
    bg->AddComponent<Image>()->color = kBackdrop;
    Label(w, "Title", root, {0, 312}, {700, 64}, title, 48, TextAlign::MiddleCenter, kTitle);
    return root;
}

// Rows count downwards from 0, so row 0 is at y 235 and row 4 at 59.
float RowY(int row) {
    return kRowTop - kRowStep * static_cast<float>(row);
}

// A row's band and its label; returns the x of the control's centre.
float Row(World& w, GameObject* parent, float columnX, int row, const char* label) {
    const float y = RowY(row);
    // The pivot is on the left edge, so x is where the band begins, unlike the centred widgets
    // around it. Its height of 38 in a step of 44 leaves 6 units between rows.
    GameObject* band =
        Rect(w, "Row", parent, {0.5f, 0.5f}, {0, 0.5f}, {columnX - 10, y}, {600, kRowStep - 6});
    band->AddComponent<Image>()->color = kRowColor;
    // Centred 150 units in and 300 wide, which puts the left edge of the text exactly on the
    // column start.
    Label(w, label, parent, {columnX + 150, y}, {300, kRowStep}, label, kFont, TextAlign::MiddleLeft);
    return columnX + kControlX;
}

// An on/off switch: a track that is the button, and a knob the settings move to +-21.
template <class M>
Image* Switch(World& w, GameObject* parent, float columnX, int row, const char* label, Settings* s,
              M method) {
    const float x = Row(w, parent, columnX, row, label);
    GameObject* track = Rect(w, "Switch", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, RowY(row)}, {84, 36});
    track->AddComponent<Image>()->color = kTrack;
    track->AddComponent<Button>()->onClick.Bind(s, method);
    // The knob is built in the off position and off colour, whatever the saved setting is.
    GameObject* knob =
        Rect(w, "Knob", track, {0.5f, 0.5f}, {0.5f, 0.5f}, {-Settings::kKnobOffset, 0}, {38, 30});
    Image* k = knob->AddComponent<Image>();
    k->color = s->offColor;
    // The knob's image is returned, not the track's button, so the Settings fields named
    // "...Button" that receive it hold the part that moves and changes colour.
    return k;
}

// "<" value ">" around a text the settings fill.
template <class M>
Text* Stepper(World& w, GameObject* parent, float columnX, int row, const char* label, Settings* s, M method,
              const char* lessText, const char* moreText) {
    const float x = Row(w, parent, columnX, row, label);
    const float y = RowY(row);
    // Both buttons call the same method; the bound bool tells it the direction, false for less and
    // true for more.
    MakeButton(w, "Less", parent, {x - 95, y}, {44, 36}, lessText, kButton)->onClick.Bind(s, method, false);
    MakeButton(w, "More", parent, {x + 95, y}, {44, 36}, moreText, kButton)->onClick.Bind(s, method, true);
    // The width is exactly the space between the buttons: their centres are 95 away and they are
    // 44 wide, so their inner edges lie at -73 and 73.
    return Label(w, "Value", parent, {x, y}, {146, 36}, "", kFont, TextAlign::MiddleCenter);
}

// The slider's value isn't set here. The caller stores the returned pointer in Settings only after
// this function has finished, so a value change made in here would reach the handler before that
// field is filled.
Slider* VolumeSlider(World& w, GameObject* parent, float columnX, int row, const char* label, Settings* s,
                     void (Settings::*method)()) {
    const float x = Row(w, parent, columnX, row, label);
    GameObject* o = Rect(w, "Volume", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, RowY(row)}, {236, 22});
    Slider* sl = o->AddComponent<Slider>();
    sl->minValue = 0;
    sl->maxValue = SettingsOptions::kVolumeMax;
    sl->wholeNumbers = true;
    sl->interactable = true;
    GameObject* bg = w.CreateObject("Background", o);
    bg->AddComponent<RectTransform>()->Stretch();
    bg->AddComponent<Image>()->color = kTrack;
    GameObject* fill = w.CreateObject("Fill", o);
    fill->AddComponent<RectTransform>()->Stretch();
    fill->AddComponent<Image>()->color = s->onColor;
    GameObject* handle = Rect(w, "Handle", o, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {18, 34});
    handle->AddComponent<Image>()->color = {0.95f, 0.95f, 0.95f, 1};
    sl->fillRect = fill->GetComponent<RectTransform>();
    sl->handleRect = handle->GetComponent<RectTransform>();
    // The handler takes no argument, so the new value isn't passed to it.
    sl->onValueChanged.Bind(s, method);
    return sl;
}

void BuildSettings(World& w, GameObject* panel, Settings* s) {
    // An offset of 290 from the column start is the middle of the row bands: -320 for the left
    // column, whose bands span -620 to -20.
    Label(w, "Display", panel, {kLeftX + 290, 282}, {600, 36}, "DISPLAY AND SOUND", 24,
          TextAlign::MiddleCenter, kHeading);
    Label(w, "Comfort", panel, {kRightX + 290, 282}, {600, 36}, "CONTROLS AND ACCESSIBILITY", 24,
          TextAlign::MiddleCenter, kHeading);

    // Left column: the display and sound settings.
    s->resText = Stepper(w, panel, kLeftX, 0, "Resolution", s, &Settings::ChangeResolution, "<", ">");
    s->aaButton = Switch(w, panel, kLeftX, 1, "Anti-aliasing", s, &Settings::SetAA);
    s->shadowButton = Switch(w, panel, kLeftX, 2, "Shadows", s, &Settings::ShadowToggle);
    s->shakeButton = Switch(w, panel, kLeftX, 3, "Camera shake", s, &Settings::ShakeToggle);
    s->musicButton = Switch(w, panel, kLeftX, 4, "Music", s, &Settings::MusicToggle);
    s->musicVolumeSlider = VolumeSlider(w, panel, kLeftX, 5, "Music volume", s, &Settings::SetMusicVolume);
    s->soundVolumeSlider = VolumeSlider(w, panel, kLeftX, 6, "Sound volume", s, &Settings::SetSoundVolume);
    s->fullScreenButton = Switch(w, panel, kLeftX, 7, "Full screen", s, &Settings::FullScreenToggle);
    s->vsyncButton = Switch(w, panel, kLeftX, 8, "Vertical sync", s, &Settings::VsyncToggle);

    // Follow us and rate, under the left column.
    const float linksY = RowY(10);
    Label(w, "FollowUs", panel, {kLeftX + 80, linksY}, {160, 40}, "Follow us", kFont, TextAlign::MiddleLeft);
    // Pairs a caption with the method it opens. The row is full with four entries: a fifth would
    // reach x 100 and run into the right column's bands, which start at 20.
    struct Link {
        const char* name;
        void (Settings::*open)();
    };
    const Link links[] = {{"Facebook", &Settings::OpenFaceBook},
                          {"Instagram", &Settings::OpenInstagram},
                          {"Twitter", &Settings::OpenTwitter},
                          {"YouTube", &Settings::OpenYoutube}};
    // Centre of the first button. A step of 114 for a width of 108 leaves gaps of 6, and the
    // fourth button ends at x -14.
    float lx = kLeftX + 200;
    for (const Link& l : links) {
        Text* label = nullptr;
        MakeButton(w, l.name, panel, {lx, linksY}, {108, 38}, l.name, kButton, &label)
            ->onClick.Bind(s, l.open);
        label->fontSize = 18;
        lx += 114;
    }

    // Right column: comfort and accessibility, then the bindings.
    s->southpawButton = Switch(w, panel, kRightX, 0, "Swap sticks", s, &Settings::SouthpawToggle);
    s->hudScaleText = Stepper(w, panel, kRightX, 1, "HUD scale", s, &Settings::ChangeHudScale, "-", "+");
    s->aimAssistText = Stepper(w, panel, kRightX, 2, "Aim assist", s, &Settings::ChangeAimAssist, "-", "+");
    s->colourSafeButton = Switch(w, panel, kRightX, 3, "Colour-safe bars", s, &Settings::ColourSafeToggle);
    // The heads stand over the binding buttons below and use the same centres. Key buttons span x
    // 290 to 430 and gamepad buttons 440 to 610, within the band's end at 620.
    Label(w, "KeyHead", panel, {kRightX + 330, RowY(4)}, {120, kRowStep}, "KEY", 20, TextAlign::MiddleCenter,
          kHeading);
    Label(w, "PadHead", panel, {kRightX + 495, RowY(4)}, {170, kRowStep}, "GAMEPAD", 20,
          TextAlign::MiddleCenter, kHeading);
    // The order must follow the action indices, since the loop index picks the label and is also
    // what the rebind handlers receive. Every action needs an entry here, because a missing one
    // would be a null pointer.
    static const char* const kActionLabels[kGameActionCount] = {
        "Move up", "Move down", "Move left", "Move right", "Reload", "Pause", "Fire"};
    // The bindings start under the heads in row 4. The seventh is in row 11 at y -249 and its band
    // ends at -268, above the bottom bar's buttons, whose top edge is at -284.
    for (int i = 0; i < kGameActionCount; ++i) {
        const int row = 5 + i;
        // The returned x is not used: these rows hold two controls, placed by offsets of their
        // own.
        Row(w, panel, kRightX, row, kActionLabels[i]);
        Text* keyText = nullptr;
        Text* padText = nullptr;
        MakeButton(w, "Key", panel, {kRightX + 330, RowY(row)}, {140, 36}, "", kButton, &keyText)
            ->onClick.Bind(s, &Settings::StartKeyRebind, i);
        MakeButton(w, "Pad", panel, {kRightX + 495, RowY(row)}, {170, 36}, "", kButton, &padText)
            ->onClick.Bind(s, &Settings::StartPadRebind, i);
        // Stored under the index that was bound to the buttons, so one number means the same
        // action in the handlers and in both lists. The captions are empty until Settings fills
        // them.
        s->keyTexts[static_cast<size_t>(i)] = keyText;
        s->padTexts[static_cast<size_t>(i)] = padText;
    }
    // Beside the column heads, so the rows of every action fit above the bottom bar.
    MakeButton(w, "ResetControls", panel, {kRightX + 110, RowY(4)}, {210, 36}, "Reset controls", kButton)
        ->onClick.Bind(s, &Settings::ResetBindings);

    // Bottom bar: back and the one-time rate reward, with the balance it adds to.
    MakeButton(w, "Back", panel, {-480, -312}, {200, 56}, "BACK", kBack)
        ->onClick.Bind(s, &Settings::SettingToggle, false);
    Button* rate = MakeButton(w, "Rate", panel, {0, -312}, {330, 56}, "RATE US  +80 COINS", kRate);
    rate->onClick.Bind(s, &Settings::OpenPlayStore);
    // The field takes the whole object rather than the Button component, so switching it off would
    // hide the caption as well.
    s->rateButton = &rate->gameObject();
    Label(w, "CoinsLabel", panel, {385, -312}, {140, 56}, "Coins", kFont, TextAlign::MiddleRight, kTitle);
    // Left-aligned from x 475, while the word before it is right-aligned to 455. The gap therefore
    // stays at 20 units however many digits the balance has.
    s->coinsCount = Label(w, "Coins", panel, {530, -312}, {110, 56}, "0", 28, TextAlign::MiddleLeft, kTitle);
}

void BuildStats(World& w, GameObject* panel, Settings* s) {
    // The member pointer names the Settings field that receives the row's value text, which lets
    // one loop fill six different fields.
    struct StatRow {
        const char* label;
        Ref<Text> Settings::*field;
    };
    const StatRow rows[] = {
        {"Best kills, wave mode", &Settings::maxKills},
        {"Best wave", &Settings::maxWaves},
        {"Best kills, endless", &Settings::max_Timed_Kills},
        {"Best endless time", &Settings::maxTime},
        {"Total kills", &Settings::totalKills},
        {"Total waves", &Settings::totalWaves},
    };
    // Six rows at a step of 72 run from y 190 to -170. The last band ends at -199, clear of the
    // back button, whose top edge is at -270.
    float y = 190;
    for (const StatRow& r : rows) {
        GameObject* band = Rect(w, "Row", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {640, 58});
        band->AddComponent<Image>()->color = kRowColor;
        // Starts at x -300, and the value ends at 300, so both sit 20 units inside the 640-wide
        // band.
        Label(w, r.label, panel, {-110, y}, {380, 58}, r.label, 28, TextAlign::MiddleLeft);
        s->*r.field = Label(w, "Value", panel, {220, y}, {160, 58}, "0", 34, TextAlign::MiddleRight, kTitle);
        y -= 72;
    }
    MakeButton(w, "Back", panel, {0, -300}, {220, 60}, "BACK", kBack)
        ->onClick.Bind(s, &Settings::StatsToggle, false);
}
}  // namespace

// The Settings component is created first because both builders bind to it. It lives on a root
// object outside the two panels, so hiding them doesn't deactivate it. Each panel is hidden only
// once it is filled, and that root is what the caller gets back.
GameObject* BuildSettingsPanel(World& w, GameObject* canvas) {
    GameObject* root = w.CreateObject("Settings");
    Settings* s = root->AddComponent<Settings>();
    // Without a menu canvas the panels are still built and only this field stays unset.
    if (canvas) s->menuCanvas = canvas->GetComponent<Canvas>();

    GameObject* settingsPanel = Panel(w, "SettingsPanel", "SETTINGS");
    BuildSettings(w, settingsPanel, s);
    s->settingCanvas = settingsPanel->GetComponent<Canvas>();
    settingsPanel->SetActive(false);

    GameObject* statsPanel = Panel(w, "StatsPanel", "STATISTICS");
    BuildStats(w, statsPanel, s);
    s->statCanvas = statsPanel->GetComponent<Canvas>();
    statsPanel->SetActive(false);
    return root;
}

// Adds the two buttons that open the panels. Nothing is built when the canvas is null or
// `settings` carries no Settings component.
void BuildSettingsButtons(World& w, GameObject* canvas, GameObject* settings) {
    Settings* s = settings ? settings->GetComponent<Settings>() : nullptr;
    if (!canvas || !s) return;
    // Anchor and pivot are the top left corner, so the group keeps its 24-unit margin there on
    // wider screens. The buttons inside are placed from the group's centre: at -100 and 100 with a
    // width of 190, they leave 10 units between them.
    GameObject* o = Rect(w, "SettingsButtons", canvas, {0, 1}, {0, 1}, {24, -24}, {400, 60});
    MakeButton(w, "OpenSettings", o, {-100, 0}, {190, 56}, "SETTINGS", kButton)
        ->onClick.Bind(s, &Settings::SettingToggle, true);
    MakeButton(w, "OpenStats", o, {100, 0}, {190, 56}, "STATS", kButton)
        ->onClick.Bind(s, &Settings::StatsToggle, true);
}

}  // namespace dw
