// The menu set, its canvases and the shop objects, bound to the menu's operations.
#include "content/scenes/MainMenuScene.h"

#include <string>

#include "content/Palette.h"
#include "content/heroes/HeroKinds.h"
#include "content/menu/AnimatorPanels.h"
#include "content/menu/LoadingScreen.h"
#include "content/menu/MenuBursts.h"
#include "content/menu/MenuCameraRig.h"
#include "content/menu/MenuClicks.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/SettingsPanel.h"
#include "content/menu/ShopCatalog.h"
#include "content/mesh/MeshBuilder.h"
#include "content/rig/HumanoidAnimations.h"
#include "content/rig/HumanoidRig.h"
#include "content/scenes/BootScene.h"
#include "content/weapons/WeaponKinds.h"
#include "match/Tags.h"
#include "menu/CharacterSelecter.h"
#include "menu/HeroShopId.h"
#include "menu/MapId.h"
#include "menu/MenuFX.h"
#include "menu/MenuManager.h"
#include "menu/Settings.h"
#include "menu/UIControl.h"
#include "menu/UISound.h"
#include "menu/ads/Advertisements.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace dw {

namespace {

using MW = MenuWidgets;

// Assembles the whole menu: the 3D set, a turntable of heroes and guns, and a canvas whose buttons
// are bound to the menu, shop, loading and settings components. Order matters, since a component
// must exist before a button or another component is given its pointer, and the click sounds are
// wired last, when the buttons are there. The canvas animator's parameters tie the menu logic to
// the panels through the AnimatorPanels rules. The ad callbacks look up the ad layer only when
// they are called.
GameObject* MeshObject(World& w, const char* name, GameObject* parent, MeshBuilder& mb, Vec3 pos) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform().SetLocalPosition(pos);
    o->AddComponent<MeshRenderer>(mb.Build(name), Material{});
    return o;
}

// Ground, backdrop buildings and the three seasonal sets.
void BuildSet(World& w, MenuFX& fx) {
    MeshBuilder ground;
    ground.SetColor(Palette::kAsphalt).Plane({0, 0, 0}, {40, 40});
    ground.SetColor(Palette::kSidewalk).Cylinder({0, 0.05f, 0}, 1.1f, 0.1f, 24);
    MeshObject(w, "Ground", nullptr, ground, {0, 0, 0});
    MeshBuilder city;
    const struct {
        Vec3 c, s;
        Color col;
    } blocks[] = {
        {{-7, 3, 9}, {5, 6, 4}, Palette::kBrick},     {{-1.5f, 4.5f, 11}, {5, 9, 4}, Palette::kSlate},
        {{4.5f, 2.5f, 9}, {5, 5, 4}, Palette::kTeal}, {{10, 3.5f, 10}, {5, 7, 4}, Palette::kSand},
        {{-11, 2, 6}, {3, 4, 6}, Palette::kCurb},
    };
    // Each block's centre height is half its y size, for example 3 for a height of 6, so the
    // blocks stand on the ground.
    for (const auto& b : blocks) city.SetColor(b.col).Box(b.c, b.s);
    MeshObject(w, "Backdrop", nullptr, city, {0, 0, 0});

    // The day set is the one left active; the night and Christmas sets are switched off once
    // filled. MenuFX receives all three as pointers.
    GameObject* day = w.CreateObject("DayProps");
    MeshBuilder trees;
    for (float x : {-4.0f, 3.6f}) {
        trees.SetColor(Palette::kWood).Box({x, 0.6f, 3}, {0.2f, 1.2f, 0.2f});
        trees.SetColor(Palette::kLeaf).Sphere({x, 1.6f, 3}, 0.8f);
    }
    trees.SetColor(Palette::kHydrant).Box({2.2f, 0.3f, 1.5f}, {0.25f, 0.6f, 0.25f});
    MeshObject(w, "Trees", day, trees, {0, 0, 0});
    fx.dayProps = day;

    GameObject* night = w.CreateObject("NightProps");
    MeshBuilder spooky;
    for (float x : {-2.8f, 2.6f, -3.8f})
        spooky.SetColor(Palette::kShirtOrange).Sphere({x, 0.25f, 1.4f}, 0.28f);
    for (float x : {-5.0f, 4.8f}) spooky.SetColor(Palette::kCurb).Box({x, 0.5f, 3.5f}, {0.6f, 1.0f, 0.15f});
    MeshObject(w, "Pumpkins", night, spooky, {0, 0, 0});
    GameObject* lamp = w.CreateObject("Lamp", night);
    lamp->transform().SetPosition({0, 3, -1});
    Light* pl = lamp->AddComponent<Light>();
    pl->type = LightType::Point;
    pl->color = Palette::kLamp;
    pl->range = 110;
    // The lamp has its own switch inside the night set, so activating the set alone does not light
    // it. MenuFX gets the light itself for that.
    lamp->SetActive(false);
    fx.P_Light = pl;
    GameObject* face = w.CreateObject("Face", night);
    // Just in front of the first pumpkin: its near side is at z = 1.4 - 0.28 = 1.12, so a sprite
    // at 1.1 is not buried in it.
    face->transform().SetPosition({-2.8f, 0.3f, 1.1f});
    fx.face = face->AddComponent<SpriteRenderer>();
    night->SetActive(false);
    fx.nightProps = night;

    GameObject* xmas = w.CreateObject("XmasProps");
    MeshBuilder festive;
    for (float x : {-3.6f, 3.4f}) {
        festive.SetColor(Palette::kLeafDark).Cone({x, 0.2f, 3}, 0.9f, 2.2f);
        festive.SetColor(Palette::kWood).Box({x, 0.1f, 3}, {0.2f, 0.2f, 0.2f});
        festive.SetColor(Palette::kCoin).Sphere({x, 2.45f, 3}, 0.15f);
    }
    // The colour stays set for both spheres. The lower one reaches y = 0.7 and the upper one
    // starts at 0.61, so they overlap and leave no gap.
    festive.SetColor(Palette::kShirtWhite)
        .Sphere({2.2f, 0.35f, 1.4f}, 0.35f)
        .Sphere({2.2f, 0.85f, 1.4f}, 0.24f);
    MeshObject(w, "Trees", xmas, festive, {0, 0, 0});
    xmas->SetActive(false);
    fx.XmasProps = xmas;
}

