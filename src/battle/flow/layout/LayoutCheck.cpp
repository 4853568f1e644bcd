/*
 * Decides whether a layout just read from a file can be used by a battle. ForBattle runs over the
 * grid, the units, the scopes and then the sides of conditions and triggers, and the first fault
 * found ends the run by an exception out of Refuse. Nothing is changed or repaired, so a layout
 * that passes is the very one that was read. Sums and products are made in 64 bits, because the
 * 32-bit fields may hold extreme values before they have passed.
 */
#include "battle/flow/layout/LayoutCheck.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "battle/flow/layout/MapLayout.h"
#include "config/PBData.h"

namespace Zorlo::LayoutCheck {

namespace {

/// Both ends included.
struct Span {
    int64_t low;
    int64_t high;

    // Takes 64 bits so that a sum such as a position plus a scatter arrives here unwrapped and can
    // be seen to lie outside.
    bool Holds(int64_t value) const { return value >= low && value <= high; }
};

constexpr Span kField{-kFieldLimit, kFieldLimit};

[[noreturn]] void Refuse(const std::string& fault) { throw std::runtime_error(fault); }

bool IsSide(LBattleSide side) {
    return side == LBattleSide::None || side == LBattleSide::ASide || side == LBattleSide::BSide ||
           side == LBattleSide::FullSide;
}

// The side comes as a plain number from the file, so the enum can hold a value that none of its
// names has. Records are counted from 1 in the message, so index 0 is reported as record 1.
void CheckSide(std::string_view record, size_t index, LBattleSide side) {
    if (!IsSide(side))
        Refuse(fmt::format("{} {} has side {}, which names no side", record, index + 1,
                           static_cast<int32_t>(side)));
}

void CheckGrid(const MapLayout& layout) {
    // A layout without a grid counts as 0 by 0 cells, which leaves just its origin to be tested.
    const int64_t xCount = layout.m_gridData ? layout.m_gridData->xCount() : 0;
    const int64_t zCount = layout.m_gridData ? layout.m_gridData->zCount() : 0;
    const XVector3& origin = layout.m_gridOrigin;
    const int64_t length = layout.m_gridLength;
    // The far edge is the origin plus the cells times their length: from x = 500, 200 cells of 100
    // cm end at 20,500. Height has no extent, so y is tested alone. A negative length is refused
    // first, as it would put the far edge before the origin.
    if (length < 0 || !kField.Holds(origin.x) || !kField.Holds(origin.x + xCount * length) ||
        !kField.Holds(origin.y) || !kField.Holds(origin.z) || !kField.Holds(origin.z + zCount * length))
        Refuse(fmt::format("the grid, from ({}, {}, {}) over {} by {} cells of {} cm, is not within {} cm",
                           origin.x, origin.y, origin.z, xCount, zCount, length, kFieldLimit));
}

void CheckUnits(const MapLayout& layout) {
    int64_t copies = 0;
    for (size_t index = 0; index < layout.m_lisUnit.size(); ++index) {
        const MapUnitData& unit = layout.m_lisUnit[index];
        const auto refuse = [&](std::string_view fault) {
            Refuse(fmt::format("unit {} (\"{}\", id {}) {}", index + 1, unit.m_name, unit.m_unitId, fault));
        };
        if (unit.m_battleSide != LBattleSide::ASide && unit.m_battleSide != LBattleSide::BSide)
            refuse(fmt::format("has side {}, and only ASide and BSide have units",
                               static_cast<int32_t>(unit.m_battleSide)));
        // A count below 1 creates nothing, and a negative scatter draws between the same ends turned round.
        copies += std::max(unit.m_cnt, 0);
        // Tested after each unit, so the message names the unit that crosses the limit. Counts of
        // 600 and 400 pass, and one more copy after them is refused.
        if (copies > kMaxUnitCopies)
            refuse(fmt::format("brings the layout's copies to {}, past {}", copies, kMaxUnitCopies));
        const XVector3& at = unit.m_initPos;
        // Widened before std::abs, because the lowest 32-bit number has no positive counterpart in
        // 32 bits.
        const int64_t range = std::abs(int64_t{unit.m_range});
        if (!kField.Holds(at.x - range) || !kField.Holds(at.x + range) || !kField.Holds(at.y) ||
            !kField.Holds(at.z - range) || !kField.Holds(at.z + range))
            refuse(fmt::format("at ({}, {}, {}) within {} cm reaches past {} cm", at.x, at.y, at.z,
                               unit.m_range, kFieldLimit));
        using Config::PBData::GenKey;
        // The old-unit row is looked up by id and level together, so the levels must already be
        // fitted to the player when this runs.
        if (Config::PBData::BattleOldUnitDic().TryGetValue(GenKey(unit.m_unitId, unit.m_level)) &&
            !Config::PBData::UnitDic().TryGetValue(unit.m_unitId))
            refuse(fmt::format("of level {} has an old-unit row and no unit row", unit.m_level));
    }
}

void CheckScopes(const MapLayout& layout) {
    for (size_t index = 0; index < layout.m_lisScope.size(); ++index) {
        const MapScopeData& scope = layout.m_lisScope[index];
        CheckSide("scope", index, scope.m_battleSide);
        const int64_t centerX = scope.m_rect.at(0);
        const int64_t centerZ = scope.m_rect.at(1);
        const int64_t width = scope.m_rect.at(2);
        const int64_t depth = scope.m_rect.at(3);
        // Halves are rounded toward zero, so a width of 5 around 0 is tested from -2 to 2.
        if (width < 0 || depth < 0 || !kField.Holds(centerX - width / 2) ||
            !kField.Holds(centerX + width / 2) || !kField.Holds(centerZ - depth / 2) ||
            !kField.Holds(centerZ + depth / 2))
            Refuse(
                fmt::format("scope {} (\"{}\") of centre ({}, {}), {} by {} cm, is no rectangle within {} cm",
                            index + 1, scope.m_name, centerX, centerZ, width, depth, kFieldLimit));
    }
}

}  // namespace

void ForBattle(const MapLayout& layout) {
    CheckGrid(layout);
    CheckUnits(layout);
    CheckScopes(layout);
    for (size_t index = 0; index < layout.m_lisCondition.size(); ++index)
        CheckSide("condition", index, layout.m_lisCondition[index].m_battleSide);
    for (size_t index = 0; index < layout.m_lisTrigger.size(); ++index)
        CheckSide("trigger", index, layout.m_lisTrigger[index]->m_battleSide);
}

}  // namespace Zorlo::LayoutCheck
