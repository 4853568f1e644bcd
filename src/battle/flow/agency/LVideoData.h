/// One replay: who fought where, and the battle's messages in their order.
#pragma once

#include <memory>
#include <vector>

#include "battle/flow/SceneType.h"
#include "framework/core/proto/AnyMessage.h"

namespace ZProto {
class PvpEndBoth;
enum BattleType : int;
}  // namespace ZProto

namespace Zorlo {

class LBattlePlayer;

/// One message of a replay. They are played by frame, and within a frame by unique id.
struct LVideoProtoWrapper {
    int32_t m_uniqueId = 0;
    int32_t m_frame = 0;
    AnyMessage m_proto;
};

class LVideoData {
public:
    void Destroy() {
        m_listWrapper.clear();
        m_aSidePlayer.reset();
        m_bSidePlayer.reset();
        m_bDestroyed = true;
    }
    bool IsDestroy() const { return m_bDestroyed; }

    int64_t m_videoId = 0;  ///< The report's.
    int32_t m_maxFrame = 0;
    int32_t m_maxUniqueId = 0;
    int32_t m_seed = 0;
    int32_t m_stageId = 0;
    ZProto::BattleType m_battleType{};
    SceneType m_sceneType = SceneType::SCENE_BATTLE;
    std::shared_ptr<LBattlePlayer> m_aSidePlayer;
    std::shared_ptr<LBattlePlayer> m_bSidePlayer;
    int32_t m_stageType = 0;
    std::vector<std::unique_ptr<LVideoProtoWrapper>> m_listWrapper;
    std::shared_ptr<ZProto::PvpEndBoth> m_battleResult;  ///< The recorded end message.

private:
    bool m_bDestroyed = false;
};

}  // namespace Zorlo
