/*
 * Runs solos, during which one performer's clock goes on while the battle's stands still, and
 * checks whose turn it is, which timers fire and what is paused. Tests queue solos through Start,
 * move the battle by logic frames, and then read the solo manager, the clocks or the trace of
 * calls to the view. Solos are numbered from 2 in the order in which they start, which is why
 * tests stop them by plain numbers.
 */
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "config/proto/BattleEnums.pb.h"
#include "support/TracedScripts.h"

namespace Zorlo {
namespace {

using enum TimeAxis;
using testing::Contains;
using testing::ElementsAre;
using Testing::IdleScript;
using testing::Optional;

// The axis that TryStartSolo hands back in place of a plain StrictAxis.
constexpr TimeAxis kSoloAxis = StrictAxis | SoloStrict;

class SoloMgrTest : public Testing::TracedBattleTest {
protected:
    std::shared_ptr<LScriptObject> Object(int32_t key) {
        return std::make_shared<Testing::TestOwner>(m_logic, key);
    }

    // TryStartSolo writes the solo's axis through its last argument, for a solo that has to wait
    // as well as for one that begins at once.
    int32_t Start(std::shared_ptr<LScriptObject> performer, int32_t timeoutMS) {
        TimeAxis axis = StrictAxis;
        const int32_t version = m_solos.TryStartSolo(std::move(performer), timeoutMS, axis);
        EXPECT_EQ(axis, kSoloAxis);
        return version;
    }

