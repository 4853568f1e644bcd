/// The root of a tree of interface elements that covers the screen. Its rectangle is the screen measured in
/// canvas units, which the scaler beside it chooses; the elements below it are laid out in those units.
/// Canvases are drawn by sorting order, the highest last and so on top; below a canvas, parents are drawn
/// before their children and children in sibling order. A canvas below another belongs to the outer one's
/// tree.
///
/// Where the canvas stands in the world is the business of the camera that draws it; the screen and the
/// canvas correspond the same way wherever that is. An overlay canvas is drawn over every camera's picture;
/// a canvas with a camera is drawn by that camera as if it stood across its view at the plane distance, so
/// that it takes its place among what the camera sees and is masked by the camera's layers.
#pragma once

#include <vector>

#include "engine/base/Enum.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

class Camera;
class RectTransform;

ZORLO_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera);

class Canvas final : public Component {
public:
    /// The canvas whose tree holds the transform: the nearest one up its parents, the transform's own
    /// object included.
    static Handle<Canvas> Of(const Transform& transform);
    /// The enabled canvases that are roots of their trees, in drawing order.
    static std::vector<Handle<Canvas>> InDrawingOrder();
    /// The same into a list that the caller keeps, so that a frame need not allocate.
    static void CollectInDrawingOrder(std::vector<Handle<Canvas>>& roots);

    int32_t SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int32_t order) { m_sortingOrder = order; }

    /// Screen pixels per canvas unit, as of the last Refresh; a canvas inside another has the outer one's.
    float ScaleFactor() const { return m_scaleFactor; }
    /// Fits the rectangle of the outermost canvas to the screen that the back end reports, at its scaler's
    /// factor (1 without one). Runs every frame; call it to see a change of screen or scaler at once.
    void Refresh();

    /// Throws when the object has a plain transform.
    RectTransform& Rect() const;

    /// The point under a screen point in the local space of a rectangle, which need not lie below this
    /// canvas.
    Vector2 ScreenToLocal(const Transform& rect, Vector2 screenPoint) const;
    /// From the local space of a transform below this canvas to pixels from the bottom left of the screen
    /// that it covers; for a canvas that is the root of its tree.
    Matrix LocalToPixels(const Transform& transform) const;

    void VisitFields(FieldVisitor& visit) override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera of ScreenSpaceCamera; without a live one the canvas is drawn as an overlay.
    Handle<Camera> worldCamera;
    /// How far in front of its camera the canvas stands, in metres.
    float planeDistance = 100;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { Refresh(); }
    /// The nearest canvas above this one's object, if any.
    Handle<Canvas> Outer() const;
    /// The outermost canvas above this one, or this one.
    const Canvas& Root() const;

    int32_t m_sortingOrder = 0;
    float m_scaleFactor = 1;
};

}  // namespace Zorlo::Engine
