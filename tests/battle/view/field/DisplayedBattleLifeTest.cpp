#include <fmt/format.h>

#include <chrono>
#include <map>

#include "assets/ABPath.h"
#include "assets/pools/SceneObjectPool.h"
#include "assets/pools/SceneObjectPoolTag.h"
#include "battle/flow/BattleExitReason.h"
#include "battle/flow/EAiSkillType.h"
#include "battle/flow/SceneType.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/units/objects/LObjectType.h"
#include "battle/view/army/UIArmyObject.h"
#include "battle/view/field/UIGameObjSpeedCtrl.h"
#include "battle/view/objects/UISpecBulletObject.h"
#include "battle/view/objects/ViewObjectFixture.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo::Testing {
namespace {

using namespace std::chrono_literals;

/// A displayed battle with its real views, counted for what it leaves behind once it is over.
class DisplayedBattleLifeTest : public ViewObjectTest {
protected:
    using Count = std::map<std::string, size_t>;

    DisplayedBattleLifeTest() {
        // The second hero of side A lies a second before it sinks, and sinks for two: its body goes back
        // to its pool three seconds after its death.
        ChangeRows("CfgUnitList { Id: 102 DeathAnimTime: 1 BodyFlowTime: 2 }");
    }

    /// Remembers every view that the field now holds, to see later that none of them lives on.
    void NoteViews() {
        const BattleClientField& field = ClientField();
        for (const auto& view : field.FightObjects().Values())
            m_views.emplace_back(view);
        for (const auto& view : field.ParticleObjects().Values())
            m_views.emplace_back(view);
        for (const auto* armies : {&field.ArmyASideObjs(), &field.ArmyBSideObjs()}) {
            for (const auto& army : *armies)
                m_views.emplace_back(army);
        }
        for (const auto& bullet : field.SpecBulletObjs())
            m_views.emplace_back(bullet);
    }

    /// What is still registered, still alive, or still out of its pool.
    Count Leftovers() const {
        const BattleClientField& field = ClientField();
        size_t alive = 0;
        for (const auto& view : m_views)
            alive += view.expired() ? 0 : 1;
        return {{"registered views",
                 static_cast<size_t>(field.FightObjects().Count() + field.ParticleObjects().Count())},
                {"armies", field.ArmyASideObjs().size() + field.ArmyBSideObjs().size()},
                {"special bullets", field.SpecBulletObjs().size()},
                {"speed controllers", static_cast<size_t>(field.SpeedCtrlObjs().Count())},
                {"views alive", alive},
                {"pooled copies out", PooledCopies(true)}};
    }

    static Count Nothing() {
        return {{"registered views", 0},  {"armies", 0},      {"special bullets", 0},
                {"speed controllers", 0}, {"views alive", 0}, {"pooled copies out", 0}};
    }

    /// The copies of a pool that are in the scene: only those outside their pool when `outOnly`.
    static size_t PooledCopies(bool outOnly) {
        size_t count = 0;
        for (Engine::Object* object : Engine::Object::All()) {
            const auto* tag = dynamic_cast<SceneObjectPoolTag*>(object);
            if (tag && tag->Pool && !(outOnly && tag->Pool->Contain(tag->Owner())))
                ++count;
        }
        return count;
    }

    /// Rendered frames of 100 ms, which run the framework's timers and the view timers alike.
    void Settle(std::chrono::milliseconds time) {
        Clock().SetStep(100ms);
        for (auto done = 0ms; done < time; done += 100ms) {
            StepFrames();
            ViewHolder().OnRun(100);
        }
    }

    /// A fight of two heroes against one, with a body still sinking and a view timer of a minute, each
    /// running past the end.
    void FightAndLeaveWork() {
        StartFight({kInfantry, kInfantry2}, {kInfantry});
        RunFrames(20);
        NoteViews();
        HeroA(1).DoDeath(true);
        ViewOf<UIHeroObject>(HeroB()).BeginSkillAnimCD();
        RunFrames(5);
        NoteViews();
        m_log.TakeErrors();
        // Views, armies and models out of their pools, for the end to clear.
        Count during = Leftovers();
        EXPECT_GT(during["views alive"], 0u);
        EXPECT_GT(during["armies"], 0u);
        EXPECT_GT(during["pooled copies out"], 0u);
    }

