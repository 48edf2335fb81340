// The game's colours: bright, saturated, few. Content picks from here so scenes and characters match.
#pragma once

#include "platform/core/Color.h"

namespace dw {

// Holds named colour constants that are fixed at compile time, so no Palette object is needed and
// nothing changes while the program runs. Each entry gives three channels, red, green and blue, as
// fractions from 0 to 1. No entry is computed from another, so related shades stay related only if
// they are edited together, and a new value reaches users once they are recompiled.
struct Palette {
    // Sky and light
    static constexpr Color kSky{0.53f, 0.74f, 0.93f};
    // Blue leads here (0.66 against 0.50 red), a cool tone opposite kSun, which falls from 1.00
    // red to 0.84 blue.
    static constexpr Color kSkyAmbient{0.50f, 0.55f, 0.66f};
    static constexpr Color kSun{1.00f, 0.95f, 0.84f};
    static constexpr Color kLamp{1.00f, 0.78f, 0.45f};
    // Ground and street
    static constexpr Color kGrass{0.42f, 0.68f, 0.30f};
    static constexpr Color kAsphalt{0.27f, 0.28f, 0.31f};
    static constexpr Color kRoadLine{0.97f, 0.86f, 0.30f};
    static constexpr Color kRoadWhite{0.93f, 0.93f, 0.90f};
    static constexpr Color kSidewalk{0.74f, 0.72f, 0.68f};
    static constexpr Color kCurb{0.58f, 0.57f, 0.55f};
    // Buildings
    static constexpr Color kBrick{0.78f, 0.38f, 0.28f};
    static constexpr Color kSand{0.93f, 0.80f, 0.58f};
    static constexpr Color kTeal{0.30f, 0.64f, 0.66f};
    static constexpr Color kCream{0.95f, 0.91f, 0.80f};
    static constexpr Color kSlate{0.45f, 0.50f, 0.60f};
    static constexpr Color kMint{0.62f, 0.84f, 0.70f};
    static constexpr Color kRoof{0.32f, 0.30f, 0.32f};
    static constexpr Color kGlass{0.22f, 0.32f, 0.45f};
    static constexpr Color kAwningRed{0.86f, 0.24f, 0.22f};
    static constexpr Color kAwningBlue{0.22f, 0.44f, 0.82f};
    // Props
    static constexpr Color kMetal{0.36f, 0.38f, 0.42f};
    static constexpr Color kWood{0.55f, 0.36f, 0.22f};
    static constexpr Color kLeaf{0.28f, 0.58f, 0.26f};
    // Lower than kLeaf in each channel, 0.46 against 0.58 in green for example; keep that gap when
    // changing either one.
    static constexpr Color kLeafDark{0.20f, 0.46f, 0.22f};
    static constexpr Color kCarRed{0.88f, 0.20f, 0.18f};
    static constexpr Color kCarYellow{0.98f, 0.78f, 0.18f};
    static constexpr Color kCarBlue{0.20f, 0.42f, 0.85f};
    static constexpr Color kTyre{0.12f, 0.12f, 0.13f};
    static constexpr Color kHydrant{0.90f, 0.18f, 0.16f};
    // Characters
    static constexpr Color kZombieSkin{0.52f, 0.72f, 0.38f};
    static constexpr Color kZombiePale{0.66f, 0.76f, 0.56f};
    static constexpr Color kZombieGrey{0.58f, 0.62f, 0.58f};
    static constexpr Color kHumanSkin{0.94f, 0.74f, 0.58f};
    static constexpr Color kShirtRed{0.82f, 0.22f, 0.22f};
    static constexpr Color kShirtBlue{0.24f, 0.40f, 0.78f};
    static constexpr Color kShirtPurple{0.52f, 0.30f, 0.70f};
    static constexpr Color kShirtOrange{0.95f, 0.52f, 0.16f};
    static constexpr Color kShirtWhite{0.90f, 0.90f, 0.88f};
    static constexpr Color kJeans{0.22f, 0.30f, 0.50f};
    static constexpr Color kTrousers{0.30f, 0.26f, 0.22f};
    static constexpr Color kKhaki{0.58f, 0.54f, 0.36f};
    static constexpr Color kBlood{0.62f, 0.04f, 0.05f};
    static constexpr Color kHelmet{0.96f, 0.80f, 0.16f};
    // A very dark grey, not zero: multiplied by a light of 0.5 it gives 0.05, while a zero channel
    // would stay zero under any light.
    static constexpr Color kBlack{0.10f, 0.10f, 0.11f};
    // Effects
    static constexpr Color kFire{1.00f, 0.62f, 0.18f};
    static constexpr Color kSmoke{0.30f, 0.30f, 0.32f};
    static constexpr Color kCoin{1.00f, 0.84f, 0.20f};
};

}  // namespace dw
