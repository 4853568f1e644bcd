// What this client says to its battle, and the record that is kept of it.
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/records/StartRecordRanges.h"
#include "battle/units/objects/LChiefObject.h"
#include "framework/core/log/XLogInAbstract.h"
#include "net/CommandName.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

namespace {

constexpr int32_t kFullyLoadedPercent = 100;

void SetPosition(ZProto::PTVector3& field, const XVector3& position) {
    field.set_x(position.x);
    field.set_y(position.y);
    field.set_z(position.z);
}

template <class Input>
Input& WithFrame(const AnyMessage& message, int32_t frame) {
    // The frame is written into the message itself, not into a copy. The reference returned is
    // good only while the caller's `message` holds the object.
    Input& input = *message.Cast<Input>();
    input.set_frameno(frame);
    return input;
}

/// Why a replay of the record would refuse the input, or none.
std::optional<std::string> FaultOf(const AnyMessage& input) {
    // Only skills and AI switches have their ranges checked. An input of another type yields none
    // and passes.
    if (const auto skill = input.As<ZProto::PvpSendSkillBoth>())
        return FindSkillInputOutOfRange(*skill, "PvpSendSkillBoth");
    if (const auto change = input.As<ZProto::PvpClientChangeAiSkill>())
        return FindAiSkillInputOutOfRange(*change, "PvpClientChangeAiSkill");
    return std::nullopt;
}

}  // namespace

// Starts the frame count and then begins the battle according to its kind. A refight queues its
// records and sets its pace from the number of direct messages queued, without a ready request. A
// client replay begins releasing its records and, like the remaining battles, goes on to report
// itself ready.
void LServerAgency::NotifyPlayerReady(const LBattlePlayer* /*playerInfo*/) {
    RootHolder& root = m_holder.Root();
    m_startLogic = true;
    if (root.IsRefight()) {
        ReadRefightRecords();
        return root.UpdateFrameSpeedTime(static_cast<int32_t>(m_directMessages.size()));
    }
    if (root.IsClientReplay()) {
        m_startVideo = true;
        // With no records there would be no frames to play, so the battle is left before it
        // reports ready.
        if (m_replayRecords.empty())
            return root.ExitBattleScene(BattleExitReason::ClientReplay_RecordsCount,
                                        SceneType::SCENE_WORLD_MAP);
    }

    const auto ready = std::make_shared<ZProto::PvpReadyReq>();
    ready->set_rate(kFullyLoadedPercent);
    NotifyServerMsg(ready, false);
}

// The current frame serves as the unique id, so two cards sent during frame 120 both carry 120.
// Throws NullError if the side has no player.
void LServerAgency::NotifyCreateUnit(LBattleSide battleSide, int32_t unitId, XVector3 birthPos) {
    const auto input = std::make_shared<ZProto::PvpSendSoldiersBoth>();
    input->set_uniqueid(m_curFrame);
    input->set_actorid(UserIdOf(battleSide));
    input->set_cardid(unitId);
    SetPosition(*input->mutable_birthpos(), birthPos);
    NotifyServerMsg(input, false);
}

// False means that nothing was sent, because the side has no chief or the skill is not available,
// and the player gets a notice. True means only that the input was handed on: QueueOwnInput may
// still drop it. Both the position and the key are sent, and HandleSkill chooses between them by
// the key.
bool LServerAgency::NotifyChiefSkill(LBattleSide battleSide, int32_t skillId, XVector3 targetPos,
                                     int32_t targetKey) {
    const std::shared_ptr<LChiefObject> chief = m_holder.BattleServerMgr().GetSideInfo(battleSide).ChiefObj();
    if (!chief || !chief->IsSkillAvail(skillId)) {
        BattleHooks::Current().ShowNotice("技能不可用");
        return false;
    }

    const auto input = std::make_shared<ZProto::PvpSendSkillBoth>();
    input->set_unitkey(chief->GetObjectKey());
    input->set_actorid(UserIdOf(battleSide));
    input->set_skillid(skillId);
    SetPosition(*input->mutable_targetpos(), targetPos);
    input->set_targetunitkey(targetKey);
    NotifyServerMsg(input, false);
    return true;
}

