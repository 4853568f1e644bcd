#include "assets/pools/SceneObjectPool.h"
#include "battle/units/armies/ILArmyObject.h"
#include "battle/view/camera/BattleCamera.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/SceneBattle.h"
#include "battle/view/objects/ViewObjectFixture.h"
#include "config/Table.h"
#include "config/proto/Stages.pb.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/events/Unbox.h"
#include "script/values/ScriptReferent.h"

namespace Zorlo {
namespace {

using namespace testing;
using Testing::kInfantry;
using Testing::kSkill1;

constexpr int32_t kEffectMaxCount = 5;

/// A deployed battle whose soldiers leave dust when they die, whose normal attack and first skill each hit
/// with an effect of their own, and whose templates all have pools.
class SceneBattleTest : public Testing::ViewObjectTest {
protected:
    SceneBattleTest() {
        ChangeRows(
            "CfgBattleSysParamsList { Id: 29 ValueInt: 0 } CfgBattleSysParamsList { Id: 36 ValueInt: 0 }"
            "CfgBattleSysParamsList { Id: 38 ValueInt: 0 } CfgBattleSysParamsList { Id: 39 ValueInt: 0 }"
            "CfgBattleSysParamsList { Id: 57 ValueInt: 0 } CfgBattleSysParamsList { Id: 58 ValueInt: 0 }"
            "CfgBattleSysParamsList { Id: 59 ValueInt: 0 } CfgBattleSysParamsList { Id: 75 ValueInt: 0 }"
            "CfgBattleSysParamsList { Id: 34 ValueInt: 10 }"
            "CfgUnitList { Id: 201 HSkill: [1000] DeathEffectId: 7 }"
            "CfgSkillList { Id: 1000 HitEffect: 9 } CfgSkillList { Id: 1001 HitEffect: 8 }"
            "CfgEffectList { EffectId: 7 TemplateName: \"dust\" MaxCount: 5 }"
            "CfgEffectList { EffectId: 8 TemplateName: \"flash\" MaxCount: 5 }"
            "CfgEffectList { EffectId: 9 TemplateName: \"swing\" MaxCount: 5 }"
            "CfgEffectList { EffectId: 10 TemplateName: \"big\" MaxCount: 5 }");
        for (const std::string name : {"dust", "flash", "swing", "big"})
            Pool(name, Engine::SceneObject::Create(name, Engine::SceneObject::Home::Outside));
    }

    /// The test's scene has no birth line, and the test's interface no windows.
    void DeployQuietly() {
        ASSERT_TRUE(Deploy());
        EXPECT_THAT(m_log.TakeErrors(), Each(AnyOf(HasSubstr("chushengdian"), HasSubstr("OpenWindow"))));
    }

    static int32_t Made(std::string_view key) {
        const std::shared_ptr<SceneObjectPool> pool = BattleObjectExt::FindPool(key);
        return pool ? pool->insCount() : -1;
    }

    /// Event 160 for these armies of one side.
    void ArmiesDeployed(std::vector<std::shared_ptr<ILArmyObject>> armies, LBattleSide side) {
        auto event = std::make_shared<GameEventArgs>(ColdEventId::BattleLoadArmysRes, std::move(armies));
        event->SetParam1(side);
        m_root.SendEvent(ColdEventId::BattleLoadArmysRes, event);
    }
};

TEST_F(SceneBattleTest, ASidesArmiesFillThePoolsWithWhatTheirModelsWillUse) {
    // One soldier model on side A, three on side B; the first skill of side A's hero is locked.
    m_record->AHeroList = {NewHero(kInfantry, 250)};
    m_record->BHeroList = {NewHero(kInfantry, 750)};
    for (SkillInfo& skill : m_record->AHeroList[0]->SkillInfos) {
        if (skill.Id == kSkill1)
            skill.Lock = 0;
    }
    DeployQuietly();
    const auto scene = std::make_shared<SceneBattle>();
    const auto counts = [] {
        std::vector<int32_t> made;
        for (const std::string_view key : {"model_H_A", "model_H_B", "dust", "swing", "flash", "big"})
            made.push_back(Made(key));
        return made;
    };
    const std::vector<int32_t> before = counts();
    const auto added = [&] {
        std::vector<int32_t> now = counts();
        for (size_t i = 0; i < now.size(); ++i)
            now[i] -= before[i];
        return now;
    };

    // The hero and its one soldier model, both as hero models; half of one model is none, which asks for
    // the effect's own number; the soldier's and the hero's normal attacks; the locked skill's hit not.
    ArmiesDeployed({Shared(ArmyA())}, LBattleSide::ASide);
    EXPECT_THAT(added(), ElementsAre(2, 0, kEffectMaxCount, 2 * kEffectMaxCount, 0, 1));

    // Side B's hero has every skill, and its three soldier models give one dust.
    ArmiesDeployed({Shared(ArmyB())}, LBattleSide::BSide);
    EXPECT_THAT(added(), ElementsAre(2, 4, kEffectMaxCount + 1, 4 * kEffectMaxCount, kEffectMaxCount, 2));
}

TEST_F(SceneBattleTest, AnEmptyListStillFillsTheBigSkillsEffect) {
    DeployQuietly();
    const auto scene = std::make_shared<SceneBattle>();
    const int32_t big = Made("big");
    ArmiesDeployed({}, LBattleSide::ASide);
    EXPECT_EQ(Made("big"), big + 1);
}

TEST_F(SceneBattleTest, TheEndOfLoadingAnnouncesTheDeploymentViewWithTheStagesCameraRow) {
    DeployQuietly();
    const auto scene = std::make_shared<SceneBattle>();
    const auto inited = Heard(ColdEventId::EmbattleInited);
    m_root.SendEvent(ColdEventId::LoadingComplete,
                     std::make_shared<GameEventArgs>(ColdEventId::LoadingComplete));
    // The stage names camera parameters 0, which have no row. What the camera then does with the event is
    // its own affair.
    EXPECT_THAT(m_log.TakeErrors(), Contains(HasSubstr("BattleCameraParaID is not exist ! ID:0")));
    ASSERT_EQ(inited->size(), 1u);
    const EventPtr& evt = inited->front();
    EXPECT_FALSE(Unbox<Config::RowPtr<Config::CfgBattleCameraPara>>(evt->data()));
    EXPECT_EQ(Unbox<int32_t>(evt->param1()), 1);
    EXPECT_EQ(Unbox<int32_t>(evt->param2()), 1);
}

TEST_F(SceneBattleTest, LeavingTheSceneStopsItsListeningAndEmptiesThePool) {
    DeployQuietly();
    auto scene = std::make_shared<SceneBattle>();
    scene->DoLeave();
    EXPECT_FALSE(BattleObjectExt::FindPool("big"));
    ArmiesDeployed({Shared(ArmyA())}, LBattleSide::ASide);
    EXPECT_FALSE(BattleObjectExt::FindPool("model_H_A"));
}

}  // namespace
}  // namespace Zorlo
