// The way out of the agency's queues.
#include "battle/flow/HardCode.h"
#include "battle/flow/agency/LLocalServer.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/PlayerData.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/LHeroObject.h"
#include "framework/core/log/XLogInAbstract.h"
#include "net/CommandName.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

// Runs at most one frame message per call. It first lets a playing replay release its next records
// into the queues, then works through the direct messages until one of them is a frame. With
// ready, frame and end queued, the first call handles ready and frame, and the end waits for the
// next call.
void LServerAgency::OnRunDirectMsg() {
    if (m_startVideo)
        ReadOneFrameRecords();
    while (!m_directMessages.empty()) {
        // The message leaves the queue before its handler runs, so whatever the handler does to
        // the queue can neither invalidate it nor get it handled twice.
        const XMessage message = std::move(m_directMessages.front());
        m_directMessages.pop_front();
        if (!HandleDirectMsg(message))
            return;
    }
}

// The result says whether the caller may go on with the queue, not whether the message was
// handled: it is false for a frame message alone. An unknown id is passed over and does not hold
// up those behind it.
bool LServerAgency::HandleDirectMsg(const XMessage& message) {
    switch (message.m_msgID) {
        case ZProto::CmdPvpReadyLoadData: HandleReady(); break;
        case ZProto::CmdPvpFrameGame:
            HandleFrame(message.m_proto.Cast<ZProto::PvpFrameRes>(), message.m_isOwned);
            break;
        case ZProto::CmdPvpEndGame: HandleEnd(*message.m_proto.Cast<ZProto::PvpEndBoth>()); break;
        default: break;
    }
    return message.m_msgID != ZProto::CmdPvpFrameGame;
}

/// Switches on whatever this battle gets its frames from.
void LServerAgency::HandleReady() {
    const RootHolder& root = m_holder.Root();
    const bool isLogicOnly = HasFlags(root.syncMode(), BattleMode::AttackLand);
    // A logic-only battle plays records if it also has the ServerBattle flag, and otherwise has
    // the local server start its stage. A displayed battle plays records as a client replay, and
    // in any other case nothing is switched on here.
    if (isLogicOnly ? HasFlags(root.syncMode(), BattleMode::ServerBattle) : root.IsClientReplay())
        m_startVideo = true;
    else if (isLogicOnly)
        root.LocalServer().OnMsgStageReady();
}

void LServerAgency::HandleFrame(std::shared_ptr<ZProto::PvpFrameRes> message, bool isOwned) {
    RootHolder& root = m_holder.Root();
    // Frames count only after NotifyPlayerReady has set m_startLogic. A frame message that comes
    // earlier is still used up, but leaves the counter where it is.
    if (m_startLogic)
        ++m_curFrame;
    // One that came from the network or a script may still be held there, and must not be handed out again.
    if (isOwned)
        root.PvpFrameResPool().PutObject(std::move(message));
    // A battle that was given up before its first frame stays over.
    if (m_curFrame == 1 && root.location() <= PlayerState::Battling)
        root.SetLocation(PlayerState::InBattle);
    // With a record of 300 frames, frame 300 is the last one played from it: OnRunDirectMsg then
    // stops releasing records, and later frames must come from elsewhere. The counter moves by one
    // at a time here, so comparing for equality does not step over the end.
    if (root.IsRefight() && m_curFrame == GetVideoMaxFrame())
        m_startVideo = false;
}

