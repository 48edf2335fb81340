// Models and parts of the minor enemies and bystanders, built from simple shapes.
#include "content/enemies/MinorTemplates.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "content/figures/SegmentedFigure.h"
#include "content/mesh/MeshBuilder.h"
#include "enemies/EnemyController.h"
#include "enemies/FlyController.h"
#include "enemies/LookAtMe.h"
#include "enemies/UFOController.h"
#include "enemies/lol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace dw {

namespace {

// Builds small enemies and bystanders as trees of game objects, with most of their meshes, sprites
// and clips generated in code. Generated assets live in function-local statics, so the first call
// pays for them and later calls share them. A builder places a root, hangs drawn pieces below it,
// then adds physics and finally the behaviour component. The simple enemy's clips find their
// joints by path from the root, so object names in its builder and paths in the keying function
// have to change together. The bystander's speech bubbles are drawn pixel by pixel from a tiny
// font.
constexpr float kPi = 3.14159265f;

// Sets no local pose, so the offsets baked into the mesh place the piece on its parent. A part
// that must swing gets a parent object of its own as the pivot.
GameObject* Piece(World& w, GameObject* parent, const char* name, const MeshRef& mesh,
                  const Material& m = {}) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<MeshRenderer>(mesh, m);
    return o;
}

// The emission's alpha is fixed at 1 whatever alpha `c` carries; only the hue is taken over. The
// glow covers the whole mesh, which is why lamps and eyes are meshes of their own.
Material Glowing(const Color& c) {
    Material m;
    m.color = c;
    m.emission = {c.r, c.g, c.b, 1.0f};
    return m;
}

// Forces and gravity do not move such a body, so the agent or the behaviour component can carry
// the root without physics pulling against it.
void Kinematic(GameObject* o) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
}

// ---- the bubble's lettering: a 3x5 pixel font of the few letters the lines use ---------------

struct Glyph {
    char c;
    // Rows run from top to bottom, three characters each, with '#' for ink.
    const char* rows[5];
};
// Has to cover the characters used by the lines in Messages. There are capitals only, so a
// lower-case letter would come out blank.
constexpr Glyph kGlyphs[] = {
    {'A', {"###", "#.#", "###", "#.#", "#.#"}}, {'E', {"###", "#..", "##.", "#..", "###"}},
    {'G', {"###", "#..", "#.#", "#.#", "###"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}}, {'O', {"###", "#.#", "#.#", "#.#", "###"}},
    {'P', {"###", "#.#", "###", "#..", "#.."}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'W', {"#.#", "#.#", "#.#", "###", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'!', {".#.", ".#.", ".#.", "...", ".#."}},
    {'?', {"##.", "..#", ".#.", "...", ".#."}}, {'.', {"...", "...", "...", "...", ".#."}},
};

// Gives null for a character without a glyph, which Bubble turns into an empty cell.
const Glyph* Find(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// A white rounded bubble with a tail at the bottom and the line in dark letters, 3 pixels a dot.
Sprite Bubble(const char* line) {
    constexpr int kW = 96, kH = 48, kDot = 3, kBodyH = 36;
    auto tex = std::make_shared<Texture>(std::string("Bubble_") + line, kW, kH);
    const Color clear{0, 0, 0, 0}, white{1, 1, 1, 1}, ink{0.12f, 0.1f, 0.14f, 1}, rim{0.3f, 0.3f, 0.35f, 1};
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Rounded rectangle of the body, then a triangle tail under its left third.
            const float dx = std::max(0.0f, std::fabs(x + 0.5f - kW / 2.0f) - (kW / 2.0f - 10.0f));
            const float dy = std::max(0.0f, std::fabs(y + 0.5f - kBodyH / 2.0f) - (kBodyH / 2.0f - 10.0f));
            // dx and dy say how far the pixel lies outside an inner rectangle inset by 10, so d <
            // 10 rounds the corners. At x = 0 on a middle row d is 9.5, which is rim; at the
            // corner (0, 0) both are 9.5 and d is about 13.4, which stays clear.
            const float d = std::sqrt(dx * dx + dy * dy);
            // The tail loses a pixel per row: x runs from 24 to 36 on row 35 and is just 24 on row
            // 47. It starts on the body's last row so that white replaces the rim there and the
            // two shapes join.
            const bool tail = y >= kBodyH - 1 && x >= 24 && x < 24 + (kH - y) && x < 40;
            Color c = clear;
            if (d < 10.0f || tail) c = (d > 8.5f && !tail) ? rim : white;
            tex->SetPixel(x, y, c);
        }
    }
    const int n = static_cast<int>(std::strlen(line));
    // A letter takes 4 dots, the last one a gap, and the final gap is dropped. Six letters need 6
    // * 12 - 3 = 69 pixels, so `left` is 13. Eight need 93 of the 96; a ninth would make `left`
    // negative and write outside the texture.
    const int width = n * 4 * kDot - kDot;
    const int left = (kW - width) / 2, top = (kBodyH - 5 * kDot) / 2;
    for (int i = 0; i < n; ++i) {
        const Glyph* g = Find(line[i]);
        // The position comes from `i`, so a skipped character still keeps its space.
        if (!g) continue;
        // Each '#' grows into a 3 by 3 block. In "RUN!" `left` is 25, so the U (i = 1) starts at
        // 25 + 4 * 3 = 37.
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 3; ++col)
                if (g->rows[r][col] == '#')
                    for (int py = 0; py < kDot; ++py)
                        for (int px = 0; px < kDot; ++px)
                            tex->SetPixel(left + (i * 4 + col) * kDot + px, top + r * kDot + py, ink);
    }
    return Sprite::Whole(tex, 128.0f);
}

