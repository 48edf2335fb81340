// The rack of guns (each a collider tagged "WPN" with its shop entry and lock sprite), the camera
// with the shop logic, and the canvas.
#include "content/scenes/WeaponShopScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Palette.h"
#include "content/menu/AnimatorPanels.h"
#include "content/menu/LoadingScreen.h"
#include "content/menu/MenuBursts.h"
#include "content/menu/MenuClicks.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/PriceTags.h"
#include "content/menu/ShopCatalog.h"
#include "content/mesh/MeshBuilder.h"
#include "content/scenes/BootScene.h"
#include "content/weapons/WeaponKinds.h"
#include "match/Tags.h"
#include "menu/UIControl.h"
#include "menu/UISound.h"
#include "menu/WPNCamControl.h"
#include "menu/WeaponShopId.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace dw {

namespace {

using MW = MenuWidgets;

// A padlock: body and shackle on a transparent ground.
TextureRef LockTexture() {
    // The picture is laid out with row 0 at the top: the body fills rows 28 to 59, and the shackle
    // is the part of a ring around (31.5, 28) that lies above row 30.
    auto tex = std::make_shared<Texture>("ShopLock", 64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool body = x >= 14 && x < 50 && y >= 28 && y < 60;
            const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 28.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The ring runs two rows into the body, so no gap shows between them. Painting the
            // body after the shackle hides those rows.
            const bool shackle = y < 30 && r > 11 && r < 17;
            const bool hole = x >= 29 && x < 35 && y >= 38 && y < 50;
            Color c{0, 0, 0, 0};
            if (shackle) c = {0.75f, 0.75f, 0.78f, 1};
            if (body) c = hole ? Color{0.2f, 0.15f, 0.05f, 1} : Color{1.0f, 0.8f, 0.2f, 1};
            tex->SetPixel(x, y, c);
        }
    }
    tex->MarkChanged();
    return tex;
}

// Six per row on three shelves gives 18 places. The loop in Build that draws the shelves and the
// gun positions both assume three rows.
constexpr int kPerRow = 6;
constexpr float kSpacingX = 1.5f, kSpacingY = 0.9f;
// Passed to BuildDisplayModel as the height limit. The model is centred on its gun, so it rises at
// most 0.13 above the centre and stays under the lock's middle.
constexpr float kModelHeight = 0.26f;  // the lock floats 0.2 above a gun's centre

}  // namespace

