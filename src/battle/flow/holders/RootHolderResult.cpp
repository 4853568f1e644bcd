// How a battle comes to its result.
#include "assets/ABPath.h"
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/agency/LLocalServer.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "framework/core/log/XLog.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

namespace {

/// Of the preparation, and again of the fight, whose steps run a logic frame each.
constexpr int32_t kMaxQuickSteps = 4000;
/// What a step stands for on the lazy axis. It is fixed, so that the device's frame rate cannot show in a
/// result.
constexpr int32_t kPreparationStepMS = 33;
constexpr int32_t kFightStepMS = 50;

}  // namespace

bool RootHolder::QuickEnd() {
    bool hasResult = false;
    RunAsStep("QuickEnd", [&] {
        // The battle's own end message ends it there and then, outside a logic frame.
        const uint32_t battle = m_battleSerial;
        const uint32_t resultsBefore = m_resultsBuilt;
        const auto runUntilPast = [&](PlayerState state, int32_t stepMS) {
            for (int32_t step = 0; step < kMaxQuickSteps && battle == m_battleSerial && m_location <= state;
                 ++step)
                RunQuickStep(stepMS);
        };
        const auto fail = [&](const char* reason) {
            XLog::LogError(reason);
            m_core->BattleResult().ErrorInfo = reason;
            return false;
        };

        runUntilPast(PlayerState::PrepareBattle, kPreparationStepMS);
        if (m_location != PlayerState::InBattle) {
            hasResult = fail("QuickEnd Error");
            return;
        }
        runUntilPast(PlayerState::Battling, kFightStepMS);
        // The end message is still in the queue.
        if (battle == m_battleSerial && m_location > PlayerState::Battling)
            BattleCall(kFightStepMS, m_location);
        hasResult = m_resultsBuilt != resultsBefore || fail("QuickEnd Error: the battle has no result");
    });
    return hasResult;
}

void RootHolder::RunQuickStep(int32_t deltaTimes) {
    // No interval of the local source is longer than a logic frame.
    if (HasCaughtUp())
        m_localServer->OnRun(XDefine::UNIT_MS_PER_FRAME);
    BattleCall(deltaTimes, m_location);
}

// The order of the end reaches the hot-update layer inside the step, in the middle of it: the layer reads the
// battle, its recorded inputs and its result as they are at that point, and may answer either call by leaving
// the battle, or by beginning the next, which is spared the rest of this one's end.
void RootHolder::NotifyBattleResult(ZProto::BattleEndType result, ZProto::BattleEndReason reason) {
    if (m_location > PlayerState::Battling)
        return;
    AsStep([&] {
        const uint32_t battle = m_battleSerial;
        m_location = PlayerState::BattleSendReport;
        m_soloMgr->StopAllSolo();

        if (IsCampaign()) {
            BattleHooks::Current().SendCampaignReq();
            if (battle != m_battleSerial)
                return;
            BattleHooks::Current().ShowCushion();
        }

        if (IsFullReplay())
            result = m_serverAgency->GetReplayResult();
        ReportResult(result);
        if (battle != m_battleSerial)
            return;

        const auto end = LBattleUtils::CreateBattleReportProto(*m_logicHolder, result);
        end->set_endreason(reason);
        m_serverAgency->NotifyServerMsg(end, false);
    });
}

void RootHolder::ReportResult(ZProto::BattleEndType result) {
    const std::shared_ptr<CBattleResultProto> record = m_core->KdaMgr().CreateBattleReportProto(result);
    ++m_resultsBuilt;
    BattleHooks::Current().ResultBuilt(*this, record);
    // A replay shows a battle that has been reported already.
    if (IsFullReplay())
        return;
    if (ABPath::instance().inServer())
        m_core->BattleResult().Result = record;
    else
        BattleHooks::Current().SendBattleReportReq(record);
}

}  // namespace Zorlo
