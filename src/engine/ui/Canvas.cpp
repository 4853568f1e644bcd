#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

#include "engine/base/ProcessWide.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Zorlo::Engine {

namespace {

/// The enabled canvases, in the order in which they were enabled.
struct EnabledCanvases {
    std::vector<Handle<Canvas>> canvases;
};

}  // namespace

Handle<Canvas> Canvas::Of(const Transform& transform) {
    for (const Transform* at = &transform; at; at = at->Parent().Get()) {
        if (const Handle<Canvas> canvas = at->Owner().GetComponent<Canvas>())
            return canvas;
    }
    return {};
}

std::vector<Handle<Canvas>> Canvas::InDrawingOrder() {
    std::vector<Handle<Canvas>> roots;
    CollectInDrawingOrder(roots);
    return roots;
}

// Canvases of equal order keep the order in which they were enabled. The list is short, and an insertion
// sort is stable without the buffer that a library's stable sort takes from the heap.
void Canvas::CollectInDrawingOrder(std::vector<Handle<Canvas>>& roots) {
    roots.clear();
    for (const Handle<Canvas>& canvas : ProcessWide<EnabledCanvases>().canvases) {
        if (canvas->Outer())
            continue;
        roots.push_back(canvas);
        for (size_t at = roots.size() - 1; at > 0 && roots[at - 1]->SortingOrder() > canvas->SortingOrder();
             --at)
            std::swap(roots[at - 1], roots[at]);
    }
}

Handle<Canvas> Canvas::Outer() const {
    const Handle<Transform> parent = GetTransform().Parent();
    return parent ? Of(*parent) : nullptr;
}

const Canvas& Canvas::Root() const {
    const Handle<Canvas> outer = Outer();
    return outer ? outer->Root() : *this;
}

void Canvas::Refresh() {
    // A canvas inside another is laid out by the outer one's tree.
    if (const Handle<Canvas> outer = Outer()) {
        outer->Refresh();
        m_scaleFactor = outer->m_scaleFactor;
        return;
    }
    const ScreenSize& pixels = Screen();
    const Vector2 screen(static_cast<float>(pixels.width), static_cast<float>(pixels.height));
    const Handle<CanvasScaler> scaler = Owner().GetComponent<CanvasScaler>();
    const float scale = scaler ? scaler->ScaleFor(screen) : 1;
    // A factor of 0 would make every point of the screen the same canvas point.
    m_scaleFactor = scale > 0 ? scale : 1;

    RectTransform& rect = Rect();
    const Vector2 size = screen / m_scaleFactor;
    if (rect.SizeDelta() != size)
        rect.SetSizeDelta(size);
    if (rect.LocalScale() != Vector3(m_scaleFactor))
        rect.SetLocalScale(Vector3(m_scaleFactor));
}

RectTransform& Canvas::Rect() const {
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform()))
        return *rect;
    throw std::logic_error("The canvas '" + Name() + "' is on an object without a rectangle.");
}

Vector2 Canvas::ScreenToLocal(const Transform& rect, Vector2 screenPoint) const {
    const Canvas& root = Root();
    const Vector2 onCanvas = root.Rect().GetRect().min + screenPoint / root.m_scaleFactor;
    return rect.InverseTransformPoint(root.GetTransform().TransformPoint({onCanvas, 0}));
}

Matrix Canvas::LocalToPixels(const Transform& transform) const {
    // Local units to the canvas's, then to pixels.
    const Engine::Rect canvasRect = Rect().GetRect();
    return glm::scale(Matrix(1), Vector3(m_scaleFactor, m_scaleFactor, 1)) *
           glm::translate(Matrix(1), Vector3(-canvasRect.min, 0)) *
           glm::inverse(GetTransform().LocalToWorld()) * transform.LocalToWorld();
}

void Canvas::VisitFields(FieldVisitor& visit) {
    visit("sortingOrder", m_sortingOrder);
    visit("renderMode", renderMode);
    visit("worldCamera", worldCamera);
    visit("planeDistance", planeDistance);
}

void Canvas::OnEnable() { ProcessWide<EnabledCanvases>().canvases.emplace_back(*this); }

void Canvas::OnDisable() { std::erase(ProcessWide<EnabledCanvases>().canvases, Handle<Canvas>(*this)); }

}  // namespace Zorlo::Engine
