/// Lays the children of its object out on an arc: n children sit at n evenly spaced points inside a sector
/// of a circle, never at its ends, counted from the side that `arrangement` names. They can also glide
/// there with the tweening library.
#pragma once

#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Zorlo::UI {

/// The side of the circle that a UICircle's sector starts from.
ZORLO_ENUM(Arrangement, left, up, right, down);
ZORLO_ENUM(Sorting, None, Alphabetic, Custom);

class UICircle : public Engine::Component {
public:
    using Comparison = Delegate<int32_t(Handle<Engine::Transform>, Handle<Engine::Transform>)>;

    /// Places the children and calls onReposition. The first call on an active object runs Init.
    void Reposition();
    /// The direct children in order (only the active ones with hideInactive), then sorted.
    std::vector<Handle<Engine::Transform>> GetChildList() const;
    /// Empty when out of range.
    Handle<Engine::Transform> GetChild(int32_t index) const;
    /// -1 when it is not in the list.
    int32_t GetIndex(const Engine::Transform& child) const;
    /// Turns the children at once and moves each to its place over `time` seconds; `onComplete` runs when
    /// the last move ends. Without children nothing happens, and `onComplete` is not called.
    void TweenToDestination(float time, Action onComplete);

    /// By ordinal name.
    static int32_t SortByName(Handle<Engine::Transform> a, Handle<Engine::Transform> b);
    /// Active in the hierarchy; false for a missing object.
    static bool GetActive(Handle<Engine::SceneObject> object);

    /// Where child `index` of `count` goes, and how it turns, relative to the object.
    struct Placement {
        Engine::Vector3 localPosition{0};
        Engine::Quaternion localRotation{1, 0, 0, 0};
    };
    Placement PlacementOf(int32_t index, int32_t count) const;

    bool isInitDone() const { return mInitDone; }

    void VisitFields(Engine::FieldVisitor& visit) override;

    bool clockwise = true;
    Arrangement arrangement = Arrangement::up;
    Sorting sorting = Sorting::None;
    /// Degrees.
    float Sector = 360;
    float radius = 50;
    /// Degrees.
    float angleOffset = 0;
    Action onReposition;
    Comparison onCustomSort;
    bool hideInactive = false;
    bool keepRotation = false;

protected:
    /// Runs at the first reposition; marks the set-up done.
    virtual void Init() { mInitDone = true; }
    /// Puts the children where they belong.
    virtual void ResetPosition(const std::vector<Handle<Engine::Transform>>& list);
    /// The order of a Custom sorting without a comparison: as it is.
    virtual void Sort(std::vector<Handle<Engine::Transform>>& /*list*/) const {}

    bool mInitDone = false;
};

}  // namespace Zorlo::UI
