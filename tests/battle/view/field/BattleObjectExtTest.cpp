/*
 * Checks how battle models are keyed, pooled, handed out and given back, and what leaving the
 * battle scene clears. The fixture packages a few small templates, starts the view holder, loads
 * the tables and then enters the battle scene, which sets up the pool root. A key built from name,
 * unit type and side selects the pool; objects are drawn from it and go back through Destroy, at
 * once or after a delay. A second fixture repeats the setup with little memory to reach the
 * lighter models.
 */
#include "assets/pools/SceneObjectPool.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/ViewHolderFixture.h"
#include "config/proto/BattleEnums.pb.h"
#include "engine/scene/Scene.h"
#include "support/Tables.h"

namespace Zorlo {
namespace {

using namespace testing;
using Engine::SceneObject;
namespace Pool = BattleObjectExt;

// Parameter row whose ValueInt, 5 in the fixture, is the id of the resource row named "common". A
// missing hero model is replaced through both rows, so they have to agree.
constexpr int32_t kCommonCharacterResId = 69;

class BattleObjectExtTest : public Testing::ViewHolderTest {
protected:
    explicit BattleObjectExtTest(Memory memory = Memory::Plenty) : ViewHolderTest(memory) {
        // Three transforms with the root, or two once the "[high]" child is dropped on a
        // low-memory device; the CountParts checks rely on these numbers.
        const std::string detailed = R"({"children": [{"name": "[high]"}, {"name": "Body"}]})";
        Package("units.asset",
                {{"Knight_H_A.template", detailed},
                 {"Knight_L_B.template", detailed},
                 {"Common_H_A.template", R"({"children": [{"name": "Cloak"}]})"},
                 {"Hit.template", "{}"},
                 {"Arrow.template", R"({"children": [{"components": [{"type": "TrailRenderer"}]}]})"}});
        Start();
        Testing::LoadConfig("CfgBattleSysParamsList { Id: " + std::to_string(kCommonCharacterResId) +
                            " ValueInt: 5 }");
        Testing::LoadLanguage(R"(CfgResourceList { Id: 5 Name: "common" })");
        Pool::EnterBattleScene();
    }

