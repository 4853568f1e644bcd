/*
 * Loads a battle scene over small bundles and checks, by the bundles opened, which assets the
 * scene queued. The fixture's constructor packages the bundles, loads the tables that link units,
 * skills, bullets and effects to asset names, and hands a start record to the view's KdaMgr. A
 * test may then change the tables or the record, but has to do so before it calls Loaded, which
 * makes the scene and steps it through its queue.
 */
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/view/field/SceneBattle.h"
#include "battle/view/field/ViewHolderFixture.h"
#include "framework/scene/SceneOpenParam.h"
#include "support/Tables.h"

namespace Zorlo {
namespace {

using namespace testing;

constexpr int32_t kHero = 101;
constexpr int32_t kSoldier = 201;
constexpr int32_t kChiefA = 901;
constexpr int32_t kLockedSkill = 1001;
constexpr int32_t kOpenSkill = 1002;

/// Every asset in a bundle of its own, so that the bundles opened tell what the scene loaded.
class SceneBattlePreloadTest : public Testing::ViewHolderTest {
protected:
    explicit SceneBattlePreloadTest(Memory memory = Memory::Plenty) : ViewHolderTest(memory) {
        // The rows below write these names in lower case, such as "hpa" for HpA, and the bundles
        // still open, so the match does not depend on case. Unit models also get a suffix:
        // "knight" becomes knight_H_A.
        for (const char* name : {"Extra", "Chief_H_A", "Knight_H_A", "Soldier_H_A", "Swing", "Open", "Locked",
                                 "Fall", "HpA", "HpB", "Shadow", "Big", "Arrow", "Knight_L_A"})
            Package(std::string(name) + ".asset", {{std::string(name) + ".template", "{}"}});
        Package("atk.asset", {{"sound/atk.wav", Testing::WaveOf(80, 1)}});
        Package("post.asset", {{"MainCameraProfile.asset", R"({"type": "PostProcessProfile"})"},
                               {"PostProcessResources.asset", R"({"type": "PostProcessResources"})"}});
        Start();
        // Parameter 34 leads to effect 14, parameter 42 to the health bar rows 7 and 8, and
        // parameter 75 to row 9. Effect 12 hangs on skill 1001 alone, so Locked.asset opens only
        // if the locked skill is followed.
        Testing::LoadConfig(R"(
            CfgSceneDataList { Id: 3 ClassName: "SceneBattle" LinkSceneRes { ResName: "extra" } }
            CfgBattleSysParamsList { Id: 34 ValueInt: 14 }
            CfgBattleSysParamsList { Id: 35 ValueInt: 0 }
            CfgBattleSysParamsList { Id: 42 ValuesInt: [7, 8] }
            CfgBattleSysParamsList { Id: 75 ValueInt: 9 }
            CfgUnitList { Id: 101 UnitType: UtHero ModelName: "knight" HSkill: [1000, 1001, 1002] DeathEffectId: 13 }
            CfgUnitList { Id: 201 UnitType: UtSpecSoldier ModelName: "soldier" HSkill: [1000] }
            CfgUnitList { Id: 901 UnitType: UtChief ModelName: "units/chief" }
            CfgSkillList { Id: 1000 SkillType: SkillGeneralAtk HitEffect: 10 AtkSound { SoundId: 5 } BulletId: 3 }
            CfgSkillList { Id: 1001 SkillType: SkillHeroSkill HitEffect: 12 }
            CfgSkillList { Id: 1002 SkillType: SkillHeroSkill HitEffect: 11 StartPosEffect: 10 }
            CfgBattleBulletList { BulletId: 3 BulletModelName: "arrow" EndPosEffect: 10 }
            CfgEffectList { EffectId: 10 TemplateName: "swing" }
            CfgEffectList { EffectId: 11 TemplateName: "open" }
            CfgEffectList { EffectId: 12 TemplateName: "locked" }
            CfgEffectList { EffectId: 13 TemplateName: "fall" }
            CfgEffectList { EffectId: 14 TemplateName: "big" }
            CfgSoundList { Id: 5 AudioPath: "sound/atk.wav" }
        )");
        Testing::LoadLanguage(R"(
            CfgResourceList { Id: 7 Name: "hpa" } CfgResourceList { Id: 8 Name: "hpb" }
            CfgResourceList { Id: 9 Name: "shadow" }
        )");

        auto record = std::make_shared<CPushBeginWar>();
        record->ACheifId = kChiefA;
        auto hero = std::make_shared<HeroInfo>();
        hero->Id = kHero;
        hero->Soldier.Id = kSoldier;
        // The last number is the lock, and 0 means locked. Skill 1000 is not listed, yet its
        // assets are expected, because the unit's HSkill names it as the normal attack.
        hero->SkillInfos = {{kLockedSkill, 1, 0}, {kOpenSkill, 1, 1}};
        record->AHeroList = {hero};
        View().Root().Core().KdaMgr().SetCPushBeginWar(record);
    }

