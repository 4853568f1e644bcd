/*
 * Turns a picture of letters into a baked grid and puts it in place of the running battle's walk
 * grid. Lay translates each letter with StateOf, then rebuilds the path finder's grid from the
 * result; Cell gives positions that match that layout, for placing units after it.
 */
#include "support/WalkGridFixture.h"

#include "battle/flow/layout/SceneGridData.h"

namespace Zorlo::Testing {

namespace {

PathNodeState StateOf(char letter) {
    switch (letter) {
        case '#': return PathNodeState::GROUND_STATIC_BAR;
        case 'X': return PathNodeState::GROUND_STATIC_BAR | PathNodeState::AIR_STATIC_BAR;
        case 'B': return PathNodeState::BORDER;
        case '=': return PathNodeState::BRIDGE;
        // Letters without a meaning of their own count as free, not as errors.
        default: return PathNodeState::INIT_FREE;
    }
}

}  // namespace

void WalkGridTest::Lay(const GridPicture& picture) const {
    // The first row sets the width, so the picture needs at least one row, and no row may be
    // longer than the first.
    const auto baked = std::make_shared<SceneGrid>(std::ssize(picture.front()), std::ssize(picture));
    int32_t z = baked->zCount();
    for (const std::string& row : picture) {
        // Rows run from the highest z down: with three rows, the first is written at z 2 and the
        // last at z 0.
        --z;
        for (int32_t x = 0; const char letter : row)
            baked->At(x++, z).state = static_cast<int32_t>(StateOf(letter));
    }

    PathFindMgr& grid = Grid();
    grid.DoBegin();
    grid.AddGridData(baked, kCellLength);
    grid.SetGridLength(kCellLength);
    grid.SetExtents(baked->xCount() * kCellLength, baked->zCount() * kCellLength);
    grid.SetOrigin(XVector3::zero);
    grid.Reset();
}

WalkGridTest::GridPicture WalkGridTest::OpenGround(size_t xCount, size_t zCount) {
    return GridPicture(zCount, std::string(xCount, '.'));
}

XVector3 WalkGridTest::Cell(int32_t x, int32_t z, int32_t height) {
    // Half a cell is added to the cell's corner: cell (2, 0) has its centre at x 250, z 50.
    return {x * kCellLength + kCellLength / 2, height, z * kCellLength + kCellLength / 2};
}

std::shared_ptr<LMonsterObject> WalkGridTest::AddMonster(XVector3 position, LBattleSide side) const {
    return Field().CreateMonster(m_record->AUserId, kMonster, position, side, 1, nullptr, 0);
}

}  // namespace Zorlo::Testing