// ---- the simple enemy's animation ------------------------------------------------------------

struct CrawlPose {
    // The defaults are the rest pose, with angles in degrees about x. The pose functions below
    // repeat these numbers as their starting values, and SimpleEnemy places the body at the same
    // 0.32, so a change here has to be made there too.
    float bodyY = 0.32f, bodyPitch = 20.0f, head = -15.0f, armL = -60.0f, armR = -60.0f;
};

// Writes the same five tracks for whichever clip calls it, so no joint is left out of a clip. The
// paths start below the object that carries the Animator. The position key also holds the body's x
// and z at 0.
void Key(AnimationClip& c, float t, const CrawlPose& p) {
    c.Position("Model/Body", t, {0, p.bodyY, 0});
    c.Euler("Model/Body", t, {p.bodyPitch, 0, 0});
    c.Euler("Model/Body/Head", t, {p.head, 0, 0});
    c.Euler("Model/Body/ArmL", t, {p.armL, 0, 0});
    c.Euler("Model/Body/ArmR", t, {p.armR, 0, 0});
}

// `keys` counts intervals, so keys + 1 poses are written, including both ends of the clip; it must
// be above 0. The crawl has 12 intervals over 0.8 s, so k = 3 samples phase 0.25 at 0.2 s.
template <class F>
AnimClipRef Sampled(const char* name, float length, bool loop, int keys, F pose) {
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    for (int k = 0; k <= keys; ++k) {
        const float ph = static_cast<float>(k) / static_cast<float>(keys);
        Key(*c, ph * length, pose(ph));
    }
    return c;
}

// One full sine per cycle, so phase 1 meets phase 0 and the loop has no jump. The arms swing in
// opposition, while the absolute value lifts the body twice, once per stroke. At phase 0.25 the
// body is at 0.35, the left arm at -25 and the right at -95.
CrawlPose Crawl(float ph) {
    CrawlPose p;
    const float s = std::sin(2.0f * kPi * ph);
    p.bodyY = 0.32f + 0.03f * std::fabs(s);
    p.armL = -60.0f + 35.0f * s;
    p.armR = -60.0f - 35.0f * s;
    p.head = -15.0f + 8.0f * s;
    return p;
}

// Half a sine, so the pose leaves rest and returns to it by the end. `side` flips only the head
// and the right arm: halfway, the head is at -40 for side 1 and at 10 for side -1.
CrawlPose Flinch(float ph, float side) {
    CrawlPose p;
    const float k = std::sin(kPi * ph);
    p.bodyPitch = 20.0f - 30.0f * k;
    p.head = -15.0f - 25.0f * k * side;
    p.armL = -60.0f + 50.0f * k;
    p.armR = -60.0f + 50.0f * k * side;
    return p;
}

CrawlPose Dead(float ph) {
    CrawlPose p;
    // Eases out, fast at first and slow at the end: half the time gives 0.75 of the fall. The
    // final pose has the body at 0.12 and pitched 85 degrees.
    const float e = 1.0f - (1.0f - ph) * (1.0f - ph);
    p.bodyY = 0.32f - 0.2f * e;
    p.bodyPitch = 20.0f + 65.0f * e;
    p.head = -15.0f + 40.0f * e;
    p.armL = p.armR = -60.0f - 30.0f * e;
    return p;
}

