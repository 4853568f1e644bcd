/*
 * Derives an element's rectangle from its anchors, pivot, size delta and parent, and holds
 * anchored positions steady while those values change. No derived value is stored: GetRect climbs
 * through ParentRect to the first parent that is not a RectTransform on every call, and
 * AnchorReference uses the same parent rectangle to turn a local position into an anchored one.
 * The setters for anchors, pivot and size go through Reshape, which records the positions, applies
 * the change and writes them back.
 */
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <limits>
#include <utility>

#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

namespace {

/// Every rectangle whose placement follows from `rect`: itself and the rectangles below it, down to the
/// first plain transform of each branch.
void CollectPlacements(RectTransform& rect, std::vector<std::pair<RectTransform*, Vector2>>& placements) {
    placements.emplace_back(&rect, rect.AnchoredPosition());
    for (size_t i = 0; i < rect.ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&rect.Child(i)))
            CollectPlacements(*child, placements);
    }
}

}  // namespace

bool Rect::Contains(Vector2 point) const {
    const Vector2 max = Max();
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
}

Vector2 RectTransform::AnchoredPosition() const { return Vector2(LocalPosition()) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 local = AnchorReference() + position;
    SetLocalPosition({local, LocalPosition().z});
}

// The anchored positions are read before the change and put back after it, parents first, since a child's
// reference point moves with its parent's rectangle.
template <class Change>
void RectTransform::Reshape(Change change) {
    std::vector<std::pair<RectTransform*, Vector2>> placements;
    CollectPlacements(*this, placements);
    change();
    for (const auto& [rect, anchored] : placements)
        rect->SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    Reshape([&] { m_anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Reshape([&] { m_anchorMax = anchor; });
}

void RectTransform::SetPivot(Vector2 pivot) {
    Reshape([&] { m_pivot = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    Reshape([&] { m_sizeDelta = sizeDelta; });
}

Rect RectTransform::GetRect() const {
    const Vector2 parentSize = ParentRect().size;
    // On an axis with anchors 0 and 1, a parent 200 wide and a size delta of -20, the size is 1 *
    // 200 - 20 = 180; a pivot of 0.5 then puts the rectangle from -90 to 90.
    const Vector2 size = (m_anchorMax - m_anchorMin) * parentSize + m_sizeDelta;
    return {-m_pivot * size, size};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect rect = GetRect();
    const Vector2 max = rect.Max();
    return {TransformPoint({rect.min, 0}), TransformPoint({rect.min.x, max.y, 0}), TransformPoint({max, 0}),
            TransformPoint({max.x, rect.min.y, 0})};
}

Rect RectTransform::RelativeBounds() const {
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const Handle<RectTransform>& rect : Owner().GetComponentsInChildren<RectTransform>()) {
        for (const Vector3& corner : rect->GetWorldCorners()) {
            // Going through world space makes the turn and scale of every element in between
            // count.
            const Vector2 local(InverseTransformPoint(corner));
            low = glm::min(low, local);
            high = glm::max(high, local);
        }
    }
    // When no corner was read, low is still above high, and the subtraction would give a huge
    // negative size.
    return low.x > high.x ? Rect{} : Rect{low, high - low};
}

Rect RectTransform::ParentRect() const {
    const Transform* parent = Parent().Get();
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent);
    // Under a plain parent the size is zero, so the anchors add nothing and the size delta alone
    // is the element's size.
    return parentRect ? parentRect->GetRect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vector2 low = parent.min + m_anchorMin * parent.size;
    const Vector2 high = parent.min + m_anchorMax * parent.size;
    // The pivot picks the point between the anchors: with anchors 0 and 1 in a parent from -100 to
    // 100 and a pivot of 0.25, the reference is -100 + 200 * 0.25 = -50.
    return low + (high - low) * m_pivot;
}

// A file holds a consistent tree, so reading it moves nothing else.
void RectTransform::VisitFields(FieldVisitor& visit) {
    Transform::VisitFields(visit);
    visit("anchorMin", m_anchorMin);
    visit("anchorMax", m_anchorMax);
    visit("pivot", m_pivot);
    visit("sizeDelta", m_sizeDelta);
}

}  // namespace Zorlo::Engine
