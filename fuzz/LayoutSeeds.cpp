// Links: zorlo_simulation
//
// Writes layouts to start from: a bare one, and one with a record of each kind.
#include <fmt/core.h>

#include "battle/flow/layout/MapLayout.h"
#include "engine/base/Files.h"

int main(int argc, char** argv) {
    using namespace Zorlo;
    if (argc != 3) {
        fmt::print(stderr, "usage: LayoutSeeds SAMPLE OUT\n");
        return 2;
    }
    const std::string out = argv[2];
    MapLayout layout;
    // Set before the first write, so both seeds carry this grid.
    layout.m_gridData = std::make_shared<SceneGrid>(2, 3);
    Files::Replace(out + "/bare", layout.ToBytes());

    // The same layout is filled further, which makes the second seed the bare one plus these
    // records.
    layout.m_lisUnit.emplace_back().m_name = "wolves";
    layout.m_lisCondition.emplace_back();
    // One scope for each of the two types that the fuzz target asks for. Both belong to side A, so
    // its questions for side B meet a layout with no scope of that side.
    for (const int32_t type : {MapScopeData::TYPE_BIRTH, MapScopeData::TYPE_TARGET}) {
        MapScopeData& scope = layout.m_lisScope.emplace_back();
        scope.m_type = type;
        scope.m_battleSide = LBattleSide::ASide;
        scope.m_rect = {0, 500, 300, 200};
    }
    // The list holds pointers, so the trigger is made here and given two default actions through
    // the one just added.
    layout.m_lisTrigger.emplace_back(std::make_shared<MapTriggerData>())->m_lisAction.resize(2);
    layout.m_collider = {1, 2};
    Files::Replace(out + "/full", layout.ToBytes());
}
