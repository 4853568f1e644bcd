#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

class RectTransformTest : public Testing::EngineTest {
protected:
    static RectTransform& Make(Handle<Transform> parent = {}) {
        auto& rect = static_cast<RectTransform&>(SceneObject::CreateWith<RectTransform>().GetTransform());
        if (parent)
            rect.SetParent(parent, Transform::Keep::LocalPlacement);
        return rect;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

void ExpectNear(Vector2 actual, Vector2 expected) { ExpectNear(Vector3(actual, 0), Vector3(expected, 0)); }

// The parent's pivot sits at its bottom left, so its rectangle runs from (0, 0) to (400, 200).
TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentsRectangle) {
    RectTransform& parent = Make();
    parent.SetPivot({0, 0});
    parent.SetSizeDelta({400, 200});
    RectTransform& child = Make(parent);
    child.SetAnchorMin({0.25f, 0});
    child.SetAnchorMax({0.75f, 1});
    child.SetSizeDelta({-20, -40});
    child.SetAnchoredPosition({10, 5});

    // Anchors at x 100..300 and y 0..200: 180 x 160 around the reference point (200, 100), moved by (10, 5).
    ExpectNear(child.GetRect().min, {-90, -80});
    ExpectNear(child.GetRect().size, {180, 160});
    ExpectNear(child.LocalPosition(), {210, 105, 0});

    parent.SetLocalPosition({1000, 0, 0});
    parent.SetLocalScale(Vector3(2));
    const std::array<Vector3, 4> corners = child.GetWorldCorners();
    ExpectNear(corners[0], {1000 + 2 * 120, 2 * 25, 0});
    ExpectNear(corners[1], {1000 + 2 * 120, 2 * 185, 0});
    ExpectNear(corners[2], {1000 + 2 * 300, 2 * 185, 0});
    ExpectNear(corners[3], {1000 + 2 * 300, 2 * 25, 0});

    // Wider by 200: the anchors now span x 150..450, and the child keeps its offsets.
    parent.SetSizeDelta({600, 200});
    ExpectNear(child.GetRect().size, {280, 160});
    ExpectNear(child.LocalPosition(), {310, 105, 0});
    ExpectNear(child.AnchoredPosition(), {10, 5});
}

TEST_F(RectTransformTest, PivotAndAnchoredPositionPlaceAFixedSizeElement) {
    RectTransform& parent = Make();
    parent.SetPivot({0, 0});
    parent.SetSizeDelta({400, 200});
    RectTransform& badge = Make(parent);
    badge.SetAnchorMin({1, 1});
    badge.SetAnchorMax({1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({50, 30});
    badge.SetAnchoredPosition({-8, -6});

    // Its top right corner hangs 8 left of and 6 below the parent's top right corner (400, 200).
    ExpectNear(badge.LocalPosition(), {392, 194, 0});
    ExpectNear(badge.GetWorldCorners()[0], {342, 164, 0});
    ExpectNear(badge.GetWorldCorners()[2], {392, 194, 0});

    // The same anchored position now places the bottom left corner there.
    badge.SetPivot({0, 0});
    ExpectNear(badge.AnchoredPosition(), {-8, -6});
    ExpectNear(badge.GetWorldCorners()[0], {392, 194, 0});
    ExpectNear(badge.GetWorldCorners()[2], {442, 224, 0});

    // A local position set directly is read back as an anchored position.
    badge.SetLocalPosition({0, 0, 3});
    ExpectNear(badge.AnchoredPosition(), {-400, -200});
}

TEST_F(RectTransformTest, AnElementUnderAPlainTransformMeasuresFromItsParentsOrigin) {
    SceneObject& plain = SceneObject::Create();
    RectTransform& rect = Make(plain.GetTransform());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({30, 20});
    rect.SetAnchoredPosition({4, 2});
    ExpectNear(rect.GetRect().size, {30, 20});
    ExpectNear(rect.LocalPosition(), {4, 2, 0});
}

}  // namespace
}  // namespace Zorlo::Engine
