/*
 * Spreads an object's direct children along an arc. GetChildList decides which children take part
 * and in what order, and PlacementOf turns a position in that list into a local position and
 * rotation. Reposition applies the placements at once, while TweenToDestination moves the children
 * there over time. The list is rebuilt on every call, so changes in activity, names or sorting
 * count the next time.
 */
#include "ui/widgets/UICircle.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/core/containers/StableSort.h"

namespace Zorlo::UI {

namespace {

// The unit vector from which the arc is measured, and the turn about z that brings the up axis
// onto it: 90 degrees turns (0, 1, 0) into (-1, 0, 0), which is left.
struct Base {
    Engine::Vector3 direction;
    float degrees;
};

Base BaseOf(Arrangement arrangement) {
    switch (arrangement) {
        case Arrangement::left: return {{-1, 0, 0}, 90};
        case Arrangement::up: return {{0, 1, 0}, 0};
        case Arrangement::right: return {{1, 0, 0}, -90};
        case Arrangement::down: return {{0, -1, 0}, 180};
    }
    // Reached only by a value outside the enumeration, which is treated as up.
    return {{0, 1, 0}, 0};
}

Engine::Quaternion AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Engine::Vector3(0, 0, 1));
}

}  // namespace

std::vector<Handle<Engine::Transform>> UICircle::GetChildList() const {
    const Engine::Transform& node = GetTransform();
    std::vector<Handle<Engine::Transform>> list;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Engine::Transform& child = node.Child(i);
        // Activity is judged through the whole hierarchy, so with hideInactive set an inactive
        // parent yields an empty list.
        if (!hideInactive || child.Owner().IsActiveInHierarchy())
            list.emplace_back(&child);
    }
    if (sorting == Sorting::Alphabetic) {
        // The stable sort keeps children with equal names in their child order.
        StableSort(list, [](const auto& a, const auto& b) { return SortByName(a, b) < 0; });
    } else if (sorting == Sorting::Custom) {
        if (onCustomSort)
            StableSort(list, [this](const auto& a, const auto& b) { return onCustomSort(a, b) < 0; });
        else
            Sort(list);
    }
    return list;
}

// The index counts in the filtered and sorted list, not among the transform's children; one out of
// range gives an empty handle.
Handle<Engine::Transform> UICircle::GetChild(int32_t index) const {
    const std::vector<Handle<Engine::Transform>> list = GetChildList();
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                  : Handle<Engine::Transform>();
}

// Gives -1 also for a real child that hideInactive has left out.
int32_t UICircle::GetIndex(const Engine::Transform& child) const {
    const std::vector<Handle<Engine::Transform>> list = GetChildList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() == &child)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Compares character by character, so "item10" comes before "item2".
int32_t UICircle::SortByName(Handle<Engine::Transform> a, Handle<Engine::Transform> b) {
    return a->Owner().Name().compare(b->Owner().Name());
}

bool UICircle::GetActive(Handle<Engine::SceneObject> object) {
    return object && object->IsActiveInHierarchy();
}

UICircle::Placement UICircle::PlacementOf(int32_t index, int32_t count) const {
    // Dividing by count + 1 leaves a gap at both ends of the sector: three children in 90 degrees
    // stand at 22.5, 45 and 67.5.
    const float share = Sector * static_cast<float>(index + 1) / static_cast<float>(count + 1);
    // Positive angles turn counterclockwise, so clockwise negates both the share and the offset.
    // From up, with no offset and a radius of 100, a share of 22.5 clockwise lands near (38, 92).
    const float degrees = clockwise ? -share - angleOffset : angleOffset + share;
    const Base base = BaseOf(arrangement);
    Placement placement;
    placement.localPosition = AboutZ(degrees) * base.direction * radius;
    // Adding the base turn points the child's up axis outward from the centre.
    if (keepRotation)
        placement.localRotation = AboutZ(base.degrees + degrees);
    return placement;
}

void UICircle::ResetPosition(const std::vector<Handle<Engine::Transform>>& list) {
    const auto count = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i < count; ++i) {
        const Placement placement = PlacementOf(i, count);
        Engine::Transform& child = *list[static_cast<size_t>(i)];
        child.SetLocalPosition(placement.localPosition);
        // Written whether or not keepRotation is set, so a rotation given to a child elsewhere is
        // lost.
        child.SetLocalRotation(placement.localRotation);
    }
}

void UICircle::Reposition() {
    // An inactive object is laid out without Init, which is left to a later call made while it is
    // active.
    if (!mInitDone && Owner().IsActiveInHierarchy())
        Init();
    ResetPosition(GetChildList());
    if (onReposition)
        onReposition();
}

void UICircle::TweenToDestination(float time, Action onComplete) {
    const std::vector<Handle<Engine::Transform>> list = GetChildList();
    // With no children onComplete does not run, so a caller must not rely on it for an empty
    // circle.
    if (list.empty())
        return;
    const auto count = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i < count; ++i) {
        const Placement placement = PlacementOf(i, count);
        Engine::Transform& child = *list[static_cast<size_t>(i)];
        // The rotation is applied at once; only the position is animated.
        child.SetLocalRotation(placement.localRotation);
        auto& move = Engine::MoveLocalTo(child, placement.localPosition, time);
        // All moves share one duration, so the last child's stands for the whole group and the
        // callback is handed over just once.
        if (i == count - 1 && onComplete)
            move.SetOnComplete(std::move(onComplete));
    }
}

void UICircle::VisitFields(Engine::FieldVisitor& visit) {
    visit("clockwise", clockwise);
    visit("arrangement", arrangement);
    visit("sorting", sorting);
    visit("Sector", Sector);
    visit("radius", radius);
    visit("angleOffset", angleOffset);
    visit("hideInactive", hideInactive);
    visit("keepRotation", keepRotation);
}

}  // namespace Zorlo::UI