// The turntable with one figure per hero (each with its bag) and the weapon figures.
constexpr float kFigureHeight = 0.95f;

// Fills the shop's hero and weapon lists in catalogue order, with every entry hidden. The running
// index also selects the model, while name and price come from the catalogue, so ShopCatalog must
// list heroes and guns in the same order as HeroKinds and WeaponKinds; otherwise a figure would
// carry another one's name and price.
void BuildTurntable(World& w, CharacterSelecter& shop) {
    int i = 0;
    for (const ShopCatalog::Hero& h : ShopCatalog::Heroes()) {
        // The match's own hero figures, grown from the zombies' scale to the turntable's.
        GameObject* fig = HeroKinds::BuildLook(w, i, kFigureHeight / HeroKinds::kScale);
        fig->name = h.name;
        fig->transform().SetParent(&shop.transform(), false);
        fig->transform().SetLocalEulerAngles({0, 180, 0});  // the rig faces +z, the camera looks along +z
        fig->AddComponent<Animator>()->SetController(HumanoidAnimations::ShopFigure());
        auto* id = fig->AddComponent<HeroShopId>();
        id->name = h.name;
        id->price = h.price;
        // Only the first hero is set up as bought and selected, so there is a choice to start
        // from.
        id->bought = id->selected = (i == 0);
        MeshBuilder bag;
        bag.SetColor(Palette::kCoin).Box({0, 0, 0}, {0.22f, 0.26f, 0.12f});
        // A child of the figure, so the bag is hidden and turned together with it.
        id->Bag = MeshObject(w, "Bag", fig, bag, {0.32f, 0.55f, 0.05f});
        fig->SetActive(false);
        shop.herores.push_back(fig);
        ++i;
    }
    // Guns are numbered from zero again, for WeaponKinds.
    i = 0;
    for (const ShopCatalog::Gun& g : ShopCatalog::Guns()) {
        GameObject* gun = w.CreateObject(g.name, &shop.gameObject());
        // All guns share this one spot beside the hero, so two shown at once would overlap.
        gun->transform().SetLocalPosition({0.62f, 0.9f, -0.1f});
        gun->transform().SetLocalEulerAngles({0, 90, 0});
        WeaponKinds::BuildDisplayModel(w, i, *gun, g.length, 0.25f);
        gun->SetActive(false);
        shop.Weapons.push_back(gun);
        ++i;
    }
}

