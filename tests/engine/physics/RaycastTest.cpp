/*
 * Casts rays at boxes and spheres placed in a scene and compares the hits with points, normals and
 * distances worked out by hand. The fixture's helpers put each collider on an object of its own.
 * Physics searches all the colliders in the world, within a distance and a layer mask if given,
 * while a collider's own Raycast tests that collider alone. The last test joins the parts: a box
 * fitted to a mesh is hit by a ray that a camera makes from a screen point.
 */
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "support/Fixtures.h"
#include "support/NearVectors.h"

namespace Zorlo::Engine {
namespace {

using testing::ElementsAre;
using Testing::ExpectNear;
using testing::IsEmpty;

constexpr float kTolerance = 1e-4f;

class RaycastTest : public Testing::EngineTest {
protected:
    static BoxCollider& Box(Vector3 position, Vector3 center, Vector3 size, std::string name = "Box") {
        SceneObject& object = SceneObject::Create(std::move(name));
        object.GetTransform().SetPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        // An offset in the object's own space: an object at (10, 0, 0) with a center of (0, 1, 0)
        // has the middle of its box at (10, 1, 0).
        box.center = center;
        box.size = size;
        return box;
    }

    static SphereCollider& Sphere(Vector3 position, float radius, std::string name = "Sphere") {
        SceneObject& object = SceneObject::Create(std::move(name));
        object.GetTransform().SetPosition(position);
        SphereCollider& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        return sphere;
    }

    /// The names of the objects hit, nearest first.
    static std::vector<std::string> NamesHit(const std::vector<RaycastHit>& hits) {
        // Keeps the order it is given, so comparing these names also checks that RaycastAll sorts
        // its hits by distance.
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits)
            names.push_back(hit.collider->Name());
        return names;
    }
};

TEST_F(RaycastTest, ARayMeetsTheFaceOfABoxThatItFirstReaches) {
    // The box spans x 9..11, y 0..2 and z -1..1.
    BoxCollider& box = Box({10, 0, 0}, {0, 1, 0}, {2, 2, 2});
    // The direction is 3 long, yet the distance must come out as 9 metres and not as 3 lengths of
    // the direction.
    const auto hit = Physics::Raycast(Ray({0, 1, 0.5f}, {3, 0, 0}));
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, {9, 1, 0.5f});
    ExpectNear(hit->normal, {-1, 0, 0});
    EXPECT_NEAR(hit->distance, 9, kTolerance);
    EXPECT_EQ(hit->collider, box);

    EXPECT_FALSE(Physics::Raycast(Ray({0, 1, 0.5f}, {1, 0, 0}), 8.9f)) << "short of the face";
    EXPECT_FALSE(Physics::Raycast(Ray({0, 1, 0.5f}, {-1, 0, 0}))) << "the box is behind";
    EXPECT_FALSE(Physics::Raycast(Ray({0, 2.01f, 0}, {1, 0, 0}))) << "passes above the top";

    // Along the top face itself the ray grazes the box and counts.
    const auto graze = Physics::Raycast(Ray({0, 2, 0}, {1, 0, 0}));
    ASSERT_TRUE(graze);
    EXPECT_NEAR(graze->distance, 9, kTolerance);
}

// Turned a quarter about y, the local x axis points to world -z; stretched 3 times along it, the box spans
// z 2..8, and x -1..1 in the world.
TEST_F(RaycastTest, ABoxTurnsAndStretchesWithItsObject) {
    BoxCollider& box = Box({0, 0, 5}, {0, 0, 0}, {2, 2, 2});
    box.GetTransform().SetRotation(FromEulerDegrees({0, 90, 0}));
    box.GetTransform().SetLocalScale({3, 1, 1});

    const auto front = box.Raycast(Ray({0.5f, 0, -10}, {0, 0, 1}));
    ASSERT_TRUE(front);
    ExpectNear(front->point, {0.5f, 0, 2});
    ExpectNear(front->normal, {0, 0, -1});
    EXPECT_NEAR(front->distance, 12, kTolerance);

    // At z = 7.5 the ray meets the box only if it is both turned and stretched: unstretched it
    // would end at z = 6, and stretched but not turned it would grow along x instead. The ray at
    // 8.5 passes beyond its end at 8.
    const auto side = box.Raycast(Ray({-5, 0, 7.5f}, {1, 0, 0}));
    ASSERT_TRUE(side);
    ExpectNear(side->point, {-1, 0, 7.5f});
    ExpectNear(side->normal, {-1, 0, 0});
    EXPECT_FALSE(box.Raycast(Ray({-5, 0, 8.5f}, {1, 0, 0})));

    // From inside, the ray meets the face where it leaves, whose normal faces back in.
    const auto inside = box.Raycast(Ray({0, 0, 5}, {0, 0, 1}));
    ASSERT_TRUE(inside);
    ExpectNear(inside->point, {0, 0, 8});
    ExpectNear(inside->normal, {0, 0, -1});
    EXPECT_NEAR(inside->distance, 3, kTolerance);
}

