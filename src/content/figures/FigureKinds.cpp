/*
 * Keeps the demo figures as constant rows, so restyling one means editing data alone. A caller
 * takes a row by number and can pass it to SegmentedFigure::Build, which reads the colours,
 * proportions and prop from it. The rows live for the whole run, so a returned reference does not
 * expire.
 */
#include "content/figures/FigureKinds.h"

#include "content/Palette.h"

namespace dw {

namespace {
using P = Palette;
using F = FigureProp;
// name, skin, shirt, trousers, height, width, prop, prop colour, arms forward, speed
const FigureKind kKinds[FigureKinds::kCount] = {
    {"Walker", P::kZombieSkin, P::kShirtRed, P::kJeans, 1.00f, 1.00f, F::None, P::kBlack, true, 0.9f},
    {"Runner", P::kZombiePale, P::kShirtBlue, P::kTrousers, 0.98f, 0.85f, F::None, P::kBlack, true, 2.2f},
    {"Fatty", P::kZombieSkin, P::kShirtOrange, P::kKhaki, 0.95f, 1.45f, F::None, P::kBlack, true, 0.6f},
    {"Giant", P::kZombieGrey, P::kShirtPurple, P::kTrousers, 1.45f, 1.35f, F::None, P::kBlack, true, 0.8f},
    {"Cop", P::kZombiePale, P::kShirtBlue, P::kBlack, 1.02f, 1.05f, F::Cap, P::kBlack, true, 1.0f},
    {"Worker", P::kZombieSkin, P::kShirtOrange, P::kJeans, 1.00f, 1.10f, F::Helmet, P::kHelmet, true, 0.9f},
    {"Doctor", P::kZombiePale, P::kShirtWhite, P::kSlate, 1.00f, 0.95f, F::Mask, P::kMint, true, 0.9f},
    {"Bomber", P::kZombieSkin, P::kKhaki, P::kTrousers, 1.00f, 1.05f, F::Backpack, P::kCarRed, true, 1.1f},
    {"Shooter", P::kZombieGrey, P::kBlack, P::kKhaki, 1.00f, 1.00f, F::Helmet, P::kLeafDark, false, 0.8f},
    {"Granny", P::kZombiePale, P::kShirtPurple, P::kSlate, 0.82f, 0.95f, F::PointedHat, P::kShirtPurple, true,
     0.5f},
    {"Punk", P::kZombieSkin, P::kBlack, P::kJeans, 1.00f, 0.90f, F::Mohawk, P::kShirtRed, true, 1.3f},
    {"Survivor", P::kHumanSkin, P::kShirtRed, P::kJeans, 1.00f, 1.00f, F::Beard, P::kWood, false, 1.6f},
};
}  // namespace

const FigureKind& FigureKinds::Get(int index) {
    // C++ remainders keep the sign of the left operand, so a single % could give a negative row
    // number. Adding kCount before a second % prevents that: -1 becomes 11 (Survivor), while 12
    // becomes 0 (Walker).
    const int i = ((index % kCount) + kCount) % kCount;
    return kKinds[i];
}

}  // namespace dw
