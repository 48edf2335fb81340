/*
 * Turns one FigureKind into a tree of objects in the World. Build places the root, hangs empty
 * joints below it from the hips outwards, and gives them visible pieces that stretch a few shared
 * unit meshes to size. Joint offsets are local to the parent joint, so turning a joint carries
 * everything below it along. The figure is left in its straight rest pose, since Build does not
 * read armsForward or walkSpeed.
 */
#include "content/figures/SegmentedFigure.h"

#include "content/mesh/MeshBuilder.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace dw {

namespace {
struct Parts {
    MeshRef block, box, cone, cylinder;
};
const Parts& SharedParts() {
    static const Parts parts = [] {
        Parts p;
        p.block = MeshBuilder().RoundedBox({0, 0, 0}, {1, 1, 1}, 0.18f).Build("FigureBlock");
        p.box = MeshBuilder().Box({0, 0, 0}, {1, 1, 1}).Build("FigureBox");
        p.cone = MeshBuilder().Cone({0, -0.5f, 0}, 0.5f, 1.0f, 8).Build("FigureCone");
        p.cylinder = MeshBuilder().Cylinder({0, 0, 0}, 0.5f, 1.0f, 10).Build("FigureCylinder");
        return p;
    }();
    return parts;
}

GameObject* Joint(World& w, const char* name, GameObject* parent, const Vec3& local) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform().SetLocalPosition(local);
    return o;
}

// The scale goes on a separate child and not on the bone itself. Scaling the bone would also
// stretch and shift the joints hanging below it.
void Part(World& w, GameObject* bone, const MeshRef& mesh, const Vec3& center, const Vec3& size,
          const Color& color, const Vec3& euler = {0, 0, 0}) {
    GameObject* o = w.CreateObject("Mesh", bone);
    o->transform().SetLocalPosition(center);
    o->transform().SetLocalEulerAngles(euler);
    o->transform().SetLocalScale(size);
    Material m;
    m.color = color;
    o->AddComponent<MeshRenderer>(mesh, m);
}
}  // namespace

GameObject* SegmentedFigure::Build(World& w, const FigureKind& k, const Vec3& position, float heading,
                                   GameObject* parent) {
    const Parts& P = SharedParts();
    const float s = k.height, wd = k.width;
    GameObject* root = w.CreateObject(k.name, parent);
    root->transform().SetPosition(position);
    root->transform().SetEulerAngles({0, heading, 0});

    GameObject* hips = Joint(w, "Hips", root, {0, 0.92f * s, 0});
    // The second vector applies the body height to y only, while x and z follow the width factor,
    // so a tall kind does not get thicker hips by itself.
    Part(w, hips, P.block, {0, 0, 0}, Vec3(0.36f * wd, 0.2f, 0.22f * wd) * Vec3(1, s, 1), k.trousers);
    GameObject* spine = Joint(w, "Spine", hips, {0, 0.1f * s, 0});
    Part(w, spine, P.block, {0, 0.27f * s, 0}, {0.44f * wd, 0.52f * s, 0.26f * wd}, k.shirt);
    GameObject* head = Joint(w, "Head", spine, {0, 0.56f * s, 0});
    Part(w, head, P.box, {0, 0.15f * s, 0.01f}, Vec3(0.27f, 0.29f, 0.27f) * s, k.skin);
    // Eyes: dark slits give the head a facing.
    Part(w, head, P.box, {0.065f * s, 0.19f * s, 0.14f * s}, Vec3(0.06f, 0.035f, 0.02f) * s,
         Color{0.1f, 0.08f, 0.08f});
    Part(w, head, P.box, {-0.065f * s, 0.19f * s, 0.14f * s}, Vec3(0.06f, 0.035f, 0.02f) * s,
         Color{0.1f, 0.08f, 0.08f});

    // Wide kinds need their arms further out. At width 1 the upper arm's inner side lies at 0.27 +
    // 0.02 - 0.065 = 0.225, just outside the torso's half width of 0.22.
    const float shoulder = 0.27f * wd;
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        GameObject* upper =
            Joint(w, left ? "UpperArmL" : "UpperArmR", spine, {side * shoulder, 0.47f * s, 0});
        Part(w, upper, P.box, {side * 0.02f, -0.15f * s, 0}, Vec3(0.13f, 0.32f * s, 0.13f), k.shirt);
        GameObject* lower = Joint(w, left ? "ForearmL" : "ForearmR", upper, {side * 0.02f, -0.3f * s, 0});
        Part(w, lower, P.box, {0, -0.14f * s, 0}, Vec3(0.11f, 0.3f * s, 0.11f), k.skin);
        GameObject* thigh = Joint(w, left ? "ThighL" : "ThighR", hips, {side * 0.1f * wd, -0.06f * s, 0});
        Part(w, thigh, P.box, {0, -0.2f * s, 0}, Vec3(0.16f * wd, 0.42f * s, 0.17f * wd), k.trousers);
        GameObject* shin = Joint(w, left ? "ShinL" : "ShinR", thigh, {0, -0.42f * s, 0});
        Part(w, shin, P.box, {0, -0.2f * s, 0}, Vec3(0.14f, 0.4f * s, 0.15f), k.trousers);
        // The shoe keeps its size for all heights. At height 1 its centre is 0.92 - 0.06 - 0.42 -
        // 0.41 = 0.03 above the root, so a sole 0.08 thick ends about level with the ground.
        Part(w, shin, P.box, {0, -0.41f * s, 0.04f}, Vec3(0.15f, 0.08f, 0.26f), Color{0.16f, 0.14f, 0.13f});
    }

    // Headwear and face pieces hang on the head joint and so follow its turns. Positive z is the
    // front: the cap's peak, the mask and the beard all sit there.
    switch (k.prop) {
        case FigureProp::Cap:
            Part(w, head, P.cylinder, {0, 0.32f * s, 0.01f}, Vec3(0.3f, 0.08f, 0.3f) * s, k.propColor);
            Part(w, head, P.box, {0, 0.29f * s, 0.17f * s}, Vec3(0.26f, 0.03f, 0.12f) * s, k.propColor);
            break;
        case FigureProp::Helmet:
            Part(w, head, P.cylinder, {0, 0.31f * s, 0.01f}, Vec3(0.34f, 0.14f, 0.34f) * s, k.propColor);
            break;
        case FigureProp::PointedHat:
            Part(w, head, P.cone, {0, 0.46f * s, 0.01f}, Vec3(0.3f, 0.34f, 0.3f) * s, k.propColor);
            break;
        case FigureProp::Mohawk:
            Part(w, head, P.box, {0, 0.34f * s, -0.01f}, Vec3(0.06f, 0.12f, 0.3f) * s, k.propColor);
            break;
        // The pack belongs to the spine, and its offset grows with the width to stay behind the
        // torso. For width 1.05 its front is at -0.21 + 0.08 = -0.13, just inside the torso's back
        // at -0.1365.
        case FigureProp::Backpack:
            Part(w, spine, P.block, {0, 0.3f * s, -0.2f * wd}, Vec3(0.34f * wd, 0.38f * s, 0.16f),
                 k.propColor);
            break;
        case FigureProp::Mask:
            Part(w, head, P.box, {0, 0.08f * s, 0.135f * s}, Vec3(0.22f, 0.1f, 0.03f) * s, k.propColor);
            break;
        case FigureProp::Beard:
            Part(w, head, P.box, {0, 0.04f * s, 0.12f * s}, Vec3(0.25f, 0.1f, 0.06f) * s, k.propColor);
            break;
        case FigureProp::None:
            break;
    }
    return root;
}

}  // namespace dw
