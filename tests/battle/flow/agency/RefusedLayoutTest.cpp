/*
 * Starts battles on layouts with one fault each and checks that the start is refused before any
 * logic frame. The table pairs a change to a valid layout with a piece of the error text it must
 * cause, and one helper applies the entries in turn, restoring the layout between them. The helper
 * runs once for a battle without a view and once for a shown one, which needs the view's parts in
 * place before it is deployed.
 */
#include "FlowTest.h"
#include "assets/ABPath.h"
#include "battle/flow/layout/LayoutCheck.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "support/Battles.h"

namespace Zorlo::Testing {
namespace {

using enum BattleMode;
using enum LBattleSide;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int32_t kLimit = LayoutCheck::kFieldLimit;
constexpr int32_t kMonsterWithoutUnitRow = 399;

/// Ten wolves at the edge of what a layout may reach.
MapUnitData Wolves() {
    // Exactly at the limit of 100000000: x is 99999900 and the range of 100 takes it to the edge,
    // while y is the lower edge itself. A range of 101 or a y one lower is therefore refused.
    return {.m_unitId = kMonster,
            .m_name = "wolves",
            .m_initPos = {kLimit - 100, -kLimit, 0},
            .m_cnt = 10,
            .m_range = 100};
}

struct Fault {
    std::string_view told;
    void (*change)(MapLayout&);
};

// Each would have broken the battle after its start, when nothing can refuse it any more.
const Fault kFaults[] = {
    {"copies to 2000000000, past 1000", [](MapLayout& layout) { layout.m_lisUnit[0].m_cnt = 2'000'000'000; }},
    {"copies to 1001, past 1000",
     [](MapLayout& layout) {
         layout.m_lisUnit.push_back(Wolves());
         // 10 wolves and 1000 - 9 = 991 make 1001.
         layout.m_lisUnit[1].m_cnt = LayoutCheck::kMaxUnitCopies - 9;
     }},
    {"copies to 1001, past 1000",  // A count below 1 takes none away.
     [](MapLayout& layout) {
         layout.m_lisUnit.push_back(Wolves());
         // Counted as 0, this gives 10 + 0 + 991 = 1001. Subtracted, it would give 996 and let the
         // layout pass.
         layout.m_lisUnit[1].m_cnt = -5;
         layout.m_lisUnit.push_back(Wolves());
         layout.m_lisUnit[2].m_cnt = LayoutCheck::kMaxUnitCopies - 9;
     }},
    {"within -101 cm", [](MapLayout& layout) { layout.m_lisUnit[0].m_range = -101; }},
    {"has side 7", [](MapLayout& layout) { layout.m_lisUnit[0].m_battleSide = LBattleSide{7}; }},
    {"has side 3", [](MapLayout& layout) { layout.m_lisUnit[0].m_battleSide = FullSide; }},
    {"has side 0", [](MapLayout& layout) { layout.m_lisUnit[0].m_battleSide = None; }},
    {"within 2000000000 cm", [](MapLayout& layout) { layout.m_lisUnit[0].m_range = 2'000'000'000; }},
    {"within 101 cm", [](MapLayout& layout) { layout.m_lisUnit[0].m_range = 101; }},
    {"at (-2147483648,", [](MapLayout& layout) { layout.m_lisUnit[0].m_initPos.x = INT32_MIN; }},
    {"at (99999900, -100000001,", [](MapLayout& layout) { layout.m_lisUnit[0].m_initPos.y = -kLimit - 1; }},
    {"has an old-unit row and no unit row",
     [](MapLayout& layout) { layout.m_lisUnit[0].m_unitId = kMonsterWithoutUnitRow; }},
    {"condition 1 has side 7",
     [](MapLayout& layout) { layout.m_lisCondition[0].m_battleSide = LBattleSide{7}; }},
    {"scope 2 has side -1", [](MapLayout& layout) { layout.m_lisScope[1].m_battleSide = LBattleSide{-1}; }},
    {"trigger 1 has side 7",
     [](MapLayout& layout) {
         // Copied layouts share their triggers by pointer, so changing an existing one would also
         // change the valid layout. A new one avoids this; it is at index 0 as long as the layout
         // has no trigger of its own.
         layout.m_lisTrigger.push_back(std::make_shared<MapTriggerData>());
         layout.m_lisTrigger[0]->m_battleSide = LBattleSide{7};
     }},
    {"scope 1 (\"\") of centre (0, -1500), -2 by 600 cm",
     [](MapLayout& layout) { layout.m_lisScope[0].m_rect[2] = -2; }},
    {"scope 1 (\"\") of centre (-2147483648, -1500)",
     [](MapLayout& layout) { layout.m_lisScope[0].m_rect[0] = INT32_MIN; }},
    {"the grid, from (-800000, 0, -800000) over 1 by 1 cells of 2000000000 cm",
     [](MapLayout& layout) { layout.m_gridLength = 2'000'000'000; }},
    {"cells of -100 cm", [](MapLayout& layout) { layout.m_gridLength = -100; }},
};

/// A shown battle needs the view's parts before its first deployment.
struct PartsForView {
    explicit PartsForView(bool isShown) {
        if (isShown)
            TracedBattleTest::PlugInParts();
    }
};

/// A shown battle and one without a view refuse the same layouts, before their first logic frame, with one
/// line that says why.
class RefusedLayoutTest : PartsForView, public FlowTest {
protected:
    // Bases are built in the order of the class's base list, whatever the order here, so
    // PartsForView must stay before FlowTest there for the parts to be plugged in first.
    explicit RefusedLayoutTest(View view = View::None) : PartsForView(view == View::Shown), FlowTest(view) {
        SetTimeLimit(3);
        ChangeRows(fmt::format(R"(CfgBattleOldUnitList {{ Id: {} Level: 1 UnitType: UtMonster }}
                                  CfgBattleOldUnitList {{ Id: {} Level: 1 UnitType: UtMonster }})",
                               kMonster, kMonsterWithoutUnitRow));
        m_layout.m_lisUnit = {Wolves()};
    }

    void ExpectEachRefused(BattleMode mode) {
        // The unchanged layout has to start, or the refusals below would prove nothing about the
        // faults.
        ASSERT_TRUE(Start(mode)) << "the layout that the faults change";
        m_root.DoEnd();
        const MapLayout valid = m_layout;
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(fault.told);
            // Without this the faults would add up and more than one could be the cause of a
            // refusal.
            m_layout = valid;
            fault.change(m_layout);
            m_log.TakeErrors();
            EXPECT_FALSE(Start(mode));
            EXPECT_EQ(m_root.NowBigFrame(), 0);
            EXPECT_THAT(m_log.TakeErrors(),
                        ElementsAre(AllOf(HasSubstr("场景配置出错: arena.bytes ("), HasSubstr(fault.told))));
            // The refused layout must not remain in the holder as the current map.
            EXPECT_TRUE(m_holder.MapDataMgr().GetCurMapData().m_lisUnit.empty());
            m_root.DoEnd();
        }
    }
};

TEST_F(RefusedLayoutTest, ABattleWithoutAViewRefusesWhatItCouldNotFightOn) {
    ExpectEachRefused(AttackLand);
    EXPECT_EQ(m_root.Core().BattleResult().ErrorInfo, "LoadMap Error");
}

class ShownRefusedLayoutTest : public RefusedLayoutTest {
protected:
    ShownRefusedLayoutTest() : RefusedLayoutTest(View::Shown) { ABPath::instance().SetInServer(false); }
};

TEST_F(ShownRefusedLayoutTest, AShownBattleRefusesTheSame) { ExpectEachRefused(ClientReplay); }

}  // namespace
}  // namespace Zorlo::Testing