// The camera's WPNCamControl is created before the guns, marker, effects and canvas, because each
// later block stores what it made in one of its fields or binds a button to it.
void WeaponShopScene::Build(World& w) {
    BootScene::EnsurePersistent(w, false);
    // The settings are static and would carry over from the scene before. The reset has to come
    // ahead of the assignments below, or it would undo them.
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.35f, 0.35f, 0.4f, 1};
    RenderSettings::fog = false;

    // The room: floor and the rack wall behind the guns.
    MeshBuilder room;
    room.SetColor(Palette::kWood).Plane({0, 0, 0}, {20, 12});
    room.SetColor(Palette::kSlate).Box({0, 2.5f, 0.6f}, {11, 5, 0.2f});
    room.SetColor(Palette::kWood);
    // Each shelf sits 0.2 below the centre line of its guns: shelves at 0.5, 1.4 and 2.3 for guns
    // at 0.7, 1.6 and 2.5.
    for (int r = 0; r < 3; ++r) room.Box({0, 0.7f + r * kSpacingY - 0.2f, 0.35f}, {10, 0.06f, 0.4f});
    GameObject* roomObj = w.CreateObject("Room");
    roomObj->AddComponent<MeshRenderer>(room.Build("ShopRoom"), Material{})->castShadows = false;

    GameObject* lamp = w.CreateObject("Lamp");
    lamp->transform().SetEulerAngles({35, 10, 0});
    Light* bulb = lamp->AddComponent<Light>();
    bulb->type = LightType::Directional;
    bulb->color = Palette::kLamp;
    bulb->shadows = LightShadows::Hard;

    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = tags::kMainCamera;
    Camera* camera = cam->AddComponent<Camera>();
    // The field of view depends on the aspect ratio, for example 1920 x 1080 gives 1.78. A height
    // of zero is raised to 1 so the division stays defined.
    camera->fieldOfView =
        WPNCamControl::OverviewFov(static_cast<float>(Application::ScreenWidth()) /
                                   static_cast<float>(std::max(Application::ScreenHeight(), 1)));
    camera->clearColor = {0.1f, 0.1f, 0.12f, 1};
    cam->transform().SetPosition({0, 1.6f, -4.6f});
    cam->AddComponent<AudioSource>();
    auto* shop = cam->AddComponent<WPNCamControl>();
    shop->bulb = bulb;

    // Drawn once and shared by the lock sprites of all the guns.
    const TextureRef lockTex = LockTexture();
    const auto guns = ShopCatalog::Guns();
    // The index is the place on the rack and also the weapon shop id: BuildDisplayModel looks the
    // model up by it and WeaponShopId stores it. The catalog's order must therefore follow the
    // ids, or a gun shows another gun's model.
    for (size_t i = 0; i < guns.size(); ++i) {
        const ShopCatalog::Gun& g = guns[i];
        // Gun 8 lands in row 1, column 2, which gives x = (2 - 2.5) * 1.5 = -0.75 and y = 0.7 +
        // 0.9 = 1.6. Row 0 is the top shelf. A nineteenth gun would get row 3 and y = -0.2, under
        // the floor, so a longer catalog needs another shelf and a new base height.
        const int row = static_cast<int>(i) / kPerRow, col = static_cast<int>(i) % kPerRow;
        // Subtracting half of the last column number centres the row on x = 0, with the outer guns
        // at -3.75 and 3.75.
        const float x = (static_cast<float>(col) - (kPerRow - 1) * 0.5f) * kSpacingX;
        const float y = 0.7f + static_cast<float>(2 - row) * kSpacingY;
        GameObject* o = w.CreateObject(g.name);
        o->tag = tags::kWPN;
        o->transform().SetPosition({x, y, 0});
        o->transform().SetEulerAngles({0, 180, 0});  // the muzzle to the player's right
        // Short guns are enlarged to a length of at least 0.5. The collider below uses the same
        // length, so the area that can be tapped matches the model's width.
        WeaponKinds::BuildDisplayModel(w, static_cast<int>(i), *o, std::max(g.length, 0.5f), kModelHeight);
        o->AddComponent<BoxCollider>(Vec3(std::max(g.length, 0.5f), 0.4f, 0.3f), Vec3(0, 0, 0));
        auto* id = o->AddComponent<WeaponShopId>();
        id->id = static_cast<int>(i);
        id->name = g.name;
        id->description = g.description;
        id->price = g.price;
        // Only the first gun starts as owned and selected, so the rack begins with a single
        // selection.
        id->bought = id->selected = (i == 0);
        id->camZoom = -2.4f;
        id->selcetedPos = {0, -0.3f, 0.1f};
        GameObject* lock = w.CreateObject("Lock", o);
        // The half turn of the parent makes local z 0.12 a world z of -0.12, which is toward the
        // camera at z -4.6.
        lock->transform().SetLocalPosition({0, 0.2f, 0.12f});  // above and in front of the gun (turned)
        auto* sr = lock->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Whole(lockTex, 280);
        // Guns are appended in index order, so a gun's position in this list equals its id.
        shop->gun.push_back(o);
    }

    GameObject* marker = w.CreateObject("SelectedMarker");
    MeshBuilder mark;
    mark.SetColor({0.2f, 0.85f, 0.3f, 1}).Box({0, 0, 0}, {0.6f, 0.04f, 0.2f});
    marker->AddComponent<MeshRenderer>(mark.Build("Marker"), Material{});
    shop->selectedSprite = marker;

    GameObject* sparks = w.CreateObject("LockBurst");
    GameObject* sparkFx = w.CreateObject("Fx", sparks);
    auto* ps = sparkFx->AddComponent<ParticleSystem>();
    MenuBursts::LockBurst(*ps);
    shop->LockPS = ps;

    // The loading screen's UIControl is handed to the shop as its sceneMan, so it has to exist
    // before the shop needs to leave this scene.
    UIControl* loading = LoadingScreen::Build(w);
    shop->sceneMan = loading;

    GameObject* canvas = MW::Canvas(w, "ShopCanvas", 10);
    // The top row (back, title, coins) is laid out for 16:9: on a narrower screen it shrinks to fit.
    canvas->GetComponent<Canvas>()->scaleMode = CanvasScaleMode::Shrink;
    Animator* anim = canvas->AddComponent<Animator>();
    shop->canvasAnim = anim;
    shop->menuCanvas = canvas;
    Text* title = MW::Label(w, "Title", canvas, {0.5f, 1}, {0.5f, 1}, {0, -20}, {700, 80}, "WEAPON SHOP", 60);
    Image* coinBox = MW::Panel(w, "CoinBox", canvas, {1, 1}, {-150, -45}, {260, 60}, MW::kPanel);
    MW::Label(w, "CoinLabel", canvas, {1, 1}, {1, 0.5f}, {-200, -45}, {80, 50}, "COINS", 22,
              TextAlign::MiddleRight, MW::kGold);
    // The "0" is a placeholder; the shop keeps the text pointer so the number can be replaced.
    shop->moneyText = MW::Label(w, "Coins", canvas, {1, 1}, {0, 0.5f}, {-190, -45}, {160, 50}, "0", 34,
                                TextAlign::MiddleLeft, MW::kGold);
    Button* back =
        MW::MakeButton(w, "Back", canvas, {0, 1}, {0, 1}, {40, -40}, {180, 64}, "BACK", MW::kButtonDark);
    back->onClick.Bind(shop, &WPNCamControl::BackButton);
    Button* prev = MW::MakeButton(w, "PrevGun", canvas, {0, 0.5f}, {0, 0.5f}, {30, 0}, {100, 100}, "<",
                                  MW::kButtonDark, 48);
    prev->onClick.Bind(shop, &WPNCamControl::PrevGun);
    Button* next = MW::MakeButton(w, "NextGun", canvas, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {100, 100}, ">",
                                  MW::kButtonDark, 48);
    next->onClick.Bind(shop, &WPNCamControl::NextGun);

    GameObject* hint = MW::Rect(w, "Hint", canvas, {0.5f, 0}, {0.5f, 0}, {0, 40}, {900, 50});
    hint->AddComponent<Text>()->SetText("Tap a gun to look at it");
    hint->GetComponent<Text>()->fontSize = 32;

    GameObject* focus = MW::Rect(w, "FocusPanel", canvas, {0.5f, 0}, {0.5f, 0}, {0, 20}, {900, 230});
    focus->AddComponent<Image>()->color = MW::kPanel;
    // Name, description and button caption are created empty and kept by pointer, because their
    // content depends on the gun in focus.
    shop->weaponName = MW::Label(w, "GunName", focus, {0.5f, 1}, {0.5f, 1}, {0, -12}, {860, 56}, "", 44);
    shop->weaponDesc = MW::Label(w, "GunDesc", focus, {0.5f, 1}, {0.5f, 1}, {0, -70}, {860, 44}, "", 28,
                                 TextAlign::MiddleCenter, {0.85f, 0.85f, 0.85f, 1});
    Button* action =
        MW::MakeButton(w, "GunAction", focus, {0.5f, 0}, {0.5f, 0}, {0, 18}, {380, 80}, "", MW::kButton, 34);
    // The button has one fixed handler for every gun. Only its caption, reached through
    // ActionText, can differ from gun to gun.
    action->onClick.Bind(shop, &WPNCamControl::BuyItem);
    shop->ActionText = MW::LabelOf(*action);
    // No gun is in focus when the scene starts. The panel is hidden only after its children exist
    // and their pointers are stored.
    focus->SetActive(false);
    // The focused gun is framed in the screen these leave free.
    for (GameObject* o : {focus, &title->gameObject(), &coinBox->gameObject(), &back->gameObject(),
                          &prev->gameObject(), &next->gameObject()})
        shop->keepClear.push_back(o->GetComponent<RectTransform>());

    GameObject* buy = MW::Rect(w, "BuyCanvas", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {640, 260});
    buy->AddComponent<Image>()->color = {0.08f, 0.09f, 0.12f, 0.96f};
    MW::Label(w, "Message", buy, {0.5f, 1}, {0.5f, 1}, {0, -30}, {580, 110}, "Not enough coins.", 36);
    Button* ok = MW::MakeButton(w, "BuyOk", buy, {0.5f, 0}, {0.5f, 0}, {0, 30}, {220, 70}, "OK");
    // The handler captures a Ref and tests it before use, so a click that comes after the box is
    // gone does nothing.
    ok->onClick.Add([ref = Ref<GameObject>(buy)] {
        if (ref) ref->SetActive(false);
    });
    // Hidden until a purchase fails for lack of coins, as its message says.
    buy->SetActive(false);
    shop->buyCanvas = buy;

    // Has to follow the gun loop, because one tag is made for each entry of shop->gun; on an empty
    // list no tag would appear.
    auto* tags = canvas->AddComponent<PriceTags>();
    tags->shop = shop;
    tags->canvas = canvas->GetComponent<Canvas>();
    for (const Ref<GameObject>& g : shop->gun) {
        // The tags start empty and at (-500, -500) from the lower left corner, outside the screen,
        // so none shows at a wrong place before it is positioned.
        Text* t = MW::Label(w, "PriceTag", canvas, {0, 0}, {0.5f, 0.5f}, {-500, -500}, {220, 34}, "", 22);
        tags->tags.push_back({g->GetComponent<WeaponShopId>(), t});
    }

    auto* panels = canvas->AddComponent<AnimatorPanels>();
    // Both rules name the same Zoom parameter with opposite values, so the focus panel and the
    // hint belong to opposite states and are not meant to show together.
    panels->rules = {{anim, "Zoom", true, focus}, {anim, "Zoom", false, hint}};

    canvas->AddComponent<AudioSource>();
    // Stays at the end of Build, when all the buttons above already hang under the canvas.
    MenuClicks::Wire(*canvas, *canvas->AddComponent<UISound>());
}

}  // namespace dw