void LServerAgency::HandleEnd(const ZProto::PvpEndBoth& message) {
    RootHolder& root = m_holder.Root();
    // Handling the result may end this battle and begin another. The serial taken beforehand shows
    // that, and the steps below are then skipped, as they would stop or leave the new battle.
    const uint32_t battle = root.BattleSerial();
    BattleHooks::Current().CloseCushion();
    m_holder.BattleServerMgr().OnMsgBattleResult(message);
    if (battle != root.BattleSerial())
        return;

    const auto leave = [&](BattleExitReason reason) {
        root.LocalServer().OnMsgStageEnd(HardCode::BattleEnd_Run_Time);
        root.ExitBattleScene(reason, SceneType::SCENE_WORLD_MAP);
    };
    // The order of the cases matters. A logic-only battle leaves whatever else it is, while a
    // refight or a full replay only stops releasing records and stays in its scene. The last case
    // compares the whole mode, so PVPServer combined with another flag does not match it. Other
    // modes do nothing more here.
    if (HasFlags(root.syncMode(), BattleMode::AttackLand))
        leave(BattleExitReason::AttackLand_OnMsgStageEnd);
    else if (root.IsRefight() || root.IsFullReplay())
        m_startVideo = false;
    else if (root.syncMode() == BattleMode::PVPServer)
        leave(BattleExitReason::PVPServer_OnMsgStageEnd);
}

// Plays the inputs that are due, in queue order. They are all taken out of the queue first, so if
// one of them leads to a new battle, the rest are dropped with the old one. An input that throws
// is logged and does not keep the next from being played.
void LServerAgency::OnLogicSync(int32_t syncCnt) {
    const uint32_t battle = m_holder.Root().BattleSerial();
    for (const XMessage& input : RetrieveServerSyncMessages(syncCnt)) {
        try {
            // HandleAiSwitch reads this to learn whether a switch came from the record. It must be
            // lowered on both ways out, or it would stay up after the loop.
            m_isHandlingRecord = input.m_isRecord;
            HandleServerMsg(input.m_msgID, input.m_proto);
            m_isHandlingRecord = false;
        } catch (const std::exception& error) {
            m_isHandlingRecord = false;
            m_holder.Logger().LogError(fmt::format("Skipped the input {} of frame {}: {}",
                                                   CommandName(input.m_msgID), input.m_frame, error.what()));
        }
        // The hot-update layer may answer a surrender by beginning the next battle.
        if (battle != m_holder.Root().BattleSerial())
            return;
    }
}

// An input is due once its frame lies before curFrame. With inputs of frames 8, 9 and 10 queued, a
// call with 10 returns the first two and leaves the third. The search stops at the first input
// that is not due, so the queue must be in frame order: an earlier input behind a later one has to
// wait for it.
std::vector<LServerAgency::XMessage> LServerAgency::RetrieveServerSyncMessages(int32_t curFrame) {
    std::vector<XMessage> due;
    while (!m_syncMessages.empty() && m_syncMessages.front().m_frame < curFrame) {
        due.push_back(std::move(m_syncMessages.front()));
        m_syncMessages.pop_front();
    }
    return due;
}

// The id alone decides which type the message is cast to, so the two must belong together. An id
// without a case is logged and the input has no effect.
void LServerAgency::HandleServerMsg(ZProto::ZProtoCmd protoId, const AnyMessage& message) {
    using namespace ZProto;
    switch (protoId) {
        case CmdPvpSendSoldiers: return HandleCard(*message.Cast<PvpSendSoldiersBoth>());
        case CmdPvpSendSkill: return HandleSkill(*message.Cast<PvpSendSkillBoth>());
        case CmdPvpClientTransform:
            return m_holder.BattleServerMgr().OnMsgHandleUserTranferCmd(
                *message.Cast<PvpClientTransformBoth>());
        case CmdPvpClientChangeAiSkill: return HandleAiSwitch(*message.Cast<PvpClientChangeAiSkill>());
        default: return m_holder.Logger().LogError("Unprocessed protocol " + CommandName(protoId));
    }
}

// The player who sent the card is told on screen when the unit cannot be created. For a card from
// someone else, the failure only goes to the log, with the card's id.
void LServerAgency::HandleCard(const ZProto::PvpSendSoldiersBoth& input) {
    if (m_holder.BattleServerMgr().OnMsgCreateUnit(input))
        return;
    const std::string failure = "OnMsgCreateUnit 创建单位失败 ";
    if (input.actorid() == m_holder.RolePlayer().m_userId)
        BattleHooks::Current().ShowNotice(failure);
    else
        m_holder.Logger().LogWarning(failure + std::to_string(input.cardid()));
}