TEST_F(RaycastTest, ASphereIsMetWhereTheRayEntersOrFromInsideWhereItLeaves) {
    Sphere({0, 0, 5}, 1, "Ball");

    // Passing 0.9999 from the centre the ray cuts a chord of half-length √(1 − 0.9999²) = 0.014141.
    const auto close = Physics::Raycast(Ray({0, 0.9999f, 0}, {0, 0, 1}));
    ASSERT_TRUE(close);
    // So near the rim, an error in the ray's offset grows about 70 times in the distance (0.9999 /
    // 0.014141), which is why the tolerance is wider than kTolerance.
    EXPECT_NEAR(close->distance, 5 - 0.014141f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 1.0001f, 0}, {0, 0, 1}))) << "misses by a hair";

    const auto head = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(head);
    ExpectNear(head->point, {0, 0, 4});
    ExpectNear(head->normal, {0, 0, -1});
    EXPECT_NEAR(head->distance, 4, kTolerance);

    // From the centre of a ball of radius 2 stretched at most 3 times, the surface lies 6 away every way.
    SphereCollider& big = Sphere({20, 0, 0}, 2, "Big");
    big.GetTransform().SetLocalScale({1, 3, 2});
    // The ray runs along x, whose own scale is 1. A surface at 6 and not at 2 shows that the
    // largest scale counts in every direction and the ball stays round.
    const auto inside = big.Raycast(Ray({20, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(inside);
    ExpectNear(inside->point, {26, 0, 0});
    ExpectNear(inside->normal, {-1, 0, 0});
    EXPECT_NEAR(inside->distance, 6, kTolerance);
    EXPECT_FALSE(big.Raycast(Ray({27, 0, 0}, {1, 0, 0}))) << "the ball is behind";
}

// On one line: a sphere at 3 on the default layer, a box face at 5 on "ground", a sphere at 9 on "UI".
TEST_F(RaycastTest, MasksAndDistancesChooseAmongTheHits) {
    // Made from the farthest to the nearest, so the order expected below cannot come from the
    // order of creation.
    Sphere({0, 0, 10}, 1, "Far").Owner().SetLayer(NameToLayer("UI"));
    Box({0, 0, 6}, {0, 0, 0}, {2, 2, 2}, "Ground").Owner().SetLayer(NameToLayer("ground"));
    Sphere({0, 0, 4}, 1, "Near");
    const Ray ray({0, 0, 0}, {0, 0, 1});

    EXPECT_THAT(NamesHit(Physics::RaycastAll(ray)), ElementsAre("Near", "Ground", "Far"));
    EXPECT_EQ(Physics::Raycast(ray)->collider->Name(), "Near");

    const LayerMask groundAndUi = MaskOfLayers({"ground", "UI"});
    // The near sphere, left out by the mask, must not block the ray on its way to the box.
    EXPECT_EQ(Physics::Raycast(ray, kUnlimitedDistance, groundAndUi)->collider->Name(), "Ground");
    EXPECT_THAT(NamesHit(Physics::RaycastAll(ray, 8.99f, groundAndUi)), ElementsAre("Ground"));
    // The limit itself is within reach: the far sphere's surface is at 10 - 1 = 9, found with a
    // limit of 9 but not with 8.99.
    EXPECT_THAT(NamesHit(Physics::RaycastAll(ray, 9, groundAndUi)), ElementsAre("Ground", "Far"));
    // No object here is on the first layer, and a name that no layer has must add nothing to the
    // mask, least of all every layer.
    EXPECT_FALSE(Physics::Raycast(ray, kUnlimitedDistance, MaskOfLayers({"SceneObjs", "no such layer"})));
    EXPECT_FALSE(Physics::Raycast(ray, 2.99f));
    // Any comparison with NaN is false, so a test that only rejects hits farther than the limit
    // would let them all through.
    EXPECT_FALSE(Physics::Raycast(ray, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}))) << "a ray without a direction";
}