// Pointers that Build gathers as it goes and needs again for the panel rules and the final hiding.
// The objects themselves belong to the world.
struct Ui {
    GameObject* canvas = nullptr;
    GameObject *home = nullptr, *modes = nullptr, *shop = nullptr, *exit = nullptr, *title = nullptr;
};

// For menu operations without arguments. It hands the button back, so it can be wrapped around the
// call that makes it; handlers that take an argument are bound directly.
Button* Bind(Button* b, MenuManager* m, void (MenuManager::*op)()) {
    b->onClick.Bind(m, op);
    return b;
}

// The gift button's picture: a wrapped box with a ribbon, in colour or in grey.
TextureRef GiftTexture(const char* name, bool grey) {
    auto tex = std::make_shared<Texture>(name, 64, 32);
    const Color box = grey ? Color{0.45f, 0.45f, 0.47f, 1} : Color{0.18f, 0.58f, 0.26f, 1};
    const Color ribbon = grey ? Color{0.65f, 0.65f, 0.66f, 1} : Color{1.0f, 0.82f, 0.2f, 1};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The upright band covers columns 29 to 34, with 29 columns on either side of it, and
            // the level band rows 13 to 18, with 13 rows above and below. Both are six pixels wide
            // and centred.
            const bool band = (x >= 29 && x < 35) || (y >= 13 && y < 19);
            tex->SetPixel(x, y, band ? ribbon : box);
        }
    }
    // Called once, after the last pixel is written.
    tex->MarkChanged();
    return tex;
}

// A modal panel with a message and one or two buttons; returns the panel.
GameObject* Modal(World& w, GameObject* canvas, const char* name, const std::string& message) {
    // The caller adds the buttons to the returned panel, and so after the cover and the card. The
    // panel comes back active; the caller hides it when it is ready.
    GameObject* p = MW::Rect(w, name, canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 300});
    // A dimmed cover over the whole screen keeps taps off the buttons behind the question.
    GameObject* cover = MW::Rect(w, "Cover", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {6000, 6000});
    // Made before the card, the message and the buttons, so that those lie on top of it.
    cover->AddComponent<Image>()->color = {0, 0, 0, 0.35f};
    cover->AddComponent<Button>()->interactable = false;
    MW::Backdrop(w, "Card", p, {0.08f, 0.09f, 0.12f, 0.96f});
    MW::Label(w, "Message", p, {0.5f, 1}, {0.5f, 1}, {0, -30}, {580, 140}, message, 34);
    return p;
}

}  // namespace

