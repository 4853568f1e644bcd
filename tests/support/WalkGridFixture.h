/// A running battle whose walk grid can be replaced by a finer one than any real battle has.
#pragma once

#include "battle/units/objects/LMonsterObject.h"
#include "pathfinding/PathFindMgr.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {

class WalkGridTest : public BattleTest {
protected:
    /// One letter for each cell, and the first row is the one with the highest z:
    /// '.' free, '#' blocked on the ground, 'X' blocked in the air too, 'B' border, '=' bridge.
    using GridPicture = std::vector<std::string>;

    static constexpr int32_t kCellLength = 100;

    WalkGridTest() { StartFight(); }

    PathFindMgr& Grid() const { return m_holder.Core().PathFindMgr(); }
    /// With its corner at the origin, and nobody listed in it.
    void Lay(const GridPicture& picture) const;
    static GridPicture OpenGround(size_t xCount, size_t zCount);
    /// The centre of that cell.
    static XVector3 Cell(int32_t x, int32_t z, int32_t height = 0);

    std::shared_ptr<LMonsterObject> AddMonster(XVector3 position,
                                               LBattleSide side = LBattleSide::ASide) const;
};

}  // namespace Zorlo::Testing