    static Handle<SceneObject> Take(std::string_view name) { return Pool::TakeObjInstance(name); }
    static std::shared_ptr<SceneObjectPool> PoolOf(std::string_view key) { return Pool::FindPool(key); }
    static size_t CountParts(Handle<SceneObject> obj) {
        return obj->GetComponentsInChildren<Engine::Transform>(true).size();
    }
};

TEST_F(BattleObjectExtTest, AUnitModelIsKeyedByItsFileNameMemoryClassAndSide) {
    struct Case {
        std::string_view name;
        Config::ECUnitType type;
        LBattleSide side;
        std::string key;
    };
    // The folder is dropped and the suffix goes before the extension, but the dot in "a.b/knight"
    // belongs to the folder. FullSide is keyed as B and None adds no side. Effects, bullets and
    // undefined units keep their name whole, folder included.
    const Case cases[] = {
        {"units/knight.ab", Config::UtChief, LBattleSide::ASide, "knight_H_A.ab"},
        {"knight", Config::UtHero, LBattleSide::None, "knight_H"},
        {"knight", Config::UtSpecSoldier, LBattleSide::BSide, "knight_H_B"},
        {"knight", Config::UtTower, LBattleSide::FullSide, "knight_H_B"},
        {"a.b/knight", Config::UtMonster, LBattleSide::ASide, "knight_H_A"},
        {"fx/fx_hit.x", Config::UtEffect, LBattleSide::ASide, "fx/fx_hit.x"},
        {"arrow", Config::UtBullet, LBattleSide::BSide, "arrow"},
        {"shadow", Config::UtUndefine, LBattleSide::BSide, "shadow"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pool::GetCacheUnitTemplate(View(), c.side, c.type, c.name), c.key) << c.name;
}

TEST_F(BattleObjectExtTest, FillsAccumulateInactiveAndOutOfSight) {
    Pool::CreateSceneObjectToPool(View(), LBattleSide::ASide, Config::UtHero, "knight", 2);
    // Neither the folder nor the unit type shows in this key, so these 3 copies join the 2 above
    // in one pool.
    Pool::CreateSceneObjectToPool(View(), LBattleSide::ASide, Config::UtSpecSoldier, "units/knight", 3);
    const std::shared_ptr<SceneObjectPool> pool = PoolOf("knight_H_A");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->insCount(), 5);

    const Handle<Engine::Transform> root = Pool::PoolRoot();
    EXPECT_EQ(root->Position(), Engine::Vector3(99999));
    ASSERT_EQ(root->ChildCount(), 5u);
    EXPECT_FALSE(root->Child(0).Owner().IsActiveSelf());

    const Handle<SceneObject> knight =
        Pool::TakeObjInstance(View(), LBattleSide::ASide, Config::UtHero, "knight");
    EXPECT_TRUE(knight->IsActiveSelf());
    // Still 5 with one copy in use: the count covers copies made, not those waiting.
    EXPECT_EQ(pool->insCount(), 5);
    EXPECT_EQ(CountParts(knight), 3u);
}

TEST_F(BattleObjectExtTest, AMissingHeroModelBecomesTheCommonCharacterUnderItsOwnKey) {
    Pool::CreateSceneObjectToPool(View(), LBattleSide::ASide, Config::UtHero, "ghost", 2);
    Pool::CreateSceneObjectToPool(View(), LBattleSide::ASide, Config::UtHero, "ghost", 1);
    const std::shared_ptr<SceneObjectPool> pool = PoolOf("ghost_H_A");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->insCount(), 3);
    const Handle<SceneObject> ghost = Take("ghost_H_A");
    ASSERT_TRUE(ghost);
    // Only the common template has a Cloak child, so finding one proves which model lies behind
    // the ghost key.
    EXPECT_TRUE(ghost->GetTransform().Find("Cloak"));
    m_log.TakeErrors();