// A missing player throws, so no input goes out under an id that belongs to nobody.
int32_t LServerAgency::UserIdOf(LBattleSide battleSide) const {
    const std::shared_ptr<LBattlePlayer>& player = m_holder.StageInfo().GetMasterBySide(battleSide);
    if (!player)
        throw NullError(EnumName(battleSide) + " has no player.");
    return player->m_userID;
}

// The forced way is tested first and takes the main connection whatever the mode. Otherwise a
// relayed battle or a refight sends to the cross-battle connection, and other battles queue the
// input for themselves.
void LServerAgency::NotifyServerMsg(const AnyMessage& proto, bool forceToSendRemoteServer) {
    if (forceToSendRemoteServer)
        return BattleHooks::Current().Send(proto, XConnectType::SOCKET_MAIN);
    if (HasAnyFlag(m_holder.Root().syncMode(), BattleMode::PVPServer | BattleMode::Refight))
        return BattleHooks::Current().Send(proto, XConnectType::SOCKET_CROSS_BATTLE);

    // The sender may change or reuse its message before the input's frame: the battle and its record must
    // both keep what was sent.
    QueueOwnInput(CopyOf(proto));
}

// Takes the same roads as an unforced NotifyServerMsg, but hands on the message without copying
// it. The caller must therefore give it up and not change it afterwards.
void LServerAgency::NotifyPooledFrame(std::shared_ptr<ZProto::PvpFrameRes> message) {
    if (HasAnyFlag(m_holder.Root().syncMode(), BattleMode::PVPServer | BattleMode::Refight))
        return BattleHooks::Current().Send(message, XConnectType::SOCKET_CROSS_BATTLE);
    QueueOwnInput(std::move(message));
}

void LServerAgency::QueueOwnInput(const AnyMessage& input) {
    // The battle plays nothing that its record could not be replayed with.
    if (const std::optional<std::string> fault = FaultOf(input))
        return m_holder.Logger().LogError("Dropped an input: " + *fault);
    const int32_t protoId = RootHolder::GetProtoId(input);
    // The record is written only after Push has accepted the input, so it never holds one that the
    // queue refused.
    if (Push(protoId, input, Road::Local, true))
        PvpMsgWrapperSerialize(protoId, input);
}

// Adds an input to m_msgList in its recorded form, stamped with the current frame: a skill sent
// during frame 57 is recorded under 57. The stamp has to come before the serializing, which reads
// the frame from the message.
void LServerAgency::PvpMsgWrapperSerialize(int32_t protoId, const AnyMessage& message) {
    using namespace ZProto;
    switch (protoId) {
        // These four leave nothing in the list. Frame messages need no entry, as
        // GenerateReplayRecords makes one for each frame that lacks it.
        case CmdPvpReadyLoadData:
        case CmdPvpFrameGame:
        case CmdPvpEndGame:
        case CmdPvpSendSoldiers: return;
        case CmdPvpSendSkill:
            return m_msgList.push_back(
                SendSkillBothSerialize(WithFrame<PvpSendSkillBoth>(message, m_curFrame)));
        case CmdPvpClientTransform:
            return m_msgList.push_back(
                PvpClientTransformBothSerialize(WithFrame<PvpClientTransformBoth>(message, m_curFrame)));
        case CmdPvpClientChangeAiSkill:
            return m_msgList.push_back(
                PvpClientChangeAiSkillSerialize(WithFrame<PvpClientChangeAiSkill>(message, m_curFrame)));
        // Push has already accepted the input by now, so this error does not take it out of the
        // battle. It is only missing from the record.
        default: return m_holder.Logger().LogError("PvpMsgWrapperSerialize Error! " + CommandName(protoId));
    }
}

void LServerAgency::PvpMsgWrapperDeserialize(const ZProto::PvpMsgWrapper& wrapper) const {
    switch (wrapper.battlemsgid()) {
        case ZProto::CmdPvpFrameGame:
        case ZProto::CmdPvpSendSoldiers:
        case ZProto::CmdPvpSendSkill:
        case ZProto::CmdPvpClientTransform: return;
        default:
            return m_holder.Logger().LogError("Deserialize Error! " + std::to_string(wrapper.battlemsgid()));
    }
}

}  // namespace Zorlo
