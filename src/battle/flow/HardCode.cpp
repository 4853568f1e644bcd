/*
 * Turns the stage's camera row into a side's starting spot; the two sides' spots mirror each other
 * through the origin in x and z, at the same height.
 */
#include "battle/flow/HardCode.h"

#include "battle/flow/GInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "config/proto/Stages.pb.h"

namespace Zorlo {

XVector3 HardCode::GetGroundSceneObjectPos(LBattleSide battleSide, const MapData* /*mapData*/) const {
    const auto camera = GInterface::GetMyCameraParam(m_holder.LogicHolder());
    if (!camera)
        throw NullError("The stage has no camera row.");
    // With initposx 300 and initposz 500, side A starts at (300, 500) and any other side at (-300,
    // -500).
    const int32_t sign = battleSide == LBattleSide::ASide ? 1 : -1;
    return {sign * camera->initposx(), camera->initposy(), sign * camera->initposz()};
}

}  // namespace Zorlo
