/*
 * Digests the battlefield at a fixed spacing of battle frames, leaves the digest with the
 * battlefield and sends it on through the server agency.
 */
#include "battle/flow/judge/LJudgerMgr.h"

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/StageInfo.h"
#include "framework/core/buffers/ByteArray.h"
#include "net/proto/Battle.pb.h"
#include "net/records/XBaseProtocol.h"

namespace Zorlo {

namespace {

// The order of the writes is the payload's format: side, battle frame, digest text.
std::shared_ptr<ZProto::PvpClientTransformBoth> CommandOf(LBattleSide side, const LJudgerData& digest) {
    ByteArray record;
    record.Write(static_cast<int32_t>(side));
    record.Write(digest.m_battleFrame);
    record.Write(std::string_view(digest.m_md5));
    const Bytes payload = record.ToBytes();

    auto command = std::make_shared<ZProto::PvpClientTransformBoth>();
    command->set_msgid(XBaseProtocol::USER_CMD_NET_FIGHT_RECORD);
    command->set_msg(payload.data(), payload.size());
    return command;
}

}  // namespace

void LJudgerMgr::OnRun() {
    const int32_t frame = m_holder.LogicHolder().GetBattleFrame();
    // After a digest at frame 30 the next is taken at 60; further rendered frames that still see
    // 60 find a difference of 0 and return.
    if (frame - m_syncLastFrame != SyncIntervalFrame)
        return;
    ForceSync();
    m_syncLastFrame = frame;
}

// Leaves m_syncLastFrame alone, so a digest forced at frame 45 does not shift the regular one due
// at 60.
void LJudgerMgr::ForceSync() {
    const LHolder& logic = m_holder.LogicHolder();
    const LJudgerData digest{logic.GetBattleFrame(), logic.BattleServerMgr().Digest()};
    logic.BattleServerMgr().AddJudgeData(digest);
    if (!m_holder.IsClientReplay())
        logic.ServerAgency().NotifyServerMsg(CommandOf(logic.StageInfo().GetRoleSide(), digest), false);
}

}  // namespace Zorlo
