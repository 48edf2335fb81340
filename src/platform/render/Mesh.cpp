#include "platform/render/Mesh.h"

namespace dw {

Mesh::Mesh(std::string name, MeshData data) : name_(std::move(name)), data_(std::move(data)) {
    if (data_.positions.empty()) return;
    bounds_ = {data_.positions[0], Vec3(0)};
    for (const Vec3& p : data_.positions) bounds_.Encapsulate(p);
}

}  // namespace dw