TEST_F(RaycastTest, OnlyCollidersInTheWorldAreHit) {
    SphereCollider& near = Sphere({0, 0, 4}, 1, "Near");
    SphereCollider& middle = Sphere({0, 0, 7}, 1, "Middle");
    // A handle and not a reference, because it is asked below whether the collider still exists
    // after its object is destroyed.
    const Handle<SphereCollider> far = Sphere({0, 0, 10}, 1, "Far");
    const Ray ray({0, 0, 0}, {0, 0, 1});

    // Two ways out of the world: the first collider is disabled itself, the second stays enabled
    // on an object that is inactive. Both must be found again once this is undone.
    near.SetEnabled(false);
    middle.Owner().SetActive(false);
    EXPECT_THAT(NamesHit(Physics::RaycastAll(ray)), ElementsAre("Far"));
    EXPECT_FALSE(near.Raycast(ray)) << "not even on its own";

    Destroy(far->Owner());
    EXPECT_TRUE(Physics::Raycast(ray)) << "destruction waits for the frame's end";
    // Carries the scene past the end of a frame, where the waiting destruction takes place.
    StepFrames();
    EXPECT_FALSE(far);
    EXPECT_THAT(Physics::RaycastAll(ray), IsEmpty());

    near.SetEnabled(true);
    middle.Owner().SetActive(true);
    EXPECT_THAT(NamesHit(Physics::RaycastAll(ray)), ElementsAre("Near", "Middle"));
}

// The world map's ground: a flat box fitted to a mesh in the plane y = 0, clicked through a camera that looks
// straight down.
TEST_F(RaycastTest, AClickThroughATopDownCameraFindsTheFlatGround) {
    // Twice as wide as high: with an orthographic size of 5, half the height, the view is 20 by 10
    // metres and a pixel covers 0.1 m.
    Screen() = {200, 100};
    Mesh& mesh = Object::Create<Mesh>();
    mesh.vertices = {{-4, 0, -1}, {6, 0, -1}, {6, 0, 5}, {-4, 0, 5}};
    SceneObject& ground = SceneObject::Create("Ground");
    ground.SetLayer(NameToLayer("ground"));
    BoxCollider& box = ground.AddComponent<BoxCollider>();
    box.FitTo(mesh);
    // The vertices span x -4..6 and z -1..5, so the middle is (1, 0, 2). The height is 0, and a
    // box without thickness must still be hit.
    ExpectNear(box.center, {1, 0, 2});
    ExpectNear(box.size, {10, 0, 6});

    SceneObject& eye = SceneObject::Create("Eye");
    eye.GetTransform().SetPosition({0, 10, 0});
    // A quarter turn about x points the camera's forward axis down and its up axis to world +z, so
    // screen y becomes z on the ground.
    eye.GetTransform().SetRotation(FromEulerDegrees({90, 0, 0}));
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.nearClip = 0.3f;

    // The pixel lies 30 right of and 25 above the middle of the screen, (100, 50), which is x = 3
    // and z = 2.5 on the ground. The ray starts at the near plane, 0.3 below the eye, so the
    // distance is 10 - 0.3 = 9.7.
    const auto hit =
        Physics::Raycast(camera.ScreenPointToRay({130, 75, 0}), 100, MaskOfLayers({"SceneObjs", "ground"}));
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, {3, 0, 2.5f});
    ExpectNear(hit->normal, {0, 1, 0});
    EXPECT_NEAR(hit->distance, 9.7f, kTolerance);
    EXPECT_FALSE(Physics::Raycast(camera.ScreenPointToRay({190, 75, 0}))) << "x = 9 is beyond the mesh";
}

}  // namespace
}  // namespace Zorlo::Engine
