// Ids of the properties an animation track can drive. Transform and active flag are handled by the
// animation system itself; the others reach components through AnimatedProperty.
#pragma once

namespace dw::AnimProperty {

inline constexpr int LocalPosition = 0;  // xyz
inline constexpr int LocalRotation = 1;  // quaternion xyzw
inline constexpr int LocalScale = 2;     // xyz
inline constexpr int Active = 3;         // x > 0.5: the object is active

// UI-style properties, implemented by whatever component owns them.
inline constexpr int AnchoredPosition = 10;  // xy, reference pixels
inline constexpr int SizeDelta = 11;         // xy
inline constexpr int Scale = 12;             // xyz, a rect's scale
inline constexpr int Color = 13;             // rgba
inline constexpr int Alpha = 14;             // x
inline constexpr int FillAmount = 15;        // x, 0..1

// Game code may define its own ids from here on.
inline constexpr int FirstCustom = 100;

}  // namespace dw::AnimProperty
