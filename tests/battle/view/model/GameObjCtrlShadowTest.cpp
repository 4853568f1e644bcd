/*
 * Checks that a GameObjCtrl borrows a soldier's shadow from a pool, hands it back and then lets go
 * of it. The fixture packs the shadow template, loads the tables that lead to it and keeps the
 * battle scene entered while a test runs. The tests get a shadow through InitShadow and ask the
 * pool itself, through IsIdle, whether that shadow is in use.
 */
#include "assets/AssetsFixture.h"
#include "assets/pools/SceneObjectPool.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/model/GameObjCtrl.h"
#include "support/NearVectors.h"
#include "support/Tables.h"

namespace Zorlo::Testing {
namespace {

using Engine::SceneObject;

constexpr std::string_view kShadowTemplate = "Battle/shadow_soldier.template";

/// The soldier shadow of the battle parameters, from the unit pool.
class GameObjCtrlShadowTest : public AssetsFixture {
protected:
    GameObjCtrlShadowTest() {
        Package("shadows.asset", {{std::string(kShadowTemplate), "{}"}});
        Start();
        // Parameter 75 gives resource 31, whose Name is the template to pool; the Path of that row
        // plays no part in finding it.
        LoadConfig("CfgBattleSysParamsList { Id: 75 ValueInt: 31 }");
        LoadLanguage(R"(CfgResourceList { Id: 31 Path: "ignored" Name: "Battle/shadow_soldier.template" })");
        BattleObjectExt::EnterBattleScene();
    }

    ~GameObjCtrlShadowTest() override { BattleObjectExt::ExitBattleScene(); }

    static bool IsIdle(const Handle<Engine::Transform>& shadow) {
        return BattleObjectExt::FindPool(kShadowTemplate)->Contain(shadow->Owner());
    }
};

TEST_F(GameObjCtrlShadowTest, ASoldierTakesItsShadowFromThePoolAndResetGivesItBackOnce) {
    SceneObject& soldier = SceneObject::Create("soldier");
    soldier.GetTransform().SetPosition({4, 2, -3});
    auto& ctrl = soldier.AddComponent<GameObjCtrl>();
    ctrl.InitShadow(0.5f);
    const Handle<Engine::Transform> shadow = ctrl.ShadowObj();
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->Parent(), Handle<Engine::Transform>(soldier.GetTransform()));
    // The shadow lies at a height of 0.1 although its soldier stands at 2.
    ExpectNear(shadow->Position(), {4, 0.1f, -3});
    EXPECT_EQ(shadow->LocalScale(), Engine::Vector3(0.5f));
    EXPECT_FALSE(IsIdle(shadow));

    ctrl.Reset();
    EXPECT_FALSE(ctrl.ShadowObj());
    EXPECT_TRUE(IsIdle(shadow));

    // Taken again by another soldier, it stays with that one.
    SceneObject& other = SceneObject::Create("other");
    auto& otherCtrl = other.AddComponent<GameObjCtrl>();
    otherCtrl.InitShadow(1);
    ASSERT_EQ(otherCtrl.ShadowObj(), shadow);
    // A second Reset must find nothing to return; a handle kept from before would put the other
    // soldier's shadow into the pool.
    ctrl.Reset();
    EXPECT_FALSE(IsIdle(shadow));
    EXPECT_TRUE(shadow->Owner().IsActiveInHierarchy());
}

TEST_F(GameObjCtrlShadowTest, ASecondShadowSendsTheFirstBack) {
    SceneObject& soldier = SceneObject::Create("soldier");
    auto& ctrl = soldier.AddComponent<GameObjCtrl>();
    ctrl.InitShadow(1);
    const Handle<Engine::Transform> first = ctrl.ShadowObj();
    ctrl.InitShadow(1);
    // A returned shadow is the next one handed out, as the test above shows, so a different one
    // here means that the second was taken before the first went back.
    EXPECT_NE(ctrl.ShadowObj(), first);
    EXPECT_TRUE(IsIdle(first));
}

TEST_F(GameObjCtrlShadowTest, WithoutTheShadowResourceThereIsNoShadowAndNoComplaint) {
    LoadLanguage("");
    SceneObject& soldier = SceneObject::Create("soldier");
    auto& ctrl = soldier.AddComponent<GameObjCtrl>();
    ctrl.InitShadow(1);
    EXPECT_FALSE(ctrl.ShadowObj());
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Zorlo::Testing