void LServerAgency::HandleSkill(const ZProto::PvpSendSkillBoth& input) {
    const LBattleServerMgr& field = m_holder.BattleServerMgr();
    const std::shared_ptr<LFightObject> caster = field.GetObjectByKey(input.unitkey());
    // The cast is tested first, so IsDeath is asked only of a caster that exists. A key that finds
    // no hero and a hero already dead end in the same log line.
    if (!As<LHeroObject>(caster.get()) || caster->IsDeath())
        return m_holder.Logger().LogError(
            "PT_BATTLE_PLAYER_USE_SKILL try to use skill,but obj is not exists,objectKey:" +
            std::to_string(input.unitkey()));
    // A player casts with the units of their own side only, whatever a peer or a record claims.
    if (!IsPlayerOf(input.actorid(), caster->GetBattleSide()))
        return m_holder.Logger().LogError(fmt::format(
            "PT_BATTLE_PLAYER_USE_SKILL try to use skill,but obj is not the sender's,objectKey:{} actorId:{}",
            input.unitkey(), input.actorid()));

    // The target key picks the way of aiming: above 0 it names a unit, kPursueTargetKey stands for
    // the unit the caster is pursuing, and any other value aims at the position sent along. The
    // temporary pointer to the named unit lasts until ApplySkill returns.
    if (input.targetunitkey() > 0) {
        caster->ApplySkill(input.skillid(), field.GetObjectByKey(input.targetunitkey()).get(), nullptr);
    } else if (input.targetunitkey() == kPursueTargetKey) {
        // Only this way of aiming asks CheckCanUseBigSkill first. If the answer is no, the input
        // ends without a cast or a log line.
        const std::shared_ptr<LFightObject> target = caster->GetPursueTarget();
        if (caster->CheckCanUseBigSkill())
            caster->ApplySkill(input.skillid(), target.get(), nullptr);
    } else {
        const ZProto::PTVector3& pos = input.targetpos();
        caster->ApplySkill(input.skillid(), XVector3(pos.x(), pos.y(), pos.z()), nullptr);
    }
}

// Only side A's setting can be switched. An input for another side is ignored silently, while one
// for side A from someone who does not lead it is logged.
void LServerAgency::HandleAiSwitch(const ZProto::PvpClientChangeAiSkill& input) {
    if (input.battleside() != static_cast<int32_t>(LBattleSide::ASide))
        return;
    if (!IsPlayerOf(input.actorid(), LBattleSide::ASide))
        return m_holder.Logger().LogError(fmt::format(
            "PvpClientChangeAiSkill the sender does not lead side A,actorId:{}", input.actorid()));
    m_holder.SetAiType(static_cast<EAiSkillType>(input.aiskilltype()));
    // Remembers where the last accepted switch came from. A live switch after a recorded one
    // clears this, and IsAutoRecorded is false from then on.
    m_isAutoRecorded = m_isHandlingRecord;
}

// The two sides never share a user id, so the id names the side of whoever sent an input.
bool LServerAgency::IsPlayerOf(int32_t actorId, LBattleSide side) const {
    // A side without a player belongs to nobody, so the answer is then false. The player found
    // must also stand on the side asked about.
    const std::shared_ptr<LBattlePlayer>& player = m_holder.StageInfo().GetMasterBySide(side);
    return player && player->m_battleSide == side && player->m_userID == actorId;
}

// The record ends where a refight goes on live.
bool LServerAgency::IsAutoRecorded(LBattleSide side) const {
    // With a record of 300 frames this can hold up to frame 299 and no longer at 300, the frame at
    // which HandleFrame stops a refight's record. Without a replay the maximum is 0, so it is
    // false.
    return side == LBattleSide::ASide && m_isAutoRecorded && m_curFrame < GetVideoMaxFrame();
}

}  // namespace Zorlo
