/// The transform of an interface element: a rectangle placed in its parent's rectangle. Each edge hangs on
/// an anchor, a fraction of the parent's width or height; where both anchors of an axis agree the element
/// keeps its own size on it, and where they differ it stretches with the parent. Lengths are canvas units.
///
/// The local position stays the one record of where the element is: the anchored position is the offset of
/// the pivot from the anchors' reference point, worked out from it. Changing a rectangle through the setters
/// keeps the anchored position of the element and of every rectangle below it.
#pragma once

#include <array>

#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

struct Rect {
    Vector2 min{0};
    Vector2 size{0};

    Vector2 Max() const { return min + size; }
    /// Edges count as inside.
    bool Contains(Vector2 point) const;
};

class RectTransform final : public Transform {
public:
    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    /// The point that the anchored position places and the element turns and scales about, as a fraction of
    /// its own size from the bottom left.
    Vector2 Pivot() const { return m_pivot; }
    /// How much larger the element is than the span between its anchors.
    Vector2 SizeDelta() const { return m_sizeDelta; }
    Vector2 AnchoredPosition() const;

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);
    /// Keeps the local depth.
    void SetAnchoredPosition(Vector2 position);

    /// In its own local space, where the pivot is the origin.
    Rect GetRect() const;
    /// Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The smallest rectangle in this element's local space that holds its own rectangle and those of the
    /// active elements below it. Empty, at the origin, while the element is switched off.
    Rect RelativeBounds() const;

    void VisitFields(FieldVisitor& visit) override;

private:
    /// The parent's rectangle in the parent's local space; a point at the origin under anything else.
    Rect ParentRect() const;
    /// Where the anchored position is measured from, in the parent's local space.
    Vector2 AnchorReference() const;

    template <class Change>
    void Reshape(Change change);

    Vector2 m_anchorMin{0.5f};
    Vector2 m_anchorMax{0.5f};
    Vector2 m_pivot{0.5f};
    Vector2 m_sizeDelta{0};
};

}  // namespace Zorlo::Engine
