/*
 * Turns a scene type into the names a switch needs, read from that type's row of the scene table.
 * A later SetStageId can replace the engine scene with the layout's, while the script from the row
 * stays.
 */
#include "framework/scene/SceneOpenParam.h"

#include "battle/flow/holders/GHolder.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "config/PBData.h"
#include "config/proto/Presentation.pb.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

SceneOpenParam::SceneOpenParam(GHolder* holder, SceneType sceneType)
    : m_holder(holder), m_sceneType(sceneType) {
    const auto& row = Config::PBData::SceneDataDic().TryGetValue(static_cast<int32_t>(sceneType));
    if (!row) {
        const std::string name = EnumName(sceneType);
        XLog::LogError("场景配置不存在CopyConfiy表内: " + name + " " + name);
        return;
    }
    m_sceneName = row->scenename();
    m_sceneScript = row->classname();
    m_engineSceneName = row->enginescene();
}

// Only whether the stage exists matters: its scene is the one of the layout that the holder has loaded.
void SceneOpenParam::SetStageId(int32_t stageId) {
    m_stageId = stageId;
    // The id is kept even when the stage table lacks it. The engine scene then stays as it was,
    // and no holder is needed.
    if (!Config::PBData::BattleStageDic().TryGetValue(stageId))
        return;
    if (!m_holder)
        throw NullError("A battle scene is named by its holder's layout, and the request has no holder.");
    m_engineSceneName = m_holder->MapDataMgr().GetSceneName();
}

}  // namespace Zorlo