    // Any other kind of unit has no stand-in.
    Pool::CreateSceneObjectToPool(View(), LBattleSide::BSide, Config::UtMonster, "ghost", 2);
    // Side B gives a key that the hero's fills never touched, so the failed load itself must have
    // registered no pool.
    EXPECT_FALSE(PoolOf("ghost_H_B"));
    EXPECT_THAT(m_log.TakeErrors(), Contains(HasSubstr("asset is null ! ModelName:ghost_H_B")));
}

TEST_F(BattleObjectExtTest, AnObjectGoesBackToItsPoolOnce) {
    const Handle<SceneObject> hit = Take("hit");
    Pool::Destroy(hit);
    Pool::Destroy(hit);
    EXPECT_FALSE(hit->IsActiveSelf());
    EXPECT_TRUE(hit->GetTransform().IsWithin(*Pool::PoolRoot()));
    // Had the second Destroy stored the object again, both of these takes would return it.
    EXPECT_EQ(Take("hit"), hit);
    EXPECT_NE(Take("hit"), hit);
}

TEST_F(BattleObjectExtTest, WhatIsHandedOutStandsInTheSceneWhereItsPlaceKeepsItsPrecision) {
    Pool::Destroy(Take("hit"));
    const Handle<SceneObject> hit = Take("hit");
    EXPECT_FALSE(hit->GetTransform().IsWithin(*Pool::PoolRoot()));
    // A rise of 2 mm a frame, as a slow popup makes.
    hit->GetTransform().SetPosition({1, 2, 3});
    // Near 99999 neighbouring floats lie about 0.0078 apart, so a step of 0.002 would be rounded
    // away if the object still hung under the far-off root.
    hit->GetTransform().SetPosition(hit->GetTransform().Position() + Engine::Vector3(0, 0.002f, 0));
    EXPECT_FLOAT_EQ(hit->GetTransform().Position().y, 2.002f);
}

TEST_F(BattleObjectExtTest, ADelayedReturnLeavesAnObjectThatWasTakenAgain) {
    const Handle<SceneObject> hit = Take("hit");
    Pool::Destroy(hit, 0.5f);
    StepFrames(20);
    EXPECT_TRUE(hit->IsActiveSelf());

    // Its user gave it back early, and someone else took it.
    Pool::Destroy(hit);
    ASSERT_EQ(Take("hit"), hit);
    // Carries the clock past the first 0.5 s, when the old delayed return falls due and must not
    // touch the new user's object.
    StepFrames(20);
    EXPECT_TRUE(hit->IsActiveSelf());
    EXPECT_FALSE(PoolOf("hit")->Contain(hit));
}

TEST_F(BattleObjectExtTest, ACompositeGivesBackItsPartsUnlessOneIsBackAlready) {
    const Handle<SceneObject> composite = SceneObject::Create("Composite");
    const Handle<SceneObject> first = Take("hit");
    const Handle<SceneObject> second = Take("hit");
    for (const auto part : {first, second})
        part->GetTransform().SetParent(composite->GetTransform());

    Pool::Destroy(composite, 0.5f);
    Pool::Destroy(first);
    // The delay runs out with one part already in its pool, so the composite is left whole and the
    // second part stays attached.
    StepFrames(40);
    EXPECT_TRUE(composite && second->IsActiveInHierarchy());
    EXPECT_TRUE(second->GetTransform().IsWithin(composite->GetTransform()));

    // Only the second part still hangs below the composite now; it has to leave for its pool, or
    // it would be destroyed with its parent.
    Pool::Destroy(composite);
    StepFrames();
    EXPECT_FALSE(composite);
    EXPECT_TRUE(PoolOf("hit")->Contain(second));
}

TEST_F(BattleObjectExtTest, WhatNoPoolMadeIsDestroyedAfterItsDelayAndATrailNeverWaits) {
    const Handle<SceneObject> loose = SceneObject::Create("Loose");
    Pool::Destroy(loose, 0.5f);
    StepFrames(20);
    EXPECT_TRUE(loose);
    StepFrames(20);
    EXPECT_FALSE(loose);

    const Handle<SceneObject> arrow = Take("arrow");
    // A pool made this object, yet its TrailRenderer makes the return destroy it instead of
    // storing it.
    Pool::Destroy(arrow);
    StepFrames();
    EXPECT_FALSE(arrow);
}

TEST_F(BattleObjectExtTest, LeavingTheSceneForgetsEveryPoolAndTheRoot) {
    Pool::CreateSceneObjectToPool(View(), LBattleSide::ASide, Config::UtHero, "knight", 1);
    const Handle<Engine::Transform> root = Pool::PoolRoot();
    const Handle<SceneObject> held = Take("hit");
    Pool::ExitBattleScene();
    StepFrames();
    EXPECT_FALSE(root || PoolOf("knight_H_A") || PoolOf("hit"));
    // The held copy stands outside the root, so it does not go down with it.
    EXPECT_TRUE(held);

    Pool::EnterBattleScene();
    EXPECT_TRUE(Pool::PoolRoot() && Pool::PoolRoot() != root);
    Pool::CreateSceneObjectToPool(View(), LBattleSide::ASide, Config::UtHero, "knight", 1);
    // A count of 1 rather than 2 shows a new pool, not the old one refilled.
    EXPECT_EQ(PoolOf("knight_H_A")->insCount(), 1);
}

class SmallDeviceObjectExtTest : public BattleObjectExtTest {
protected:
    SmallDeviceObjectExtTest() : BattleObjectExtTest(Memory::Low) {}
};

TEST_F(SmallDeviceObjectExtTest, ModelsAreTheLightVariantsWithoutTheirHighDetail) {
    EXPECT_EQ(Pool::GetCacheUnitTemplate(View(), LBattleSide::BSide, Config::UtHero, "knight"), "knight_L_B");
    Pool::CreateSceneObjectToPool(View(), LBattleSide::BSide, Config::UtHero, "knight", 1);
    EXPECT_EQ(CountParts(Take("knight_L_B")), 2u);
}

}  // namespace
}  // namespace Zorlo