    std::vector<std::weak_ptr<const void>> m_views;
};

TEST_F(DisplayedBattleLifeTest, TwoBattlesInARowLeaveNothingBehind) {
    // The first battle's view timers run out; the second's are dropped by the next begin.
    FightAndLeaveWork();
    m_root.ExitBattleScene(BattleExitReason::ExitFromUI, SceneType::SCENE_NONE);
    Settle(61s);
    EXPECT_EQ(Leftovers(), Nothing());

    FightAndLeaveWork();
    m_root.ExitBattleScene(BattleExitReason::ExitFromUI, SceneType::SCENE_NONE);
    Settle(5s);
    m_root.DoBegin();
    m_root.DoEnd();
    Settle(1s);
    EXPECT_EQ(Leftovers(), Nothing());

    // Then the scene goes, and its pools with every copy they made.
    BattleObjectExt::ExitBattleScene();
    Settle(1s);
    EXPECT_EQ(PooledCopies(false), 0u);
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

TEST_F(DisplayedBattleLifeTest, ALogoutInMidBattleLeavesNothingBehind) {
    FightAndLeaveWork();
    // What a logout does to the battle: the holders go, and the battle scene with its pools.
    LInterface::Destroy();
    BattleObjectExt::ExitBattleScene();
    // The body comes back to a pool that is gone, and goes with it.
    Settle(61s);
    EXPECT_EQ(Leftovers(), Nothing());
    EXPECT_EQ(PooledCopies(false), 0u);
    EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
}

/// A campaign shown with its real views, whose player taps the heroes' skill buttons.
class TappedCampaignTest : public ViewObjectTest {
protected:
    TappedCampaignTest() {
        ABPath::instance().SetInServer(false);
        Clock().SetStep(25ms);
        m_layout.m_lisCondition[0].m_value = 4;
        BattleHooks& hooks = BattleHooks::Current();
        hooks.AfterLogicFrame = [this](RootHolder& root) {
            m_states.push_back(
                fmt::format("{} {}", root.NowBigFrame(), root.LogicHolder().BattleServerMgr().Digest()));
        };
        hooks.ResultBuilt = [this](RootHolder&, const std::shared_ptr<CBattleResultProto>& result) {
            m_inputs = result->MsgList;
        };
    }
    ~TappedCampaignTest() override { BattleHooks::Current() = {}; }

    static void Render(int count) {
        for (int frame = 0; frame < count; ++frame) {
            StepFrames();
            LInterface::OnRun(25);
        }
    }

    /// Loads the battle, and reports ready as the view does after its opening sweep.
    void Show(BattleMode mode) {
        WriteLayout();
        m_record->SyncMode = BattleMode::ClientReplay | mode;
        m_root.DoBegin();
        ASSERT_TRUE(m_root.StartBattle(m_record));
        Render(10);
        m_root.ServerAgency().NotifyPlayerReady(nullptr);
    }

    void RenderUntilFrame(int32_t frame) {
        for (int guard = 0; guard < 10'000 && m_root.NowBigFrame() < frame; ++guard)
            Render(1);
        ASSERT_EQ(m_root.NowBigFrame(), frame);
    }

    /// The key of the side's hero; every battle of the test hands out the same.
    int32_t HeroKey(LBattleSide side) {
        for (const auto& unit : Field().GetAllSceneUnits(true)) {
            if (unit->GetObjectType() == LObjectType::TYPE_HERO && unit->GetBattleSide() == side)
                return unit->GetObjectKey();
        }
        throw std::logic_error("The side has no hero.");
    }

    /// What the button of a hero's skill sends.
    void Tap(int32_t casterKey, int32_t skillId, int32_t targetKey) {
        const auto input = std::make_shared<ZProto::PvpSendSkillBoth>();
        input->set_actorid(m_record->AUserId);
        input->set_unitkey(casterKey);
        input->set_skillid(skillId);
        input->set_targetunitkey(targetKey);
        m_root.ServerAgency().NotifyServerMsg(input, false);
    }

    /// What the switch to the automatic mode sends.
    void SwitchToAuto() {
        const auto input = std::make_shared<ZProto::PvpClientChangeAiSkill>();
        input->set_actorid(m_record->AUserId);
        input->set_aiskilltype(static_cast<int32_t>(EAiSkillType::SectionAuto));
        input->set_battleside(static_cast<int32_t>(LBattleSide::ASide));
        m_root.ServerAgency().NotifyServerMsg(input, false);
    }

    Trace m_states;
    std::vector<std::shared_ptr<const ZProto::PvpMsgWrapper>> m_inputs;
};

TEST_F(TappedCampaignTest, ItsRecordedInputsReplayItToTheSameStatesShownOrNot) {
    Show(BattleMode::ClientBattle);
    RenderUntilFrame(12);
    const int32_t heroA = HeroKey(LBattleSide::ASide);
    const int32_t heroB = HeroKey(LBattleSide::BSide);
    Tap(heroA, kSkill1, heroB);
    RenderUntilFrame(19);
    Tap(heroA, kBigSkill, heroB);
    RenderUntilFrame(26);
    SwitchToAuto();
    Render(400);
    // The test's interface has no windows to open at the end.
    m_log.TakeErrors();
    const Trace played = std::exchange(m_states, {});
    EXPECT_EQ(played.size(), 40u);
    std::vector<int32_t> inputIds;
    for (const auto& input : m_inputs)
        inputIds.push_back(input->battlemsgid());
    EXPECT_THAT(inputIds, testing::IsSupersetOf({ZProto::CmdPvpSendSkill, ZProto::CmdPvpSendSkill,
                                                 ZProto::CmdPvpClientChangeAiSkill}));

    m_record->BattleMsg = m_inputs;
    Show(BattleMode::BattleReplay);
    Render(400);
    m_log.TakeErrors();
    EXPECT_EQ(std::exchange(m_states, {}), played);

    m_record->SyncMode = BattleMode::AttackLand | BattleMode::ServerBattle;
    EXPECT_TRUE(LInterface::CreateHolder(m_record)->StartBattle(m_record));
    EXPECT_EQ(std::exchange(m_states, {}), played);

    // Without the taps the same start goes otherwise.
    m_record->BattleMsg.clear();
    EXPECT_TRUE(LInterface::CreateHolder(m_record)->StartBattle(m_record));
    EXPECT_NE(m_states, played);
}

}  // namespace
}  // namespace Zorlo::Testing
