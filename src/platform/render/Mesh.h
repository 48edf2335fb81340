// Triangle mesh data built by content (procedural), shared by every renderer that draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace dw {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // same count as positions
    std::vector<Color> colors;      // optional per-vertex colour (multiplied with the material)
    std::vector<Vec2> uvs;          // optional
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

class Mesh {
public:
    Mesh(std::string name, MeshData data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    const std::string& Name() const { return name_; }
    const MeshData& Data() const { return data_; }
    const Bounds& LocalBounds() const { return bounds_; }

    // Opaque slot for the renderer backend's GPU buffers (uploaded once).
    mutable uint32_t gpuHandle = 0;
    // GPU slots of destroyed meshes, for the backend to free (drained by the backend each frame).
    static std::vector<uint32_t>& ReleasedGpuHandles();

private:
    std::string name_;
    MeshData data_;
    Bounds bounds_;
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace dw
