/*
 * Exercises the object pools: how copies are taken, returned, delayed, removed and cleared at
 * logout. Pools are reached by the path of their template through static calls, and AddPool hands
 * back the existing pool when there is one. Waiting copies hang under a scene object named
 * [GPool], whose child count the tests use to see how many are left. Whether a template's bundle
 * is still open after a sweep shows if a pool or a copy still holds it.
 */
#include "AssetsFixture.h"
#include "assets/pools/SceneObjectPoolRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Scene.h"

namespace Zorlo {
namespace {

using namespace testing;
using Engine::SceneObject;
using Pools = SceneObjectPoolRegistry;

class SceneObjectPoolTest : public Testing::AssetsFixture {
protected:
    // The detailed tree has five transforms: the root, a [high] part, Body, and a [high] part in
    // Body with another inside it. Without the [high] parts two remain, the root and Body.
    explicit SceneObjectPoolTest(Memory memory = Memory::Plenty) : AssetsFixture(memory) {
        const std::string detailed = R"({"children": [{"name": "[high]"}, {"name": "Body", "children": [
                                            {"name": "[high]", "active": false, "children": [{"name": "[high]"}]}]}]})";
        Package("units.asset",
                {{"Tile.prefab", detailed},
                 {"Wall.prefab", detailed},
                 {"Arrow.prefab", R"({"children": [{"components": [{"type": "TrailRenderer"}]}]})"}});
        Start();
    }

    static Engine::Transform& Root() { return Engine::Scene::Find("[GPool]")->GetTransform(); }
    // The argument includes inactive parts; without it the inactive [high] branch would be missed.
    static size_t CountParts(Handle<SceneObject> obj) {
        return obj->GetComponentsInChildren<Engine::Transform>(true).size();
    }
};

TEST_F(SceneObjectPoolTest, CopiesComeBackOldestFirstAndWaitOutOfSight) {
    const auto a = Pools::TakeObjInstance("tile");
    const auto b = Pools::TakeObjInstance("tile");
    const auto c = Pools::TakeObjInstance("tile");
    // Returned as c, b, a. Once c is destroyed, the next takes must give b, then a, then a new
    // copy.
    for (const auto copy : {c, b, a})
        Pools::Destroy(copy);
    // A waiting copy is moved far away and stays active, so being active does not tell that it is
    // in use.
    EXPECT_EQ(b->GetTransform().Position(), Engine::Vector3(9999));
    EXPECT_TRUE(b->IsActiveInHierarchy());

    XObject::Destroy(c);
    EXPECT_FALSE(Pools::AddPool("tile")->Contain(c));
    EXPECT_TRUE(Pools::AddPool("tile")->Contain(b));
    EXPECT_EQ(Pools::TakeObjInstance("tile"), b);
    EXPECT_EQ(Pools::TakeObjInstance("tile"), a);
    Pools::TakeObjInstance("tile");
    // The count is of copies made, not of those alive: the first three, destroyed c among them,
    // plus the new one.
    EXPECT_EQ(Pools::AddPool("tile")->insCount(), 4);
    EXPECT_EQ(CountParts(a), 5);
}

TEST_F(SceneObjectPoolTest, PooledPartsSurviveTheirCompositeUnlessTheyTrail) {
    const Handle<SceneObject> composite = SceneObject::Create("Composite");
    const auto tile = Pools::TakeObjInstance("tile");
    const auto arrow = Pools::TakeObjInstance("arrow");
    const auto hidden = Pools::TakeObjInstance("tile");
    // Cloned from a pooled copy but not handed out by the pool, so it is destroyed with the
    // composite, as are the trailing and the inactive part.
    const Handle<SceneObject> copyOfCopy = Engine::Instantiate(*tile);
    hidden->SetActive(false);
    for (const auto part : {tile, arrow, hidden, copyOfCopy})
        part->GetTransform().SetParent(composite->GetTransform());

    Pools::Destroy(composite);
    StepFrames();
    EXPECT_FALSE(composite || arrow || hidden || copyOfCopy);
    EXPECT_EQ(Pools::TakeObjInstance("tile"), tile);
}