ParticleSystem* HitSpray(World& w, GameObject* parent) {
    GameObject* o = w.CreateObject("HitSpray", parent);
    o->transform().SetLocalPosition({0, 0.4f, 0});
    o->transform().SetLocalEulerAngles({-70, 0, 0});
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->duration = 0.3f;
    p->rateOverTime = 0;
    p->bursts = {{0.0f, 14}};
    // Room for two bursts of 14, so a second hit can spray while the first one's particles are
    // still alive.
    p->maxParticles = 28;
    p->coneAngle = 55;
    p->startSpeed = {0.8f, 2.2f};
    p->startLifetime = {0.25f, 0.5f};
    p->startSize = {0.03f, 0.07f};
    p->startColor = {0.2f, 0.5f, 0.1f, 1};  // its blood is a sickly green
    p->startColorAlt = {0.1f, 0.3f, 0.05f, 1};
    p->gravity = 1.0f;
    p->Stop(true);  // it became active playing, before playOnAwake was cleared
    return p;
}

}  // namespace

GameObject* MinorTemplates::Saucer(World& w, const Vec3& position, float groundY) {
    static const MeshRef hull = [] {
        MeshBuilder b;
        // The profile pairs a radius with a height. It starts and ends at radius 0, which closes
        // the hull at the bottom and top.
        b.SetColor({0.62f, 0.66f, 0.72f})
            .Lathe({0, 0, 0}, {{0, -0.25f}, {1.1f, -0.05f}, {1.5f, 0}, {1.1f, 0.12f}, {0, 0.2f}}, 20);
        b.SetColor({0.3f, 0.8f, 0.9f}).Sphere({0, 0.3f, 0}, 0.5f, 14, 8);
        return b.Build("SaucerHull");
    }();
    static const MeshRef lamps = [] {
        MeshBuilder b;
        b.SetColor({1, 1, 1});
        for (int i = 0; i < 8; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / 8.0f;
            b.Sphere({1.3f * std::cos(a), -0.02f, 1.3f * std::sin(a)}, 0.09f, 6, 4);
        }
        return b.Build("SaucerLamps");
    }();
    GameObject* root = w.CreateObject("Saucer");
    root->transform().SetPosition(position);
    Piece(w, root, "Hull", hull);
    Piece(w, root, "Lamps", lamps, Glowing({0.5f, 1.0f, 0.4f}));
    Kinematic(root);
    // The beam: a trigger column from the hull down past the ground.
    const float above = position.y - groundY;
    // The capsule reaches from 0.5 above the root to 1.5 below the ground. At 6 units up it is 8
    // high and centred at -3.5, so it spans 0.5 to -7.5. The bottom overshoot exceeds the radius
    // of 1.2, which keeps the rounded end underground and the beam at full width where it meets
    // the ground.
    auto* beam = root->AddComponent<CapsuleCollider>(1.2f, above + 2.0f, CapsuleCollider::Y,
                                                     Vec3(0, -above / 2.0f - 0.5f, 0));
    beam->SetIsTrigger(true);
    root->AddComponent<UFOController>();
    return root;
}

ControllerRef MinorTemplates::SimpleEnemyController() {
    static const ControllerRef controller = [] {
        auto c = std::make_shared<AnimatorController>("SimpleEnemy");
        c->Param("Hit", AnimParamType::Int)
            .Param("GotHit", AnimParamType::Trigger)
            .Param("Died", AnimParamType::Bool);
        const int crawl = c->AddState("Crawl", Sampled("GhoulCrawl", 0.8f, true, 12, Crawl));
        const int left = c->AddState(
            "FlinchL", Sampled("GhoulFlinchL", 0.4f, false, 8, [](float p) { return Flinch(p, 1.0f); }));
        const int right = c->AddState(
            "FlinchR", Sampled("GhoulFlinchR", 0.4f, false, 8, [](float p) { return Flinch(p, -1.0f); }));
        const int dead = c->AddState("Dead", Sampled("GhoulDie", 0.6f, false, 8, Dead));
        // Added ahead of the plain GotHit transition because with Hit at 2 both conditions hold;
        // tried in this order, the specific one wins. Any other Hit value leads to FlinchL.
        c->AddTransition(crawl, right, 0.05f).If("GotHit").Equals("Hit", 2);
        c->AddTransition(crawl, left, 0.05f).If("GotHit");
        // The flinch plays to its end, where its pose is the rest pose again, so the blend back
        // starts without a jolt.
        c->AddTransition(left, crawl, 0.1f).ExitTime(1.0f);
        c->AddTransition(right, crawl, 0.1f).ExitTime(1.0f);
        // Reachable from the flinches as well as the crawl. No transition leads out of Dead.
        c->AddAnyTransition(dead, 0.1f).If("Died");
        return ControllerRef(c);
    }();
    return controller;
}

