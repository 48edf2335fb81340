// UI frame work: canvas layout (screen and world), hit testing, pointer capture and batch filling.
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/Application.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"

namespace dw {

namespace {
// Size of the stack array in Visit. Enabled elements beyond this number on one object are neither
// laid out, drawn nor hit-tested.
constexpr size_t kMaxElementsPerObject = 8;
}

UiSystem::UiSystem(World& world) : world_(world), font_(std::make_unique<FontAtlas>()) {
    font_->Load(FontAtlas::DefaultFontPath());
    canvases_.reserve(32);
    sorted_.reserve(32);
    elements_.reserve(1024);
    hitList_.reserve(256);
}

UiSystem::~UiSystem() {
    // Canvases may outlive the system, so none may keep a pointer to it.
    for (Canvas* c : canvases_) c->system_ = nullptr;
}

void UiSystem::Register(Canvas* canvas) {
    // system_ doubles as the registered mark: registering twice adds no second entry, and a canvas
    // held by another system must be unregistered there first.
    if (!canvas || canvas->system_) return;
    canvas->system_ = this;
    canvases_.push_back(canvas);
    ++canvasChanges_;
}

void UiSystem::Unregister(Canvas* canvas) {
    if (!canvas || canvas->system_ != this) return;
    canvas->system_ = nullptr;
    // Both registering and unregistering raise the count, which makes the next BeginFrame lay out
    // again.
    ++canvasChanges_;
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
    sorted_.erase(std::remove(sorted_.begin(), sorted_.end(), canvas), sorted_.end());
}

// Expects node.world to be set and fills in toScreen. If the origin projects to (100, 100), the x
// unit to (150, 100) and the y unit to (100, 60), the scale becomes (50, -40). On false the node
// must be treated as not visible.
bool UiSystem::ProjectWorld(Node& node) const {
    // Billboarded panels face the camera, so an element's map to the screen is taken as its
    // projected origin plus the projected lengths of its unit axes.
    if (!hasProjection_) return false;
    const Vec3 o = node.world * Vec4(0, 0, 0, 1);
    const Vec3 ex = node.world * Vec4(1, 0, 0, 1);
    const Vec3 ey = node.world * Vec4(0, 1, 0, 1);
    const Vec3 so = projection_.Project(o);
    // An origin at or before the near plane has no usable screen position, so the axes are not
    // projected at all.
    if (so.z <= camera_->nearClip) return false;
    const Vec3 sx = projection_.Project(ex);
    const Vec3 sy = projection_.Project(ey);
    const float lx = glm::length(Vec2(sx) - Vec2(so));
    const float ly = glm::length(Vec2(sy) - Vec2(so));
    node.layout.toScreen.offset = Vec2(so);
    // Lengths carry no sign, so it is restored from the direction on screen; a mirrored panel
    // keeps its mirrored axis.
    node.layout.toScreen.scale = {sx.x >= so.x ? lx : -lx, sy.y <= so.y ? -ly : ly};
    return std::isfinite(lx) && std::isfinite(ly);
}

// Rebuilds elements_ and hitList_ from nothing in drawing order. With emit set, the same walk also
// fills the batch, so what is drawn and what is hit share one order.
void UiSystem::LayoutAll(bool emit) {
    elements_.clear();
    hitList_.clear();
    camera_ = Camera::Main();
    hasProjection_ = false;
    hasWorldCanvas_ = false;
    const int w = Application::ScreenWidth(), h = Application::ScreenHeight();

    // World canvases first (they sit in the scene), then screen canvases by sorting order; an
    // insertion sort keeps activation order among equals and allocates nothing.
    sorted_.assign(canvases_.begin(), canvases_.end());
    // World canvases are ordered by sortingOrder among themselves too. The comparison must stay
    // strict: with <= equal canvases would change places.
    auto before = [](const Canvas* a, const Canvas* b) {
        const bool aw = a->renderMode == CanvasRenderMode::WorldSpace,
                   bw = b->renderMode == CanvasRenderMode::WorldSpace;
        if (aw != bw) return aw;
        return a->sortingOrder < b->sortingOrder;
    };
    for (size_t i = 1; i < sorted_.size(); ++i) {
        Canvas* c = sorted_[i];
        size_t j = i;
        while (j > 0 && before(c, sorted_[j - 1])) {
            sorted_[j] = sorted_[j - 1];
            --j;
        }
        sorted_[j] = c;
    }

    for (Canvas* canvas : sorted_) {
        GameObject& root = canvas->gameObject();
        if (!canvas->IsActiveAndEnabled()) continue;
        // A canvas inside another canvas is laid out as part of its parent.
        if (root.Parent() && root.Parent()->GetComponentInParent<Canvas>()) continue;
        Node node;
        if (canvas->renderMode == CanvasRenderMode::ScreenSpace) {
            const float s = canvas->ComputeScale(w, h);
            canvas->lastScale_ = s;
            // At 1920x1080 and a scale of 1.5 the canvas measures 1280x720 units. Its top edge, y
            // = 720, lands on pixel row 1080 - 1.5 * 720 = 0.
            canvas->lastSize_ = {static_cast<float>(w) / s, static_cast<float>(h) / s};
            node.layout.rect = {{0, 0}, canvas->lastSize_};
            node.layout.toScreen.scale = {s, -s};
            node.layout.toScreen.offset = {0, static_cast<float>(h)};
            node.layout.visible = true;
        } else {
            node.worldSpace = true;
            if (!hasWorldCanvas_) {
                // Set even when there is no camera, so that LayoutMayHaveChanged notices one
                // appearing later.
                hasWorldCanvas_ = true;
                // One view-projection for every world panel of this pass.
                if (camera_) {
                    projection_ = camera_->Projection();
                    hasProjection_ = true;
                }
            }
            Vec2 size{100, 100}, pivot{0.5f, 0.5f};
            if (const RectTransform* rt = root.GetComponent<RectTransform>()) {
                size = rt->sizeDelta;
                pivot = rt->pivot;
            }
            // A world canvas has its origin at its pivot, unlike a screen canvas, whose origin is
            // the bottom-left corner: size 100 with pivot 0.5 runs from -50 to 50.
            node.layout.rect = {-pivot * size, (Vec2(1, 1) - pivot) * size};
            node.world = root.transform().LocalToWorld();
            node.layout.visible = ProjectWorld(node);
        }
        node.layout.screen = node.layout.toScreen.Map(node.layout.rect);
        Visit(root, node, true, node, emit);
    }

    // Taken after the pass: hooks run during it may have switched elements on or off.
    hasLayout_ = true;
    layoutTreeChanges_ = UiElement::TreeChanges();
    layoutCanvasChanges_ = canvasChanges_;
    layoutWidth_ = w;
    layoutHeight_ = h;
    layoutCamera_ = camera_;
    layoutProjectionStamp_ = hasProjection_ ? projection_.stamp : 0;
}

// Watches the element tree, the canvases, the screen size and, for world panels, the camera.
// Edited anchors or positions do not show up here; they are picked up by PrepareDraw, or by
// BeginFrame when pointers need a layout.
bool UiSystem::LayoutMayHaveChanged() const {
    if (!hasLayout_ || UiElement::TreeChanges() != layoutTreeChanges_ ||
        canvasChanges_ != layoutCanvasChanges_ || Application::ScreenWidth() != layoutWidth_ ||
        Application::ScreenHeight() != layoutHeight_)
        return true;
    if (!hasWorldCanvas_) return false;
    // World panels sit where the main camera showed them.
    const Camera* cam = Camera::Main();
    if (cam != layoutCamera_) return true;
    return cam && cam->Projection().stamp != layoutProjectionStamp_;
}

// Lets frames without pointer activity skip the layout in BeginFrame. A used capture counts as
// activity, because its element is still to get a move or a release measured against current
// rects.
bool UiSystem::PointersNeedLayout(const InputSystem& in) const {
    if (in.TouchCount() > 0) return true;
    if (in.GetMouseButtonDown(MouseButton::Left) || in.GetMouseButton(MouseButton::Left) ||
        in.GetMouseButtonUp(MouseButton::Left))
        return true;
    for (const Capture& c : captures_) {
        if (c.used) return true;
    }
    // A moving mouse changes what it hovers.
    return in.MousePresent() != lastMousePresent_ || (in.MousePresent() && in.MousePosition() != lastMouse_);
}

// Parents come before children throughout: an element's OnLayout can set its children's anchors in
// time, and children are emitted and listed for hits after the parent, which puts them on top. An
// inactive object ends the walk for its whole subtree.
void UiSystem::Visit(GameObject& o, const Node& parent, bool isRoot, const Node& rootNode, bool emit) {
    if (!o.ActiveInHierarchy()) return;
    RectTransform* rt = nullptr;
    UiElement* elems[kMaxElementsPerObject];
    size_t count = 0;
    for (const auto& c : o.Components()) {
        // The rect is used even when its component is disabled; only elements must be enabled.
        if (!rt) rt = ComponentCast<RectTransform>(c.get());
        if (count < kMaxElementsPerObject && c->IsActiveAndEnabled()) {
            if (auto* e = ComponentCast<UiElement>(c.get())) elems[count++] = e;
        }
    }

    Node node;
    if (isRoot) {
        // The root's rect and mapping come ready from LayoutAll, so its own anchors are not
        // applied here.
        node = rootNode;
    } else {
        node.worldSpace = parent.worldSpace;
        UiRect own;
        Vec2 pivotPoint;
        if (rt) {
            rt->ComputeRect(parent.layout.rect, own, pivotPoint);
        } else {  // no rect of its own: fill the parent
            pivotPoint = parent.layout.rect.Center();
            own = {parent.layout.rect.min - pivotPoint, parent.layout.rect.max - pivotPoint};
        }
        node.layout.rect = own;
        const Transform& t = o.transform();
        const Vec2 scale{t.LocalScale().x, t.LocalScale().y};
        if (!node.worldSpace) {
            // The pivot point is in the parent's units. Under a parent with scale (1.5, -1.5) and
            // offset (0, 1080), pivot (640, 360) lands on pixel (960, 540), and a local scale of
            // 0.5 makes the element's scale (0.75, -0.75). Rotation plays no part on screen
            // canvases.
            node.layout.toScreen.offset = parent.layout.toScreen.Apply(pivotPoint);
            node.layout.toScreen.scale = parent.layout.toScreen.scale * scale;
            node.layout.visible = parent.layout.visible;
        } else {
            // Read from right to left: scale, rotate, then move to the pivot point in the parent's
            // units. As the own rect is relative to the pivot, scale and rotation act about it.
            node.world = parent.world *
                         glm::translate(Mat4(1.0f), t.LocalPosition() + Vec3(pivotPoint, 0.0f)) *
                         glm::mat4_cast(t.LocalRotation()) * glm::scale(Mat4(1.0f), t.LocalScale());
            // Children of a panel that could not be projected stay hidden, and the projection is
            // skipped for them.
            node.layout.visible = parent.layout.visible && ProjectWorld(node);
        }
        node.layout.screen = node.layout.toScreen.Map(node.layout.rect);
    }
    if (rt) rt->layout_ = node.layout;

    for (size_t i = 0; i < count; ++i) {
        UiElement* e = elems[i];
        // Must precede OnLayout and Emit, which read layout_.
        e->layout_ = node.layout;
        e->OnLayout();
        elements_.push_back(e);
        // elements_ also holds elements that are out of view, so they still get AfterPointers;
        // only visible ones can be hit.
        if (node.layout.visible && e->ReceivesPointer()) hitList_.emplace_back(e);
    }
    if (emit) {
        UiDrawContext ctx{batch_, font_->IsLoaded() ? font_.get() : nullptr};
        // A separate loop, so every element on the object has finished OnLayout before the first
        // one draws.
        for (size_t i = 0; i < count; ++i) elems[i]->Emit(ctx);
    }
    // Index loop: a child list does not change during layout, but stay safe if a hook re-parents.
    for (size_t i = 0; i < o.Children().size(); ++i) Visit(*o.Children()[i], node, false, rootNode, emit);
}

// Walks from the back because the element visited last lies on top. State is checked again since
// handlers may have hidden, disabled or destroyed an element after the layout.
UiElement* UiSystem::HitTest(Vec2 pixel) const {
    for (size_t i = hitList_.size(); i-- > 0;) {
        UiElement* e = hitList_[i].Get();
        if (e && e->IsActiveAndEnabled() && e->ReceivesPointer() && e->Layout().visible &&
            e->Layout().screen.Contains(pixel))
            return e;
    }
    return nullptr;
}

UiSystem::Capture* UiSystem::FindCapture(int64_t pointer) {
    for (Capture& c : captures_) {
        if (c.used && c.pointer == pointer) return &c;
    }
    return nullptr;
}

void UiSystem::PointerDown(int64_t pointer, Vec2 pixel) {
    if (FindCapture(pointer)) PointerUp(pointer, pixel);  // a lost up: end the old press first
    UiElement* e = HitTest(pixel);
    if (!e) return;
    Capture* slot = nullptr;
    for (Capture& c : captures_) {
        if (!c.used) {
            slot = &c;
            break;
        }
    }
    // With every slot in use the press is dropped, and later moves and the release of that pointer
    // find no capture.
    if (!slot) return;
    slot->used = true;
    slot->pointer = pointer;
    slot->element = Ref<UiElement>(e);
    if (pointer == UiElement::kMousePointer) {
        // Reached only when an element took the press, so a click beside the controls does not
        // mark the mouse as captured.
        if (InputSystem* in = world_.GetSystem<InputSystem>()) in->SetMouseCapturedByUi(true);
    }
    e->OnPointerDown(pointer, pixel);
}

// Moves go to the capturing element without another hit test, so a drag goes on when the pointer
// leaves its rect.
void UiSystem::PointerMove(int64_t pointer, Vec2 pixel) {
    Capture* c = FindCapture(pointer);
    if (!c) return;
    UiElement* e = c->element.Get();
    if (e && e->IsActiveAndEnabled()) e->OnPointerMove(pointer, pixel);
}

void UiSystem::PointerUp(int64_t pointer, Vec2 pixel) {
    Capture* c = FindCapture(pointer);
    if (!c) return;
    UiElement* e = c->element.Get();
    // The slot is freed before the handler runs, so the handler already sees the pointer as
    // released; e was read first because the next line clears the reference. A disabled or
    // destroyed element gets no call, but its slot is still freed.
    c->used = false;
    c->element = nullptr;
    if (e && e->IsActiveAndEnabled()) e->OnPointerUp(pointer, pixel);
}

// The order matters: layout first so hits use current rects, then touches, mouse and hover, and
// last AfterPointers, when elements can act on the frame's final pointer state.
void UiSystem::BeginFrame() {
    InputSystem* in = world_.GetSystem<InputSystem>();
    if (LayoutMayHaveChanged() || (in && PointersNeedLayout(*in))) LayoutAll(false);
    if (in) {
        // Stored only after PointersNeedLayout has compared the previous values; earlier, a moving
        // mouse would never show.
        lastMouse_ = in->MousePosition();
        lastMousePresent_ = in->MousePresent();
        in->ClearVirtualAxes();
        for (int i = 0; i < in->TouchCount(); ++i) {
            const Touch& t = in->GetTouch(i);
            switch (t.phase) {
                case TouchPhase::Began:
                    PointerDown(t.fingerId, t.position);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    PointerMove(t.fingerId, t.position);
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    // Delivers the final position first, so a slider ends where the finger left it
                    // even if it moved in its last frame.
                    PointerMove(t.fingerId, t.position);
                    PointerUp(t.fingerId, t.position);
                    break;
            }
        }
        // Touch pointers that vanished without an end (focus loss mid-frame) are released too.
        for (Capture& c : captures_) {
            // The mouse is never in the touch list, so without this test its capture would be
            // released each frame.
            if (!c.used || c.pointer == UiElement::kMousePointer) continue;
            bool present = false;
            for (int i = 0; i < in->TouchCount() && !present; ++i)
                present = in->GetTouch(i).fingerId == c.pointer;
            if (!present) PointerUp(c.pointer, in->PointerPosition());
        }
        const Vec2 m = in->MousePosition();
        // Down, move and up are tested in turn rather than as alternatives, so a click that starts
        // and ends within one frame gets all three calls.
        if (in->GetMouseButtonDown(MouseButton::Left)) PointerDown(UiElement::kMousePointer, m);
        if (in->GetMouseButton(MouseButton::Left) || in->GetMouseButtonUp(MouseButton::Left))
            PointerMove(UiElement::kMousePointer, m);
        // The second condition ends a capture whose button-up was missed: the button is no longer
        // held, yet the mouse still has an element.
        if (in->GetMouseButtonUp(MouseButton::Left) ||
            (!in->GetMouseButton(MouseButton::Left) && FindCapture(UiElement::kMousePointer)))
            PointerUp(UiElement::kMousePointer, m);

        // Any touch clears the hover, as does a missing mouse.
        UiElement* over = in->MousePresent() && in->TouchCount() == 0 ? HitTest(m) : nullptr;
        UiElement* was = hovered_.Get();
        if (over != was) {
            // An element destroyed while hovered reads as null here and gets no leave call.
            if (was) was->OnHover(false);
            if (over) over->OnHover(true);
            hovered_ = Ref<UiElement>(over);
        }
    }
    // Runs without an input system too, passing nullptr, and covers the enabled elements of the
    // last layout whether or not a pointer touched them.
    for (size_t i = 0; i < elements_.size(); ++i) {
        UiElement* e = elements_[i];
        if (e->IsActiveAndEnabled()) e->AfterPointers(in);
    }
}

void UiSystem::PrepareDraw() {
    // LayoutAll only appends to the batch, so the last frame's quads must go first. The layout is
    // always redone here, so changes made since BeginFrame are drawn in the same frame.
    batch_.Clear();
    LayoutAll(true);
}

}  // namespace dw
