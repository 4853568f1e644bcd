#include "battle/flow/records/StageInfo.h"

#include "net/proto/Battle.pb.h"

namespace Zorlo {

void StageInfo::DoEnd() {
    m_selfMaster.reset();
    m_oppMaster.reset();
    m_battleType = ZProto::Ai;
}

}  // namespace Zorlo
