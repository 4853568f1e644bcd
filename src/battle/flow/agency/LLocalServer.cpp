/*
 * Turns rendered time into numbered frame messages for the battle's agency, from stage ready until
 * stage end.
 */
#include "battle/flow/agency/LLocalServer.h"

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/RootHolder.h"
#include "math/XDefine.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

void LLocalServer::DoBegin() {
    // Clears what an earlier battle left; the interval has to be set afterwards, since DoEnd
    // zeroes it.
    DoEnd();
    m_intervalMS = GetFrameMS();
}

void LLocalServer::DoEnd() {
    m_logicSyncCnt = 0;
    m_bStageReady = false;
    m_bSend = false;
    m_intervalMS = 0;
    m_pastMS = 0;
}

void LLocalServer::OnMsgStageEnd(int32_t /*extTimeOutMS*/) {
    m_bStageReady = false;
    m_intervalMS = 0;
}

void LLocalServer::OnRun(int32_t deltaTimes) {
    if (!m_bStageReady)
        return;
    // The first run skips the wait. With an interval of 96, runs of 40 ms then gather 40, 80 and
    // 120; the third sends, and the extra 24 is lost.
    if (std::exchange(m_bSend, true)) {
        m_pastMS += deltaTimes;
        if (m_pastMS < m_intervalMS)
            return;
        m_pastMS = 0;
    }
    SendFrameRes();
}

void LLocalServer::SendFrameRes() {
    m_root.ServerAgency().NotifyPooledFrame(m_root.TakeFrameMessage(++m_logicSyncCnt));
}

int32_t LLocalServer::GetFrameMS() {
    switch (XDefine::RENDER_FRAME_RATE) {
        case 60: return 6 * 16;
        case 30: return 3 * 33;
        default: return XDefine::UNIT_MS_PER_FRAME;
    }
}

}  // namespace Zorlo
