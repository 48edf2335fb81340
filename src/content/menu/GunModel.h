// A display model of a gun from its length and colour: body, barrel, grip and magazine.
#pragma once

#include "platform/core/Color.h"
#include "platform/render/Mesh.h"

namespace dw {

class GunModel {
public:
    // Along +x, the grip hanging below the origin.
    static MeshRef Build(const char* name, float length, const Color& body);
};

}  // namespace dw