void MainMenuScene::Build(World& w) {
    // Comes first so that the roster and the ad layer exist even when the menu is opened directly.
    // False keeps a roster made here from moving on to another scene.
    BootScene::EnsurePersistent(w, false);
    RenderSettings::Reset();
    RenderSettings::ambientLight = Palette::kSkyAmbient;
    RenderSettings::fogColor = Palette::kSky;

    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = tags::kMainCamera;
    Camera* camera = cam->AddComponent<Camera>();
    camera->clearColor = Palette::kSky;
    camera->fieldOfView = 50;
    cam->AddComponent<Animator>();
    auto* rig = cam->AddComponent<MenuCameraRig>();
    // Taken from the rig's own fields, so the opening view and the rig's home view cannot drift
    // apart.
    cam->transform().SetPosition(rig->homePosition);
    cam->transform().LookAt(rig->lookAt);

    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    Light* sunLight = sun->AddComponent<Light>();
    sunLight->type = LightType::Directional;
    sunLight->color = Palette::kSun;
    sunLight->shadows = LightShadows::Hard;

    auto* fx = w.CreateObject("MenuFX")->AddComponent<MenuFX>();
    // The same sun goes to the settings at the end of Build, so both work on one light.
    fx->D_Light = sunLight;
    BuildSet(w, *fx);

    // Built ahead of the canvas because the shop and the WEAPONS button both need its UIControl.
    UIControl* loading = LoadingScreen::Build(w);

    // Canvas and its panels.
    Ui ui;
    ui.canvas = MW::Canvas(w, "MenuCanvas", 10);
    Animator* canvasAnim = ui.canvas->AddComponent<Animator>();
    auto* menu = ui.canvas->AddComponent<MenuManager>();
    ui.canvas->AddComponent<AudioSource>();
    ui.canvas->AddComponent<UISound>();
    // The menu gets the same animator that the panel rules below watch; that is the only link
    // between its operations and which panel is shown.
    menu->CanvasAnim = canvasAnim;

    GameObject* turntable = w.CreateObject("Turntable");
    // The lift of 0.1 equals the thickness of the pavement disc that BuildSet lays at the origin.
    turntable->transform().SetPosition({0, 0.1f, 0});
    turntable->transform().SetEulerAngles({0, 180, 0});  // the figures face the camera
    turntable->AddComponent<AudioSource>();
    auto* shop = turntable->AddComponent<CharacterSelecter>();
    shop->uiMan = loading;
    shop->menuMan = menu;
    BuildTurntable(w, *shop);
    GameObject* burst = w.CreateObject("BagBurst");
    burst->transform().SetEulerAngles({-90, 0, 0});  // the cone throws the coins upward
    auto* ps = burst->AddComponent<ParticleSystem>();
    MenuBursts::BagBurst(*ps);
    shop->bagPs = ps;

    // Top bar: coins, always shown.
    MW::Panel(w, "CoinBox", ui.canvas, {1, 1}, {-150, -45}, {260, 60}, MW::kPanel);
    MW::Label(w, "CoinLabel", ui.canvas, {1, 1}, {1, 0.5f}, {-200, -45}, {80, 50}, "COINS", 22,
              TextAlign::MiddleRight, MW::kGold);
    Text* coins = MW::Label(w, "Coins", ui.canvas, {1, 1}, {0, 0.5f}, {-190, -45}, {160, 50}, "0", 34,
                            TextAlign::MiddleLeft, MW::kGold);
    // One Text serves the shop, the menu and later the settings, so a new balance written by any
    // of them appears in the same place.
    shop->moneyText = coins;
    menu->coinsCount = coins;

    // Home: title and the main buttons.
    ui.home = MW::Rect(w, "Home", ui.canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    // The zero anchors and size above are only placeholders: stretched over the canvas, the panel
    // lets its children anchor to the screen's edges and corners.
    ui.home->GetComponent<RectTransform>()->Stretch();
    MW::Label(w, "Title", ui.home, {0, 1}, {0, 1}, {40, -20}, {700, 130}, "DEADWAVE", 104,
              TextAlign::MiddleLeft, {0.92f, 0.2f, 0.16f, 1});
    MW::Label(w, "Subtitle", ui.home, {0, 1}, {0, 1}, {46, -140}, {700, 40}, "ZOMBIE SURVIVAL", 30,
              TextAlign::MiddleLeft);
    Bind(MW::MakeButton(w, "PlayButton", ui.home, {0, 0.5f}, {0, 0.5f}, {40, 40}, {320, 90}, "PLAY",
                        MW::kButton, 44),
         menu, &MenuManager::ChooseModes);
    Bind(MW::MakeButton(w, "HeroesButton", ui.home, {0, 0.5f}, {0, 0.5f}, {40, -65}, {320, 72}, "HEROES",
                        MW::kButtonDark),
         menu, &MenuManager::ZoomIn);
    Button* weapons = MW::MakeButton(w, "WeaponsButton", ui.home, {0, 0.5f}, {0, 0.5f}, {40, -150}, {320, 72},
                                     "WEAPONS", MW::kButtonDark);
    // Goes to the loading screen's control and not to the menu, with the target scene fixed at
    // binding time.
    weapons->onClick.Bind(loading, &UIControl::SwitchScene, kWeaponShopScene);
    Button* settings = MW::MakeButton(w, "SettingsButton", ui.home, {0, 0.5f}, {0, 0.5f}, {40, -235},
                                      {186, 72}, "SETTINGS", MW::kButtonDark);
    Button* stats = MW::MakeButton(w, "StatsButton", ui.home, {0, 0.5f}, {0, 0.5f}, {234, -235}, {126, 72},
                                   "STATS", MW::kButtonDark);

    // Gift and doubler buttons, bottom right.
    Button* gift = MW::MakeButton(w, "GiftButton", ui.home, {1, 0}, {1, 0}, {-40, 40}, {220, 90},
                                  "FREE 25 COINS", {0.2f, 0.55f, 0.25f, 1}, 24);
    // The button's own image is what the menu holds, so it can swap the picture for greyGift
    // without touching the button.
    menu->vidButton = gift->GetComponent<Image>();
    menu->vidButton->sprite = Sprite(GiftTexture("GiftIcon", false));
    // White leaves the picture's colours as drawn; the green given to MakeButton would tint them.
    menu->vidButton->color = {1, 1, 1, 1};
    menu->greyGift = Sprite(GiftTexture("GiftIconGrey", true));
    gift->onClick.Bind(menu, &MenuManager::TakeGift);
    Button* doubler = MW::MakeButton(w, "DoublerButton", ui.home, {1, 0}, {1, 0}, {-280, 40}, {220, 90},
                                     "DOUBLE COINS", {0.75f, 0.55f, 0.1f, 1}, 24);
    doubler->onClick.Bind(menu, &MenuManager::ActivateCoinDoubler);
    GameObject* check =
        MW::Rect(w, "CheckMark", &doubler->gameObject(), {1, 1}, {0.5f, 0.5f}, {-8, -8}, {60, 36});
    check->AddComponent<Image>()->color = {0.15f, 0.7f, 0.25f, 1};
    MW::Label(w, "On", check, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 36}, "ON", 22);
    // Off at the start; the menu holds the pointer to switch it on.
    check->SetActive(false);
    menu->checkMark = check;

    // Mode and map chooser.
    ui.modes = MW::Rect(w, "Modes", ui.canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    ui.modes->GetComponent<RectTransform>()->Stretch();
    MW::Label(w, "ModesTitle", ui.modes, {0.5f, 1}, {0.5f, 1}, {0, -30}, {800, 80}, "CHOOSE A MAP", 60);
    const auto maps = ShopCatalog::Maps();
    const float cardW = 270, gap = 24;
    // Centres the row for any number of cards. The step is 270 + 24 = 294, so four cards would
    // start at -3 * 294 / 2 = -441 and sit at -441, -147, 147 and 441.
    const float x0 = -(static_cast<float>(maps.size()) - 1) * (cardW + gap) * 0.5f;
    for (size_t i = 0; i < maps.size(); ++i) {
        const ShopCatalog::Map& m = maps[i];
        const std::string n = "Map" + std::to_string(i);
        // A map whose scene is absent still gets a card, but with a dead button and a notice.
        // Leaving the card out would shift the indices of the maps after it.
        const bool inBuild = w.HasScene(m.scene);
        Button* b = MW::MakeButton(w, n.c_str(), ui.modes, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {x0 + static_cast<float>(i) * (cardW + gap), 0}, {cardW, 340}, "",
                                   MW::kButtonDark);
        b->interactable = inBuild;
        // The index bound here must match the card's place in shop->maps. It does because each
        // pass of the loop appends exactly one entry.
        b->onClick.Bind(shop, &CharacterSelecter::MapActionButton, static_cast<int>(i));
        GameObject* card = &b->gameObject();
        MW::Panel(w, "Preview", card, {0.5f, 1}, {0, -95}, {cardW - 30, 160}, m.preview);
        MW::Label(w, "Name", card, {0.5f, 0}, {0.5f, 0}, {0, 80}, {cardW - 20, 44}, m.name, 30);
        MW::Label(w, "Mode", card, {0.5f, 0}, {0.5f, 0}, {0, 40}, {cardW - 20, 34},
                  m.endless ? "ENDLESS" : "WAVES", 24, TextAlign::MiddleCenter,
                  m.endless ? Color{0.7f, 0.8f, 1, 1} : Color{1, 0.8f, 0.6f, 1});
        if (!inBuild)
            MW::Label(w, "Soon", card, {0.5f, 0}, {0.5f, 0}, {0, 10}, {cardW - 20, 28}, "NOT IN THIS BUILD",
                      18, TextAlign::MiddleCenter, {0.8f, 0.8f, 0.8f, 1});
        // Same anchor, offset and size as the preview, and made after it, so the lock covers the
        // picture exactly while the name and mode stay readable.
        GameObject* lock = MW::Rect(w, "Lock", card, {0.5f, 1}, {0.5f, 0.5f}, {0, -95}, {cardW - 30, 160});
        lock->AddComponent<Image>()->color = {0, 0, 0, 0.7f};
        MW::Label(w, "Locked", lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 26}, {cardW - 40, 44}, "LOCKED", 32);
        MW::Label(w, "Price", lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -24}, {cardW - 40, 40},
                  std::to_string(m.price) + " COINS", 28, TextAlign::MiddleCenter, MW::kGold);
        auto* id = card->AddComponent<MapId>();
        id->id = static_cast<int>(i);
        id->price = m.price;
        id->sceneToLoad = m.scene;
        // The first map is open from the start; the others depend on being bought.
        id->bought = (i == 0);
        // The shop reaches the lock overlay through the map's entry.
        id->tala = lock;
        shop->maps.push_back(id);
    }
    Bind(MW::MakeButton(w, "ModesBack", ui.modes, {0, 1}, {0, 1}, {40, -40}, {180, 64}, "BACK",
                        MW::kButtonDark),
         menu, &MenuManager::Back_Modes);

    // Hero shop: browse, buy or select, back.
    ui.shop = MW::Rect(w, "HeroShop", ui.canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    ui.shop->GetComponent<RectTransform>()->Stretch();
    MW::Label(w, "ShopTitle", ui.shop, {0.5f, 1}, {0.5f, 1}, {0, -30}, {800, 70}, "HEROES", 56);
    // Starts empty, like the action button's label; the shop is given both Texts to fill in for
    // the hero on display.
    shop->nameText = MW::Label(w, "HeroName", ui.shop, {0.5f, 0}, {0.5f, 0}, {0, 150}, {600, 60}, "", 44);
    Button* prev = MW::MakeButton(w, "PrevHero", ui.shop, {0.5f, 0}, {0.5f, 0}, {-300, 40}, {110, 90}, "<",
                                  MW::kButtonDark, 48);
    // Both arrows share one handler and differ only in the flag: false for the left one, true for
    // the right.
    prev->onClick.Bind(shop, &CharacterSelecter::ChangeHero, false);
    Button* next = MW::MakeButton(w, "NextHero", ui.shop, {0.5f, 0}, {0.5f, 0}, {300, 40}, {110, 90}, ">",
                                  MW::kButtonDark, 48);
    next->onClick.Bind(shop, &CharacterSelecter::ChangeHero, true);
    Button* action = MW::MakeButton(w, "HeroAction", ui.shop, {0.5f, 0}, {0.5f, 0}, {0, 40}, {380, 90}, "",
                                    MW::kButton, 34);
    action->onClick.Bind(shop, &CharacterSelecter::ActionButton);
    shop->actionText = MW::LabelOf(*action);
    Button* shopBack =
        MW::MakeButton(w, "ShopBack", ui.shop, {0, 1}, {0, 1}, {40, -40}, {180, 64}, "BACK", MW::kButtonDark);
    // Two handlers on one click: the shop deals with its own state and the menu zooms the view
    // out. Dropping either would leave half of the screen behind.
    shopBack->onClick.Bind(shop, &CharacterSelecter::BackButton);
    shopBack->onClick.Bind(menu, &MenuManager::ZoomOut);

    // Exit question, the coins-missing panel and the doubler confirmation.
    ui.exit = Modal(w, ui.canvas, "AskExit", "Quit the game?");
    Bind(MW::MakeButton(w, "ExitYes", ui.exit, {0.5f, 0}, {0.5f, 0}, {-130, 30}, {220, 70}, "QUIT"), menu,
         &MenuManager::ExitGame);
    Bind(MW::MakeButton(w, "ExitNo", ui.exit, {0.5f, 0}, {0.5f, 0}, {130, 30}, {220, 70}, "STAY",
                        MW::kButtonDark),
         menu, &MenuManager::CancelExit);

    GameObject* buy = Modal(w, ui.canvas, "BuyCanvas", "Not enough coins.\nPlay a match or take a gift.");
    Button* ok = MW::MakeButton(w, "BuyOk", buy, {0.5f, 0}, {0.5f, 0}, {0, 30}, {220, 70}, "OK");
    GameObject* buyPanel = buy;
    // The handler holds a Ref and tests it, so a click that comes after the panel is destroyed
    // does nothing.
    ok->onClick.Add([ref = Ref<GameObject>(buyPanel)] {
        if (ref) ref->SetActive(false);
    });
    // This panel and the doubler confirmation are not in the animator rules; they are switched
    // directly through the pointers handed out here.
    buy->SetActive(false);
    shop->buyCanvas = buy;

    GameObject* confirm = Modal(w, ui.canvas, "DoublerConfirm", "Coins count double\nin your next match!");
    Bind(MW::MakeButton(w, "ConfirmOk", confirm, {0.5f, 0}, {0.5f, 0}, {0, 30}, {220, 70}, "OK"), menu,
         &MenuManager::HideDoublerConfirm);
    confirm->SetActive(false);
    menu->DoublerConfirm = confirm;

    // The panels' animation end states.
    auto* panels = ui.canvas->AddComponent<AnimatorPanels>();
    // Each rule names an animator parameter, a value and a panel. Home is listed twice because it
    // depends on both Mode and Zoom being false, while the other three panels each hang on a
    // single parameter being true.
    panels->rules = {
        {canvasAnim, "Mode", false, ui.home},   {canvasAnim, "Zoom", false, ui.home},
        {canvasAnim, "Mode", true, ui.modes},   {canvasAnim, "Zoom", true, ui.shop},
        {canvasAnim, "AskExit", true, ui.exit},
    };
    // Matches the rules with all parameters false, so only Home shows on the first frame. The
    // panels can be hidden this late because their buttons are already made and bound.
    ui.modes->SetActive(false);
    ui.shop->SetActive(false);
    ui.exit->SetActive(false);

    // Has to stay behind all the button making above: the click sounds are wired to what the
    // canvas holds at that moment.
    ConnectSettingsAndVideos(w, ui.canvas, *settings, *stats, *menu, sunLight);
}