// The root carries position, physics and behaviour, while the joints under "Model" are moved by
// the clips. Body, Head, ArmL and ArmR are bare pivots with their meshes on child objects.
GameObject* MinorTemplates::SimpleEnemy(World& w, const Vec3& position, float heading) {
    static const MeshRef body = [] {
        MeshBuilder b;
        b.SetColor({0.42f, 0.5f, 0.36f}).RoundedBox({0, 0, 0}, {0.36f, 0.22f, 0.5f}, 0.05f);
        b.SetColor({0.3f, 0.2f, 0.18f}).Box({0, 0.1f, -0.05f}, {0.3f, 0.04f, 0.3f});  // rags
        return b.Build("GhoulBody");
    }();
    static const MeshRef head = [] {
        MeshBuilder b;
        b.SetColor({0.48f, 0.56f, 0.4f}).Sphere({0, 0, 0.08f}, 0.13f, 10, 6);
        b.SetColor({0.2f, 0.05f, 0.05f}).Box({0, -0.06f, 0.18f}, {0.1f, 0.03f, 0.04f});
        return b.Build("GhoulHead");
    }();
    static const MeshRef arm = [] {
        MeshBuilder b;
        // The box is 0.36 long and centred at -0.18, so its upper end lies at the origin and the
        // arm turns about the shoulder.
        b.SetColor({0.42f, 0.5f, 0.36f}).Box({0, -0.18f, 0}, {0.07f, 0.36f, 0.07f});
        return b.Build("GhoulArm");
    }();
    static const MeshRef eyes = [] {
        MeshBuilder b;
        b.SetColor({1, 1, 1})
            .Box({-0.045f, 0.03f, 0.2f}, {0.035f, 0.02f, 0.01f})
            .Box({0.045f, 0.03f, 0.2f}, {0.035f, 0.02f, 0.01f});
        return b.Build("GhoulEyes");
    }();
    GameObject* root = w.CreateObject("SimpleEnemy");
    root->transform().SetPosition(position);
    root->transform().SetEulerAngles({0, heading, 0});
    GameObject* model = w.CreateObject("Model", root);
    model->transform().SetLocalScale(Vec3(1.0f));
    GameObject* b = w.CreateObject("Body", model);
    b->transform().SetLocalPosition({0, 0.32f, 0});
    Piece(w, b, "BodyMesh", body);
    GameObject* h = w.CreateObject("Head", b);
    h->transform().SetLocalPosition({0, 0.08f, 0.25f});
    Piece(w, h, "HeadMesh", head);
    Piece(w, h, "Eyes", eyes, Glowing({1.0f, 0.85f, 0.1f}));
    for (float side : {-1.0f, 1.0f}) {
        GameObject* a = w.CreateObject(side < 0 ? "ArmL" : "ArmR", b);
        a->transform().SetLocalPosition({0.2f * side, 0.02f, 0.2f});
        Piece(w, a, "ArmMesh", arm);
    }
    // Hung on the root, not the body, so the clips do not tilt or sink the spray.
    HitSpray(w, root);
    Kinematic(root);
    // Centred at half its height, so the box stands on the ground and reaches up to 0.6.
    root->AddComponent<BoxCollider>(Vec3(0.5f, 0.6f, 0.65f), Vec3(0, 0.3f, 0.05f))->SetIsTrigger(true);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->speed = 1.6f;
    agent->acceleration = 8.0f;
    agent->angularSpeed = 360.0f;
    agent->radius = 0.3f;
    agent->height = 0.8f;
    agent->stoppingDistance = 0.6f;
    auto* aud = root->AddComponent<AudioSource>();
    aud->spatial = true;
    // Belongs on the root, since the clip paths begin with "Model".
    root->AddComponent<Animator>()->SetController(SimpleEnemyController());
    root->AddComponent<EnemyController>();
    return root;
}

