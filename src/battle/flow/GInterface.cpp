/*
 * Finds a battle's camera settings in two table look-ups: the holder's stage id gives the stage
 * row, and that row's cameraparamrule is the key of the camera row.
 */
#include "battle/flow/GInterface.h"

#include "battle/flow/holders/GHolder.h"
#include "battle/flow/records/StageInfo.h"
#include "config/PBData.h"
#include "config/proto/Stages.pb.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

Config::RowPtr<Config::CfgCameraParam> GInterface::GetMyCameraParam(const GHolder& holder) {
    const int32_t stageId = holder.StageInfo().m_stageId;
    const auto& stage = Config::PBData::BattleStageDic().TryGetValue(stageId);
    if (!stage) {
        holder.Logger().LogError("GetMyCameraParam stageId error" + std::to_string(stageId));
        return nullptr;
    }
    const int32_t rule = stage->cameraparamrule();
    const auto& camera = Config::PBData::CameraParamDic().TryGetValue(rule);
    // Stages that name the same rule share one camera row. When the rule has no row, the null
    // pointer itself is returned, so callers test the result before they read a column.
    if (!camera)
        holder.Logger().LogError("GetMyCameraParam rule error " + std::to_string(rule));
    return camera;
}

}  // namespace Zorlo
