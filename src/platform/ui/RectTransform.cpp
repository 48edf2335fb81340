// Rect arithmetic shared by screen and world canvases.
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"

namespace dw {

Vec2 RectTransform::Scale() const {
    const Vec3 s = transform().LocalScale();
    return {s.x, s.y};
}

void RectTransform::SetScale(Vec2 s) {
    const Vec3 old = transform().LocalScale();
    // A Vec2 carries no z, so the old z scale is written back; world canvases use all three.
    transform().SetLocalScale({s.x, s.y, old.z});
}

// With a parent spanning 0 to 200, both anchors and pivot 0.5, position 10 and sizeDelta 100,
// pivotPoint is 110 and own runs -50 to 50.
void RectTransform::ComputeRect(const UiRect& parent, UiRect& own, Vec2& pivotPoint) const {
    const Vec2 psize = parent.Size();
    const Vec2 a0 = parent.min + anchorMin * psize;
    const Vec2 a1 = parent.min + anchorMax * psize;
    const Vec2 size = (a1 - a0) + sizeDelta;
    pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition;
    own.min = -pivot * size;
    own.max = own.min + size;
}

}  // namespace dw
