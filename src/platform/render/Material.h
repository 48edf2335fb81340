// Surface of a renderer: base colour and main texture. A value type, so each renderer owns its copy and
// swapping the main texture (the hit flash) costs nothing.
#pragma once

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace dw {

struct Material {
    Color color{1, 1, 1, 1};
    TextureRef mainTexture;      // null: plain colour
    bool unlit = false;          // ignores lights and fog (sky, effects, UI in the world)
    bool transparent = false;    // alpha-blended, drawn after opaque geometry, casts no shadow
    Color emission{0, 0, 0, 0};  // added after lighting (lamps, muzzle flashes)
};

}  // namespace dw
