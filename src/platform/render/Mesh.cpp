#include "platform/render/Mesh.h"

namespace dw {

Mesh::Mesh(std::string name, MeshData data) : name_(std::move(name)), data_(std::move(data)) {
    if (data_.positions.empty()) return;
    bounds_ = {data_.positions[0], Vec3(0)};
    for (const Vec3& p : data_.positions) bounds_.Encapsulate(p);
}

Mesh::~Mesh() {
    if (gpuHandle != 0) ReleasedGpuHandles().push_back(gpuHandle);
}

std::vector<uint32_t>& Mesh::ReleasedGpuHandles() {
    // Never destroyed: meshes and textures held by statics may die after it at exit.
    static auto* handles = new std::vector<uint32_t>();
    return *handles;
}

}  // namespace dw