// Joins the settings panel, the click sounds and the ad requests to a finished menu. A missing
// canvas, settings object or component skips just the step that needs it, and the ad callbacks are
// set in either case.
void MainMenuScene::ConnectSettingsAndVideos(World& w, GameObject* canvas, Button& settingsButton,
                                             Button& statsButton, MenuManager& menu, Light* sun) {
    GameObject* settingsObject = BuildSettingsPanel(w, canvas);
    // Every button of the menu and of its settings panels clicks.
    if (UISound* sounds = canvas ? canvas->GetComponent<UISound>() : nullptr) {
        MenuClicks::Wire(*canvas, *sounds);
        if (settingsObject) MenuClicks::Wire(*settingsObject, *sounds);
    }
    if (Settings* settings = settingsObject ? settingsObject->GetComponent<Settings>() : nullptr) {
        // The settings share the menu's coin counter, so Build must have assigned it before this
        // runs.
        settings->coinsCount = menu.coinsCount;
        settings->menuLight = sun;
        settingsButton.onClick.Bind(settings, &Settings::SettingToggle, true);
        statsButton.onClick.Bind(settings, &Settings::StatsToggle, true);
    }
    // Captures nothing and asks for the ad layer at the time of the request; if there is none, the
    // request is dropped. The gift passes the coin counter along, the doubler below only the menu.
    menu.showGiftAd = [](Text* coins, MenuManager& m) {
        if (Advertisements* ads = Advertisements::GlobalAds.Get()) ads->RequestGift(coins, &m);
    };
    menu.showDoublerAd = [](MenuManager& m) {
        if (Advertisements* ads = Advertisements::GlobalAds.Get()) ads->RequestDoubler(&m);
    };
}

}  // namespace dw