    // Must stay the first of the three: the other two are initialised from it.
    RootHolder& m_root = BeginDisplayed();
    LHolder& m_logic = m_root.LogicHolder();
    SoloMgr& m_solos = m_root.SoloMgr();
};

TEST_F(SoloMgrTest, SolosTakeTurnsWhileTheBattlesClockStandsStill) {
    const std::vector heroes{Object(11), Object(12), Object(13)};
    EXPECT_THAT((std::vector{Start(heroes[0], 250), Start(heroes[1], 900), Start(heroes[2], 100)}),
                ElementsAre(2, 3, 4));
    EXPECT_EQ(heroes[2]->SoloVersion(), 4);
    // A performer that is gone before its turn is passed over, so 13 follows 11 directly.
    heroes[1]->Destroy();
    // Solo 4 is still waiting, and stopping it now has no effect: 13 gets its turn below.
    m_solos.TryStopSolo(4);

    // The performer, the solo's clock and the battle's, after each frame.
    const std::vector<std::vector<int32_t>> frames = {{11, 100, 0}, {11, 200, 0},  {13, 200, 0},
                                                      {13, 300, 0}, {0, 300, 100}, {0, 300, 200}};
    // The 250 ms solo runs for two frames of 100 ms. The third frame hands over and moves neither
    // clock, the fourth belongs to 13, and from the fifth the battle's clock runs.
    for (const std::vector<int32_t>& expected : frames) {
        m_root.RunLogicFrame();
        EXPECT_EQ(
            (std::vector{m_solos.GetCurSoloFightObjKey(), m_logic.NowTimeMS(kSoloAxis), m_logic.NowTimeMS()}),
            expected);
    }
    // Big frames count through the solos too: six, of which the battle's own clock saw two.
    EXPECT_EQ(m_root.NowBigFrame(), 6);
}

TEST_F(SoloMgrTest, ThePerformersDeathEndsItsSoloAndTheBattlesEndAllOfThem) {
    const auto hero = Object(11);
    Start(hero, 5000);
    Start(Object(12), 450);
    Start(Object(13), 5000);
    hero->Destroy();
    // While the view hears of the end, the list still names the performer that is leaving, not the
    // next one.
    During("view.OnSoloEnd", [&] { EXPECT_THAT(m_solos.GetUnitObjKeyList(), Optional(ElementsAre(11))); });
    m_root.RunLogicFrame();
    // A single frame both ends the dead performer's solo and begins that of 12.
    EXPECT_EQ(m_solos.Current()->endFrame(), 5);

    // Takes the waiting solo of 13 along with the running one, so the next frame is already the
    // battle's first.
    m_solos.StopAllSolo();
    m_root.RunLogicFrame();
    EXPECT_EQ(m_solos.GetUnitObjKeyList(), std::nullopt);
    EXPECT_EQ(m_logic.GetBattleFrame(), 1);
}

TEST_F(SoloMgrTest, ItsTimersGoOnAfterwardsWithTheTimeThatTheyHadGathered) {
    Start(Object(11), 300);
    ITimerMgr& timers = *m_solos.GetTimerMgr(kSoloAxis);
    std::vector<int32_t> firedIn;
    const auto note = [&] { firedIn.push_back(m_root.NowBigFrame()); };
    timers.RegisterTimer(400, note, 1);
    // The battle's own unregister call reaches timers of the solo's manager too, so this one is
    // missing from firedIn.
    m_logic.UnregisterTimer(timers.RegisterTimer(100, note, 1), true);
    m_solos.GetTimerMgr(LazyAxis | SoloLazy)
        ->RegisterTimer(
            1, [] { Note("view timer"); }, 1);

    RunLogicFrames(m_root, 9);
    EXPECT_THAT(firedIn, ElementsAre(5));  // Frames 2 and 3 of the solo, and 4 and 5 of the battle.
    // The solo is over by now, but its view timer must still have fired after these two runs.
    m_root.OnRun(16);
    m_root.OnRun(16);
    EXPECT_THAT(TakeTrace(), Contains("view timer"));
}

TEST_F(SoloMgrTest, OnlyWhatItsScriptsCreateTakesPart) {
    const auto hero = Object(11), summoned = Object(21), bystander = Object(22), bullet = Object(81);
    // The version counts only together with the solo's axis: plain carries 2 like the running
    // solo, and is paused all the same.
    const IdleScript own(m_logic, kSoloAxis, 2), queued(m_logic, kSoloAxis, 3), plain(m_logic, StrictAxis, 2);
    EXPECT_FALSE(m_solos.IsPauseUnit(*bystander) || m_solos.IsPauseScript(plain) || m_solos.IsPauseTask(1));

    Start(hero, 1000);
    Start(Object(12), 1000);
    m_solos.TryAddObject(&own, summoned, Config::UtMonster);
    // The unit type picks the list: a bullet goes to the particles, so asking for 81 as a unit
    // answers paused.
    m_solos.TryAddObject(&own, bullet, Config::UtBullet);
    // Created for the waiting solo 3, so it is paused during solo 2 and resumed at the handover.
    m_solos.TryAddObject(&queued, Object(91), Config::UtEffect);
    m_solos.TryAddObject(&plain, bystander, Config::UtMonster);

    EXPECT_FALSE(m_solos.IsPauseUnit(*hero) || m_solos.IsPauseUnit(21) || m_solos.IsPauseParticle(*bullet));
    EXPECT_TRUE(m_solos.IsPauseUnit(*bystander) && m_solos.IsPauseUnit(81) && m_solos.IsPauseParticle(91));
    EXPECT_FALSE(m_solos.IsPauseScript(own));
    EXPECT_TRUE(m_solos.IsPauseScript(queued) && m_solos.IsPauseScript(plain) && m_solos.IsPauseTask(1));
    EXPECT_EQ(m_solos.GetTimerMgr(&own), &m_solos.SoloLogicTimerMgr());
    // A script of a waiting solo gets the battle's timers, which stand still until its turn.
    EXPECT_EQ(m_solos.GetTimerMgr(&queued), &m_logic.timerMgr());

    EXPECT_EQ(m_logic.GetTimeAxis(summoned.get()), kSoloAxis);
    EXPECT_EQ(m_logic.GetTimeAxis(bystander.get()), LazyAxis);
    // For an object outside the solo the axis depends on the player's state: lazy before this,
    // strict after it.
    m_root.SetLocation(PlayerState::InBattle);
    EXPECT_EQ(m_logic.GetTimeAxis(bystander.get()), StrictAxis);

    m_solos.TryStopSolo(2);
    EXPECT_THAT(m_solos.GetParticleObjsKeyList(), Optional(ElementsAre(91)));
    EXPECT_THAT(TakeTrace(), ElementsAre("view.OnSoloBegin", "views.AddSolo 21 true true",
                                         "views.AddSolo 81 true true", "views.AddSolo 91 false false",
                                         "view.OnSoloEnd", "views.Resume 91 false", "view.OnSoloBegin"));
}

TEST_F(SoloMgrTest, NoViewIsEverGivenALogicClock) {
    // Has the key of the second performer, so the same view is first a bystander's and then the
    // performer's.
    struct HeroView final : IUIBaseObject {
        bool IsDestroyed() const override { return false; }
        Config::ECUnitType GetUnitType() const override { return Config::UtHero; }
        int32_t GetObjectKey() const override { return 11; }
        void PlayAnimation(float, int32_t, float) override {}
        void SetTowerAtkLine(IUIBaseObject&, IUIBaseObject&) override {}
        void CloseTowerAtkLine() override {}
        void SetModelPart(bool, IUIBaseObject&, std::string_view) override {}
    };
    const HeroView view;
    const auto clockOfView = [&] { return m_solos.GetTimerMgr(m_solos.GetTimeAxis(&view)); };

    Start(Object(12), 1000);
    Start(Object(11), 1000);
    // While 12 performs, the view of 11 runs by the client's clock. It changes to the solo's view
    // clock, not its logic clock, when 11 has its turn.
    EXPECT_EQ(clockOfView(), &m_root.ClientHolder()->timerMgr());
    m_solos.TryStopSolo(2);
    EXPECT_EQ(clockOfView(), m_solos.SoloUITimerMgr());
}

}  // namespace
}  // namespace Zorlo
