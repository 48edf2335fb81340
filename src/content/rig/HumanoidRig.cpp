// Bone layout of the segmented humanoid (metres at height 1), one table row per bone.
#include "content/rig/HumanoidRig.h"

#include "content/rig/BoneMesh.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace dw {

namespace {
enum class Part { Skin, Shirt, Pants, Shoes };

// A bone's name is also one step of the path constants in HumanoidRig.h, so renaming it or giving
// it another parent breaks the tracks that address it. Offsets and boxes are unscaled; Build
// applies the proportions.
struct BoneRow {
    const char* name;
    int parent;           // row index, -1 for the root
    Vec3 offset;          // joint position in the parent bone
    Vec3 boxMin, boxMax;  // the bone's box around its joint
    Part part;
    bool isLimb;  // thickness applies across x and z
    bool isHead;
};

// Indices follow the rows' order.
const BoneRow kBones[] = {
    {"Hips", -1, {0, 0.95f, 0}, {-0.17f, -0.08f, -0.1f}, {0.17f, 0.1f, 0.1f}, Part::Pants, false, false},
    {"Spine", 0, {0, 0.1f, 0}, {-0.16f, 0.0f, -0.09f}, {0.16f, 0.22f, 0.09f}, Part::Shirt, false, false},
    {"Chest", 1, {0, 0.22f, 0}, {-0.21f, 0.0f, -0.11f}, {0.21f, 0.32f, 0.11f}, Part::Shirt, false, false},
    {"Head", 2, {0, 0.34f, 0}, {-0.12f, 0.02f, -0.12f}, {0.12f, 0.28f, 0.13f}, Part::Skin, false, true},
    {"UpperArmL",
     2,
     {-0.27f, 0.28f, 0},
     {-0.055f, -0.3f, -0.055f},
     {0.055f, 0.03f, 0.055f},
     Part::Shirt,
     true,
     false},
    {"LowerArmL",
     4,
     {0, -0.3f, 0},
     {-0.045f, -0.26f, -0.045f},
     {0.045f, 0.0f, 0.045f},
     Part::Skin,
     true,
     false},
    {"HandL", 5, {0, -0.26f, 0}, {-0.04f, -0.1f, -0.05f}, {0.04f, 0.0f, 0.05f}, Part::Skin, true, false},
    {"UpperArmR",
     2,
     {0.27f, 0.28f, 0},
     {-0.055f, -0.3f, -0.055f},
     {0.055f, 0.03f, 0.055f},
     Part::Shirt,
     true,
     false},
    {"LowerArmR",
     7,
     {0, -0.3f, 0},
     {-0.045f, -0.26f, -0.045f},
     {0.045f, 0.0f, 0.045f},
     Part::Skin,
     true,
     false},
    {"HandR", 8, {0, -0.26f, 0}, {-0.04f, -0.1f, -0.05f}, {0.04f, 0.0f, 0.05f}, Part::Skin, true, false},
    {"UpperLegL",
     0,
     {-0.1f, -0.05f, 0},
     {-0.075f, -0.42f, -0.075f},
     {0.075f, 0.02f, 0.075f},
     Part::Pants,
     true,
     false},
    {"LowerLegL",
     10,
     {0, -0.42f, 0},
     {-0.06f, -0.42f, -0.06f},
     {0.06f, 0.0f, 0.06f},
     Part::Pants,
     true,
     false},
    {"FootL", 11, {0, -0.42f, 0}, {-0.06f, -0.08f, -0.07f}, {0.06f, 0.0f, 0.18f}, Part::Shoes, true, false},
    {"UpperLegR",
     0,
     {0.1f, -0.05f, 0},
     {-0.075f, -0.42f, -0.075f},
     {0.075f, 0.02f, 0.075f},
     Part::Pants,
     true,
     false},
    {"LowerLegR",
     13,
     {0, -0.42f, 0},
     {-0.06f, -0.42f, -0.06f},
     {0.06f, 0.0f, 0.06f},
     Part::Pants,
     true,
     false},
    {"FootR", 14, {0, -0.42f, 0}, {-0.06f, -0.08f, -0.07f}, {0.06f, 0.0f, 0.18f}, Part::Shoes, true, false},
};
}  // namespace

// Walks the table once, hanging each bone under the object already made for its parent. A parent's
// row must therefore come before its children's, or `made` still holds null there. Bones get a
// position but no scale, because a scaled bone would also stretch everything below it; size goes
// into the boxes instead.
GameObject* HumanoidRig::Build(World& world, const Params& p, GameObject* parent) {
    GameObject* root = world.CreateObject(p.name, parent);
    constexpr int kCount = static_cast<int>(std::size(kBones));
    GameObject* made[kCount] = {};
    for (int i = 0; i < kCount; ++i) {
        const BoneRow& row = kBones[i];
        GameObject* bone = world.CreateObject(row.name, row.parent < 0 ? root : made[row.parent]);
        Vec3 offset = row.offset * p.height;
        // Row 2 is the chest, so this moves just the two upper arms: with a shoulder width of 1.2,
        // x goes from 0.27 to 0.324. The chest box is widened by the same factor below, which
        // keeps the arms at its sides.
        if (row.parent == 2 && !row.isHead) offset.x *= p.shoulderWidth;  // shoulders
        bone->transform().SetLocalPosition(offset);

        Vec3 mn = row.boxMin * p.height, mx = row.boxMax * p.height;
        if (row.isLimb) {
            // The y axis is left alone, so a thicker limb still reaches exactly to the next joint.
            mn.x *= p.limbThickness, mx.x *= p.limbThickness;
            mn.z *= p.limbThickness, mx.z *= p.limbThickness;
        } else if (row.isHead) {
            // Scales around the neck joint, so a larger head grows mostly upward.
            mn *= p.headSize, mx *= p.headSize;
        } else if (i == 2) {
            mn.x *= p.shoulderWidth, mx.x *= p.shoulderWidth;
        }
        const Color color = row.part == Part::Skin    ? p.skin
                            : row.part == Part::Shirt ? p.shirt
                            : row.part == Part::Pants ? p.pants
                                                      : p.shoes;
        Material m;
        m.color = color;
        // The segments share one mesh; the placement matrix gives each its size and position
        // around the joint, and the material its colour.
        bone->AddComponent<MeshRenderer>(BoneMesh::UnitBox(), m)->meshPlacement =
            BoneMesh::UnitBoxPlacement(mn, mx);
        made[i] = bone;
    }
    return root;
}

}  // namespace dw
