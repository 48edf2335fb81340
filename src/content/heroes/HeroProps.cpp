// One builder per prop, all in units of the rig's head box so they scale with the hero.
#include "content/heroes/HeroProps.h"

#include "content/mesh/MeshBuilder.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace dw {

namespace {
// The built mesh on its own child of `parent`, in one colour; the builder is cleared for the next.
void Piece(World& w, GameObject* parent, const char* name, MeshBuilder& b, const Color& c) {
    // The child's transform is left alone, so the mesh coordinates are those of the bone itself.
    GameObject* o = w.CreateObject(name, parent);
    Material m;
    m.color = c;
    o->AddComponent<MeshRenderer>(b.Build(name), m);
    // Drops the shapes and also the last Place(): without this the next piece would repeat these
    // shapes and inherit their tilt, as the beard after the Santa hat's leaning cone would.
    b = MeshBuilder();
}
}  // namespace

// Each case gathers shapes in one builder and flushes them through Piece() once per colour, since
// a piece has a single material. Coordinates are in bone space, with y up and the face toward +z.
// The tie and the collar with its cape hang on the chest, the other props on the head. A prop
// value without a case adds nothing.
void HeroProps::Add(World& w, GameObject* head, GameObject* chest, const HeroKind& k) {
    // With height 1 and head 1.2, a 0.26 wide fringe comes out 0.312 wide, while chest props keep
    // scale 1, because a big head does not widen the torso.
    const float s = k.height * k.head;  // head-box scale
    const float c = k.height;           // chest scale
    // Scales centres and box sizes alike, so a prop keeps its fit on the head. Radii and lengths
    // are plain floats and must be multiplied by `s` by hand.
    auto at = [s](float x, float y, float z) { return Vec3(x, y, z) * s; };
    auto ch = [c](float x, float y, float z) { return Vec3(x, y, z) * c; };
    const Color& a = k.propColor;
    const Color& b2 = k.propAccent;
    MeshBuilder b;
    switch (k.prop) {
        case HeroProp::Fringe:
            // Slightly larger than the 0.24 x 0.25 head, so the hair's sides do not coincide with
            // the head's faces and flicker.
            b.Box(at(0, 0.27f, -0.01f), at(0.26f, 0.07f, 0.27f))
                .Box(at(0.04f, 0.19f, 0.135f), at(0.18f, 0.13f, 0.02f));
            Piece(w, head, "Fringe", b, a);
            return;
        case HeroProp::Antennae:
            for (int side = -1; side <= 1; side += 2) {
                // Turning by -20 * side about z leans each stalk outward. The cylinder is centred
                // half its length up, so its foot stays on the pivot.
                b.Place(at(0.06f * side, 0.28f, 0), {0, 0, -20.0f * side})
                    .Cylinder({0, 0.07f * s, 0}, 0.012f * s, 0.14f * s, 6);
                b.ResetPlacement();
            }
            Piece(w, head, "Antennae", b, a);
            // The tips are set in head space to meet the stalk ends: x = 0.06 + 0.14 sin 20° ≈
            // 0.11 and y = 0.28 + 0.14 cos 20° ≈ 0.41. A change of lean or length must be carried
            // over here.
            b.Sphere(at(-0.11f, 0.41f, 0), 0.03f * s, 8, 4).Sphere(at(0.11f, 0.41f, 0), 0.03f * s, 8, 4);
            Piece(w, head, "AntennaTips", b, b2);
            return;
        case HeroProp::Visor:
            b.Box(at(0, 0.17f, 0.135f), at(0.25f, 0.05f, 0.02f));
            Piece(w, head, "Visor", b, b2);
            b.Box(at(0, 0.245f, 0), at(0.25f, 0.03f, 0.26f));
            Piece(w, head, "Crop", b, a);
            return;
        case HeroProp::Quiff:
            b.Box(at(0, 0.28f, -0.01f), at(0.25f, 0.05f, 0.26f))
                .Box(at(0, 0.32f, 0.07f), at(0.2f, 0.07f, 0.12f));
            Piece(w, head, "Quiff", b, a);
            return;
        case HeroProp::Headphones:
            b.Box(at(0, 0.3f, 0), at(0.28f, 0.03f, 0.05f));
            Piece(w, head, "Band", b, a);
            // The 90 degree turn about z lays the cylinder's axis along x, so the flat side faces
            // the ear. It spans 0.115 to 0.155, starting just inside the head's half width of
            // 0.12.
            b.Place(at(-0.135f, 0.15f, 0), {0, 0, 90}).Cylinder({0, 0, 0}, 0.06f * s, 0.04f * s, 10);
            b.Place(at(0.135f, 0.15f, 0), {0, 0, 90}).Cylinder({0, 0, 0}, 0.06f * s, 0.04f * s, 10);
            Piece(w, head, "Cups", b, b2);
            return;
        case HeroProp::FaceMask:
            b.Box(at(0, 0.09f, 0.13f), at(0.22f, 0.09f, 0.02f));
            Piece(w, head, "FaceMask", b, a);
            b.Box(at(0, 0.28f, 0), at(0.25f, 0.03f, 0.26f));
            Piece(w, head, "Cap", b, a);
            return;
        case HeroProp::LongTie:
            b.Box(ch(0, 0.17f, 0.115f), ch(0.05f, 0.26f, 0.02f));
            Piece(w, chest, "LongTie", b, a);
            return;
        case HeroProp::Helmet:
            // The rim's radius is 0.01 more than the dome's, so it shows as a brim.
            b.Sphere(at(0, 0.26f, 0), 0.155f * s, 12, 6).Cylinder(at(0, 0.24f, 0), 0.165f * s, 0.02f * s, 14);
            Piece(w, head, "Helmet", b, a);
            b.Box(at(0, 0.215f, 0.14f), at(0.2f, 0.04f, 0.02f));
            Piece(w, head, "Goggles", b, b2);
            return;
        case HeroProp::Ponytail:
            b.Box(at(0, 0.27f, -0.01f), at(0.26f, 0.06f, 0.27f))
                .Box(at(0, 0.14f, -0.13f), at(0.24f, 0.22f, 0.03f));
            // The box hangs from a pivot near its upper end, and the 30 degree turn swings the
            // lower end backward: 0.16 below the pivot becomes 0.08 further back and 0.14 down.
            b.Place(at(0, 0.16f, -0.19f), {30, 0, 0}).Box({0, -0.06f * s, 0}, at(0.07f, 0.2f, 0.07f));
            Piece(w, head, "Ponytail", b, a);
            return;
        case HeroProp::Bun:
            b.Box(at(0, 0.27f, -0.01f), at(0.26f, 0.06f, 0.27f))
                .Box(at(0, 0.12f, -0.13f), at(0.25f, 0.26f, 0.03f));
            // The ball's bottom at 0.27 is sunk into the hair, whose top is at 0.30, so no gap
            // shows.
            b.Sphere(at(0, 0.34f, -0.05f), 0.07f * s, 10, 5);
            Piece(w, head, "Bun", b, a);
            return;
        case HeroProp::Skull:
            // Depth 0.02 around z 0.13 spans 0.12 to 0.14: the back is buried in the head's front
            // at about 0.125 and the rest stands out. This prop uses only the accent colour.
            b.Box(at(-0.055f, 0.17f, 0.13f), at(0.07f, 0.06f, 0.02f))
                .Box(at(0.055f, 0.17f, 0.13f), at(0.07f, 0.06f, 0.02f));
            b.Box(at(0, 0.06f, 0.13f), at(0.14f, 0.03f, 0.02f));
            Piece(w, head, "SkullFace", b, b2);
            return;
        case HeroProp::Headband:
            b.Box(at(0, 0.22f, 0), at(0.26f, 0.04f, 0.27f));
            Piece(w, head, "Headband", b, a);
            return;
        case HeroProp::PointedHat:
            b.Cylinder(at(0, 0.27f, 0), 0.22f * s, 0.02f * s, 16)
                .Cone(at(0, 0.28f, 0), 0.13f * s, 0.36f * s, 12);
            Piece(w, head, "PointedHat", b, a);
            // A little wider than the cone's 0.13 base, so the band is not hidden inside the hat.
            b.Cylinder(at(0, 0.3f, 0), 0.132f * s, 0.03f * s, 12);
            Piece(w, head, "HatBand", b, b2);
            return;
        case HeroProp::Hood:
            b.Box(at(0, 0.15f, 0.005f), at(0.255f, 0.28f, 0.265f));
            Piece(w, head, "Hood", b, a);
            // The hood's front is at 0.005 + 0.1325 = 0.1375, so the patches sit further out than
            // other face pieces; their front at 0.145 clears it by 0.0075.
            b.Box(at(-0.055f, 0.17f, 0.14f), at(0.07f, 0.05f, 0.01f))
                .Box(at(0.055f, 0.17f, 0.14f), at(0.07f, 0.05f, 0.01f));
            Piece(w, head, "EyePatches", b, b2);
            return;
        case HeroProp::CowboyHat:
            b.Cylinder(at(0, 0.27f, 0), 0.26f * s, 0.025f * s, 16)
                .Cylinder(at(0, 0.33f, 0), 0.12f * s, 0.11f * s, 12);
            Piece(w, head, "CowboyHat", b, a);
            // Radius 0.123 against the crown's 0.12 keeps the band visible.
            b.Cylinder(at(0, 0.3f, 0), 0.123f * s, 0.025f * s, 12);
            Piece(w, head, "HatBand", b, b2);
            return;
        case HeroProp::BikerHelmet:
            b.Box(at(0, 0.16f, 0), at(0.29f, 0.32f, 0.3f));
            Piece(w, head, "BikerHelmet", b, a);
            // Reaches z 0.157, just past the shell's front at 0.15; a thicker shell needs the
            // visor moved too.
            b.Box(at(0, 0.17f, 0.152f), at(0.24f, 0.09f, 0.01f));
            Piece(w, head, "HelmetVisor", b, b2);
            return;
        case HeroProp::Beanie:
            b.Box(at(0, 0.29f, -0.005f), at(0.25f, 0.08f, 0.26f))
                .Cylinder(at(0, 0.34f, -0.005f), 0.1f * s, 0.04f * s, 10);
            Piece(w, head, "Beanie", b, a);
            // The fold is 0.012 wider and deeper than the knit above it, so it stands out 0.006 on
            // each side.
            b.Box(at(0, 0.25f, 0), at(0.262f, 0.04f, 0.272f));
            Piece(w, head, "BeanieFold", b, b2);
            return;
        case HeroProp::BackCap:
            // The peak spans z -0.12 to -0.22, starting inside the crown's 0.135 radius so the two
            // join.
            b.Cylinder(at(0, 0.28f, 0), 0.135f * s, 0.06f * s, 12)
                .Box(at(0, 0.26f, -0.17f), at(0.18f, 0.02f, 0.1f));
            Piece(w, head, "BackCap", b, a);
            return;
        case HeroProp::Pumpkin:
            b.Sphere(at(0, 0.16f, 0), 0.18f * s, 12, 8);
            Piece(w, head, "Pumpkin", b, a);
            // The stem shares the face's mesh because both take the accent colour.
            b.Cylinder(at(0, 0.35f, 0), 0.025f * s, 0.06f * s, 6);
            // At the eyes' centres the pumpkin's surface lies at z ≈ 0.165, so boxes from 0.16 to
            // 0.18 are rooted in it and still show.
            b.Box(at(-0.06f, 0.2f, 0.17f), at(0.05f, 0.04f, 0.02f))
                .Box(at(0.06f, 0.2f, 0.17f), at(0.05f, 0.04f, 0.02f));
            b.Box(at(0, 0.09f, 0.17f), at(0.14f, 0.03f, 0.02f));
            Piece(w, head, "PumpkinFace", b, b2);
            return;
        case HeroProp::HighCollar:
            // A back wall and two side walls, open at the front. Here the collar takes the accent
            // and the cape the main colour.
            b.Box(ch(0, 0.36f, -0.1f), ch(0.46f, 0.2f, 0.03f))
                .Box(ch(-0.2f, 0.36f, 0.0f), ch(0.03f, 0.2f, 0.2f));
            b.Box(ch(0.2f, 0.36f, 0.0f), ch(0.03f, 0.2f, 0.2f));
            Piece(w, chest, "HighCollar", b, b2);
            // The cape's front at z -0.12 stays behind the collar's back wall, which ends at
            // -0.115.
            b.Box(ch(0, 0.05f, -0.13f), ch(0.5f, 0.6f, 0.02f));
            Piece(w, chest, "Cape", b, a);
            return;
        case HeroProp::Afro:
            b.Sphere(at(0, 0.27f, -0.02f), 0.19f * s, 12, 8);
            Piece(w, head, "Afro", b, a);
            return;
        case HeroProp::SantaHat:
            b.Cylinder(at(0, 0.27f, 0), 0.14f * s, 0.05f * s, 12);
            // The bobble is placed by hand in head space, so it does not follow the cone if the
            // lean below changes.
            b.Sphere(at(0.08f, 0.5f, -0.08f), 0.04f * s, 8, 4);
            Piece(w, head, "HatTrim", b, b2);
            // A negative turn about x tips the point backward, toward -z.
            b.Place(at(0, 0.29f, 0), {-25, 0, 0}).Cone({0, 0, 0}, 0.125f * s, 0.26f * s, 12);
            Piece(w, head, "SantaHat", b, a);
            b.Box(at(0, 0.05f, 0.12f), at(0.25f, 0.14f, 0.06f));
            Piece(w, head, "WhiteBeard", b, b2);
            return;
        case HeroProp::ElfHat:
            b.Place(at(0, 0.27f, 0), {-35, 0, 0}).Cone({0, 0, 0}, 0.13f * s, 0.34f * s, 12);
            Piece(w, head, "ElfHat", b, a);
            // Turns of +60 and -60 about z point the ears outward and slightly up, from just
            // outside the head's sides.
            b.Place(at(-0.13f, 0.17f, -0.02f), {0, 0, 60}).Cone({0, 0, 0}, 0.025f * s, 0.08f * s, 5);
            b.Place(at(0.13f, 0.17f, -0.02f), {0, 0, -60}).Cone({0, 0, 0}, 0.025f * s, 0.08f * s, 5);
            Piece(w, head, "ElfEars", b, b2);
            return;
    }
}

}  // namespace dw