    /// The scene, once everything that it queued has loaded.
    static std::shared_ptr<SceneBattle> Loaded() {
        auto scene = std::make_shared<SceneBattle>();
        scene->DoInit(SceneOpenParam(nullptr, SceneType::SCENE_BATTLE));
        StepFrames(10);
        EXPECT_TRUE(scene->isDone() || scene->progress() == 1);
        return scene;
    }
};

TEST_F(SceneBattlePreloadTest, TheSceneQueuesWhatTheBattleWillDrawAndTheLockedSkillsAssetsNot) {
    const auto scene = Loaded();
    // The matcher is exact, so an extra bundle fails the test just as a lost one does. Of the
    // packaged bundles only Locked and Knight_L_A are left out.
    EXPECT_THAT(OpenBundles(), UnorderedElementsAre("Extra.asset", "post.asset", "Chief_H_A.asset",
                                                    "Knight_H_A.asset", "Soldier_H_A.asset", "Swing.asset",
                                                    "Open.asset", "Fall.asset", "Arrow.asset", "atk.asset",
                                                    "HpA.asset", "HpB.asset", "Shadow.asset", "Big.asset"));
    EXPECT_THAT(scene->AllPreLoadObj(), IsEmpty());
    EXPECT_EQ(scene->ASideHpResName(), "hpa");
    EXPECT_EQ(scene->BSideHpResName(), "hpb");
    m_log.TakeErrors();
}

TEST_F(SceneBattlePreloadTest, AHealthBarWithoutARowStopsTheQueueBeforeTheShadow) {
    // Row 8 is gone while parameter 42 still asks for it. Row 9 stays, so the shadow is missing
    // only because the queue never got that far.
    Testing::LoadLanguage(
        R"(CfgResourceList { Id: 7 Name: "hpa" } CfgResourceList { Id: 9 Name: "shadow" })");
    const auto scene = Loaded();
    EXPECT_THAT(OpenBundles(), AllOf(Contains("HpA.asset"), Not(Contains("Shadow.asset"))));
    // Names gathered before the stop stay in the list, which a full run leaves empty.
    EXPECT_THAT(scene->AllPreLoadObj(), Contains("knight_H_A"));
    EXPECT_THAT(m_log.TakeErrors(), Contains(HasSubstr("CreateHpBar Error ! Id is not Exist ! ID:8")));
}

TEST_F(SceneBattlePreloadTest, WithoutAStartRecordOnlyTheScenesOwnAssetsAreQueued) {
    View().Root().Core().KdaMgr().SetCPushBeginWar(nullptr);
    Loaded();
    // The health bars, the shadow and the big effect are named by parameters and not by the
    // record, yet without a record they are not queued either.
    EXPECT_THAT(OpenBundles(), UnorderedElementsAre("Extra.asset", "post.asset"));
    EXPECT_THAT(m_log.TakeErrors(), Contains(HasSubstr("SceneBattle: Error ! CPushBeginWar is Null ! ")));
}

class SmallDevicePreloadTest : public SceneBattlePreloadTest {
protected:
    SmallDevicePreloadTest() : SceneBattlePreloadTest(Memory::Low) {}
};

TEST_F(SmallDevicePreloadTest, ASmallDeviceLeavesThePostProcessingOut) {
    Loaded();
    // The knight is the only unit with an _L_A template packaged, so it alone can show that the
    // low-memory name was asked for.
    EXPECT_THAT(OpenBundles(), AllOf(Not(Contains("post.asset")), Contains("Knight_L_A.asset")));
    m_log.TakeErrors();
}

}  // namespace
}  // namespace Zorlo
