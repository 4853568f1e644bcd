#include "battle/flow/records/StageInfo.h"

#include "net/proto/Battle.pb.h"

namespace Zorlo {

StageInfo::StageInfo(const PlayerData& rolePlayer) : m_battleType(ZProto::Ai), m_rolePlayer(rolePlayer) {}

void StageInfo::DoBegin() {
    DoEnd();
    m_stageId = 0;
    m_attackAI = 0;
}

void StageInfo::DoEnd() {
    m_selfMaster.reset();
    m_oppMaster.reset();
    m_battleType = ZProto::Ai;
}

}  // namespace Zorlo