TEST_F(SceneObjectPoolTest, ADelayHoldsBackACopyAndACompositeButNotItsParts) {
    const Handle<SceneObject> composite = SceneObject::Create("Composite");
    const auto part = Pools::TakeObjInstance("tile");
    const auto copy = Pools::TakeObjInstance("tile");
    part->GetTransform().SetParent(composite->GetTransform());
    const auto pool = Pools::AddPool("tile");

    Pools::Destroy(composite, 0.5f);
    Pools::Destroy(copy, 0.5f);
    // The half second ends between the 25th and the 35th frame. Until then the composite lives on,
    // though its pooled part has already gone back.
    StepFrames(25);
    EXPECT_TRUE(composite && pool->Contain(part) && !pool->Contain(copy));
    StepFrames(10);
    EXPECT_TRUE(!composite && pool->Contain(copy));
    EXPECT_FALSE(copy->GetTransform().Parent());
}

TEST_F(SceneObjectPoolTest, ASoftRemovalTakesThreeAFrameAndThenReleasesTheAsset) {
    const auto latecomer = Pools::TakeObjInstance("tile");
    Pools::PreAlloc("tile", 7);
    Pools::SoftRemovePool("tile");
    // Seven waiting copies shrink by threes, 7, 4, 1, 0. One is left after the first frame, so two
    // batches have gone by then.
    for (const size_t left : {1, 0}) {
        StepFrames();
        EXPECT_EQ(Root().ChildCount(), left);
    }
    SweepAfter(0);
    EXPECT_THAT(OpenBundles(), SizeIs(1)) << "a copy is still in use";

    Pools::Destroy(latecomer);
    SweepAfter(0);
    EXPECT_THAT(OpenBundles(), IsEmpty());
}

TEST_F(SceneObjectPoolTest, APoolThatReplacesOneBeingRemovedKeepsItsTemplate) {
    Pools::PreAlloc("tile", 7);
    Pools::SoftRemovePool("tile");
    // Taking makes a new pool while the old one is still being emptied. Its only copy is
    // destroyed, so nothing but the new pool holds the template when the old removal ends.
    XObject::Destroy(Pools::TakeObjInstance("tile"));
    StepFrames(5);
    SweepAfter(60);
    EXPECT_TRUE(Pools::TakeObjInstance("tile"));
}

TEST_F(SceneObjectPoolTest, ALogoutClearsThePoolsAndTheRootIsReused) {
    const auto pool = Pools::AddPool("tile");
    pool->PreAllocnNotActive(2, Root());
    EXPECT_FALSE(Root().Child(1).Owner().IsActiveSelf());
    // Kept across the logout and the scene change, so that the child count below proves the same
    // root is used again.
    const Handle<Engine::Transform> root = Root();

    XInterface::LogoutModulesOnlyFromEngine();
    Engine::Scene::Replace("Login");
    SweepAfter(0);
    EXPECT_THAT(OpenBundles(), IsEmpty());
    Pools::PreAlloc("tile", 1);
    EXPECT_EQ(root->ChildCount(), 1);
    EXPECT_NE(Pools::AddPool("tile"), pool);
}

TEST_F(SceneObjectPoolTest, AMissingTemplateIsLoadedOnceAndGivesNoCopies) {
    EXPECT_FALSE(Pools::TakeObjInstance("ghost"));
    Pools::PreAlloc("ghost", 5);
    // One failed load for two calls, then one line for each call; asking for five copies does not
    // log five times.
    ExpectErrors({"error path ghost", "SceneObjectPool无法加载ghost", "Template is null, path: ghost",
                  "Template is null, path: ghost"});
}

class LowMemoryPoolTest : public SceneObjectPoolTest {
protected:
    LowMemoryPoolTest() : SceneObjectPoolTest(Memory::Low) {}
};

TEST_F(LowMemoryPoolTest, OnlyAPoolMadeByTakingLeavesOutTheHighDetail) {
    EXPECT_EQ(CountParts(Pools::TakeObjInstance("tile")), 2);
    // The pool exists before the first take, so its copies keep all five transforms, even on low
    // memory.
    Pools::AddPool("wall");
    EXPECT_EQ(CountParts(Pools::TakeObjInstance("wall")), 5);
}

}  // namespace
}  // namespace Zorlo
