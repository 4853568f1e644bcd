/// A real battle on the small tables of BattleTables.h, stepped frame by frame:
///
///     ChangeRows("CfgUnitList { Id: 101 MoveSpeed: 500 }");
///     StartFight({kInfantry, kArcher}, {kCavalry});
///     HeroA().TryFlyToPos({0, 0, 0}, 0);
///     RunFrames(3);
///
/// A lone hero of side A stands at (0, 0, -1000), and one of side B at (0, 0, 1000).
#pragma once

#include <functional>
#include <memory>

#include "assets/ABMgr.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/layout/MapLayout.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "support/BattleTables.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {

/// Makes the asset manager that the battle installs, when a test sets it before the battle is made; the
/// battle installs the server build's otherwise.
struct BattleAssets {
    std::function<std::unique_ptr<ABMgr>()> make;
};

/// Comes before the battle among a fixture's bases, so that the displayed root makes its view holder of this
/// kind.
template <class ViewHolder>
struct ViewHolderOf {
    ViewHolderOf() {
        HolderParts::Current().uiHolder = [](RootHolder& root) { return std::make_shared<ViewHolder>(root); };
    }
};

/// A test fails if one of the deployed units or armies outlives it.
class BattleTest : public FrameworkTest, protected ScriptTools {
protected:
    using UnitIds = std::vector<int32_t>;
    enum class View { None, Shown };

    static constexpr int32_t kSoldierCount = 1000;
    static constexpr int32_t kTimeLimitSeconds = 100;

    /// A shown battle raises view events, though no view listens.
    explicit BattleTest(View view = View::None);
    ~BattleTest() override;

    // Before the battle, a test may change m_layout and m_record too, and add scripts. At first there are
    // "sceneprepare_arena" and "scenectrl_arena", which do nothing, and "skill", which lasts half a second.

    void ChangeRows(const std::string& rows) { m_tables.Change(rows); }
    /// At level 1, with every skill unlocked.
    static std::shared_ptr<HeroInfo> NewHero(int32_t unitId, int32_t soldiers = kSoldierCount);
    /// Replaces the heroes of m_record, which begins with kInfantry on each side.
    void LineUp(const UnitIds& sideA, const UnitIds& sideB);
    /// Saves m_layout where the battle will look for it.
    void WriteLayout() const;

    /// Ends the last battle, if any, and takes m_record as far as both sides standing, before frame 1. False
    /// if the deployment is refused.
    bool Deploy();
    /// Deploys, and runs the ten frames with which the fight starts. The units first run in the next.
    void StartFight();
    void StartFight(const UnitIds& sideA, const UnitIds& sideB);
    /// Logic frames, but none once the battle is decided. Answers what `trace` has noted since last asked.
    Trace RunFrames(int count);

    LBattleServerMgr& Field() const { return m_holder.BattleServerMgr(); }
    /// By the place in m_record's lists. Both stay readable after their death.
    LArmyObject& ArmyA(size_t place = 0) const { return *m_armiesA.at(place); }
    LArmyObject& ArmyB(size_t place = 0) const { return *m_armiesB.at(place); }
    LHeroObject& HeroA(size_t place = 0) const { return HeroOf(ArmyA(place)); }
    LHeroObject& HeroB(size_t place = 0) const { return HeroOf(ArmyB(place)); }
    /// Starts a script of these tags on the strict axis, and answers its key.
    int32_t Play(LScriptObject& owner, const std::vector<TagSource>& tags, LRVSpan args = {});
    /// Has a script of `trigger` hand the one value of each such event, say "EVENT_UNIT_DODGE", to `handler`.
    void Listen(LScriptObject& trigger, std::string_view event, Delegate<void(const LRV&)> handler);

    /// One walkable cell, the time limit, the rule that a side without units has lost, and for each side a
    /// birth scope, 2000 wide and 600 deep around (0, 0, -1500) or (0, 0, 1500).
    MapLayout m_layout;
    /// Users 1 and 2, and seed 1.
    std::shared_ptr<CPushBeginWar> m_record;
    RootHolder& m_root;
    LHolder& m_holder;

private:
    static LHeroObject& HeroOf(const LArmyObject& army);
    void BeginStage();

    BattleTables m_tables;
    LBattleDeployment::ArmyList m_armiesA;
    LBattleDeployment::ArmyList m_armiesB;
    int32_t m_scriptsPlayed = 0;
};

class ShownBattleTest : public BattleTest {
protected:
    ShownBattleTest() : BattleTest(View::Shown) {}
};

}  // namespace Zorlo::Testing