// Gets neither collider nor rigidbody, so it does not take part in collisions.
GameObject* MinorTemplates::Fly(World& w, const Vec3& position) {
    static const MeshRef mesh = [] {
        MeshBuilder b;
        b.SetColor({0.08f, 0.09f, 0.1f}).Sphere({0, 0, 0}, 0.03f, 6, 4).Sphere({0, 0, 0.035f}, 0.02f, 6, 4);
        b.SetColor({0.75f, 0.8f, 0.85f})
            .Box({-0.035f, 0.02f, 0}, {0.05f, 0.004f, 0.03f})
            .Box({0.035f, 0.02f, 0}, {0.05f, 0.004f, 0.03f});
        return b.Build("Fly");
    }();
    GameObject* root = w.CreateObject("Fly");
    root->transform().SetPosition(position);
    Piece(w, root, "FlyMesh", mesh);
    root->AddComponent<FlyController>()->speed = 4.0f;
    return root;
}

const std::vector<Sprite>& MinorTemplates::Messages() {
    static const std::vector<Sprite> messages = [] {
        std::vector<Sprite> m;
        // Lines may have at most eight characters, and only ones found in kGlyphs.
        for (const char* line : {"HELP!", "RUN!", "WHY?!", "NOPE", "UGH...", "HEY!"})
            m.push_back(Bubble(line));
        return m;
    }();
    return messages;
}

GameObject* MinorTemplates::Bystander(World& w, const Vec3& position, float heading, int look) {
    // The entries are filled by position, so a field added or moved in FigureKind shifts the
    // values here.
    static const FigureKind kLooks[] = {
        {"Townsman",
         {0.86f, 0.68f, 0.55f},
         {0.2f, 0.35f, 0.6f},
         {0.25f, 0.22f, 0.2f},
         0.40f,
         1.0f,
         FigureProp::Cap,
         {0.7f, 0.15f, 0.1f},
         false},
        {"Townswoman",
         {0.62f, 0.44f, 0.33f},
         {0.75f, 0.5f, 0.15f},
         {0.2f, 0.2f, 0.28f},
         0.38f,
         0.9f,
         FigureProp::None,
         {1, 1, 1},
         false},
        {"Courier",
         {0.9f, 0.75f, 0.62f},
         {0.2f, 0.55f, 0.3f},
         {0.15f, 0.15f, 0.18f},
         0.41f,
         1.0f,
         FigureProp::Backpack,
         {0.8f, 0.7f, 0.2f},
         false},
        {"OldMan",
         {0.8f, 0.64f, 0.52f},
         {0.45f, 0.42f, 0.4f},
         {0.3f, 0.27f, 0.22f},
         0.37f,
         1.05f,
         FigureProp::Beard,
         {0.9f, 0.9f, 0.9f},
         false},
    };
    const int n = static_cast<int>(std::size(kLooks));
    // The second modulo brings negative looks into range: -1 % 4 is -1, plus 4 is 3, the old man.
    // A look of 5 gives 1.
    const FigureKind& kind = kLooks[((look % n) + n) % n];
    GameObject* root = w.CreateObject("Bystander");
    root->transform().SetPosition(position);
    root->transform().SetEulerAngles({0, heading, 0});
    GameObject* me = w.CreateObject("Me", root);
    SegmentedFigure::Build(w, kind, {0, 0, 0}, 0.0f, me);
    GameObject* bubble = w.CreateObject("Bubble", me);
    bubble->transform().SetLocalPosition({0, kBubbleHeight, 0});
    // Hidden by zero scale, and without a sprite so far. LookAtMe receives the bubble's transform
    // and the list of messages below.
    bubble->transform().SetLocalScale(Vec3(0.0f));
    bubble->AddComponent<SpriteRenderer>();
    auto* look_ = root->AddComponent<LookAtMe>();
    look_->bubble = &bubble->transform();
    look_->Me = &me->transform();
    look_->msgs = Messages();
    return root;
}

// The root is not placed here, so it starts at the default position until something moves it.
GameObject* MinorTemplates::AnimationVolume(World& w, float radius) {
    GameObject* root = w.CreateObject("AnimationVolume");
    Kinematic(root);
    root->AddComponent<SphereCollider>(radius)->SetIsTrigger(true);
    root->AddComponent<lol>();
    return root;
}

}  // namespace dw
