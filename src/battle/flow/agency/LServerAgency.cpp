// The agency's life, and the way into its queues.
#include "battle/flow/agency/LServerAgency.h"

#include <algorithm>

#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/records/StartRecordRanges.h"
#include "config/PBData.h"
#include "framework/core/events/CmdDispatcher.h"
#include "framework/core/log/XLogInAbstract.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

namespace {

void AddPlayer(LHolder& holder, LBattleSide side, int32_t userId, int32_t chiefId) {
    auto player = std::make_shared<LBattlePlayer>(holder);
    player->m_battleSide = side;
    player->m_userID = userId;
    player->m_userName = side == LBattleSide::ASide ? "ASide" : "BSide";
    player->m_chiefObjectId = chiefId;
    holder.StageInfo().AddPlayer(std::move(player));
}

}  // namespace

bool LServerAgency::IsGenerated(const AnyMessage& message) {
    return message.As<google::protobuf::Message>() != nullptr;
}

// A message of a class that the hot-update layer defined is not an input of the battle's, and is queued as
// it is.
AnyMessage LServerAgency::CopyOf(const AnyMessage& message) {
    const std::shared_ptr<google::protobuf::Message> generated = message.As<google::protobuf::Message>();
    if (!generated)
        return message;
    std::shared_ptr<google::protobuf::Message> copy(generated->New());
    copy->CopyFrom(*generated);
    return copy;
}

LServerAgency::LServerAgency(LHolder& holder) : LBattleAgency(holder) {
    RootHolder& root = holder.Root();
    root.RegisterProto(Bind<&LServerAgency::OnAllReadyRes>(*this));
    root.RegisterProto(Bind<&LServerAgency::OnPvpFrameRes>(*this));
    root.RegisterProto(Bind<&LServerAgency::OnPvpEndBoth>(*this));
    root.RegisterProto(Bind<&LServerAgency::OnPvpSendSoldiersBoth>(*this));
    root.RegisterProto(Bind<&LServerAgency::OnPvpSendSkillBoth>(*this));
    root.RegisterProto(Bind<&LServerAgency::OnPvpJudgeStateBoth>(*this));
    root.RegisterProto(Bind<&LServerAgency::OnPvpClientTransformBoth>(*this));
}

void LServerAgency::DoBegin() {
    m_recMaxUniqueId = 0;
    m_recMaxFrame = 0;
    m_curFrame = 0;
    m_startLogic = false;
    m_isAutoRecorded = false;
    ClearMessages();
    LBattleAgency::DoBegin();
}

void LServerAgency::DoEnd() {
    m_isAutoRecorded = false;
    ClearMessages();
    if (m_holder.Root().syncMode() == BattleMode::PVPServer)
        BattleHooks::Current().Close(XConnectType::SOCKET_CROSS_BATTLE);
    LBattleAgency::DoEnd();
}

void LServerAgency::ClearMessages() {
    m_directMessages.clear();
    m_syncMessages.clear();
    m_msgList.clear();
}

bool LServerAgency::SetMapBattleInfo(const CPushBeginWar& cPush) {
    StageInfo& stage = m_holder.StageInfo();
    if (!Config::PBData::BattleStageDic().ContainsKey(stage.m_stageId)) {
        m_holder.Logger().LogError("SetMapBattleInfo 没有副本信息：stageId：" +
                                   std::to_string(stage.m_stageId));
        return false;
    }
    m_holder.Core().Random().SetSeed(cPush.RandSeed);
    AddPlayer(m_holder, LBattleSide::ASide, cPush.AUserId, cPush.ACheifId);
    AddPlayer(m_holder, LBattleSide::BSide, cPush.BUserId, cPush.BCheifId);
    stage.m_battleType = ZProto::SinglePvpTest;
    return true;
}

template <class T>
void LServerAgency::Receive(int32_t id, const std::shared_ptr<T>& message) {
    if (!message)
        throw NullError("There is no message to receive.");
    OnBinaryReceived(id, message->uniqueid(), message);
}

void LServerAgency::OnPvpFrameRes(int32_t id, const std::shared_ptr<ZProto::PvpFrameRes>& message) {
    Receive(id, message);
}

void LServerAgency::OnPvpEndBoth(int32_t id, const std::shared_ptr<ZProto::PvpEndBoth>& message) {
    Receive(id, message);
}

void LServerAgency::OnPvpSendSoldiersBoth(int32_t id,
                                          const std::shared_ptr<ZProto::PvpSendSoldiersBoth>& message) {
    Receive(id, message);
}

// A skill that the tables lack casts nothing on any client, so the input is dropped where it comes in.
void LServerAgency::OnPvpSendSkillBoth(int32_t id, const std::shared_ptr<ZProto::PvpSendSkillBoth>& message) {
    if (message) {
        if (const std::optional<std::string> fault = FindSkillInputOutOfRange(*message, "PvpSendSkillBoth"))
            return m_holder.Logger().LogError("Dropped a received input: " + *fault);
    }
    Receive(id, message);
}

void LServerAgency::OnPvpJudgeStateBoth(int32_t id,
                                        const std::shared_ptr<ZProto::PvpJudgeStateBoth>& message) {
    Receive(id, message);
}

void LServerAgency::OnPvpClientTransformBoth(int32_t id,
                                             const std::shared_ptr<ZProto::PvpClientTransformBoth>& message) {
    Receive(id, message);
}

void LServerAgency::OnBinaryReceived(int32_t protoId, int32_t uniqueId, const AnyMessage& message) {
    if (uniqueId <= m_recMaxUniqueId)
        return;
    // A message that could not be queued leaves its id free for one that can.
    if (Push(protoId, CopyOf(message), Road::Network, IsGenerated(message)))
        m_recMaxUniqueId = uniqueId;
}

void LServerAgency::NotifyLocalServerMsg(const AnyMessage& message) {
    PushBinary(RootHolder::GetProtoId(message), message);
}

void LServerAgency::PushRecord(const AnyMessage& record) {
    // The replay's records are made by this holder, and are let go as they are released.
    Push(RootHolder::GetProtoId(record), record, Road::Record, true);
}

void LServerAgency::PushBinary(int32_t pid, const AnyMessage& message) {
    Push(pid, CopyOf(message), Road::Local, IsGenerated(message));
}

// A replay, shown or checked, plays its records; a battle through the battle server, or one that goes on
// live from its record, gets its frames from there; any other battle paces itself.
LServerAgency::Road LServerAgency::FrameRoad() const {
    const RootHolder& root = m_holder.Root();
    if (HasAnyFlag(root.syncMode(), BattleMode::PVPServer | BattleMode::Refight))
        return Road::Network;
    if (root.IsClientReplay() || HasFlags(root.syncMode(), BattleMode::AttackLand | BattleMode::ServerBattle))
        return Road::Record;
    return Road::Local;
}

bool LServerAgency::Push(int32_t pid, const AnyMessage& message, Road road, bool isOwned) {
    if (!message)
        throw NullError("There is no message to queue under " + std::to_string(pid) + ".");
    const auto id = static_cast<ZProto::ZProtoCmd>(pid);
    // Any other battle takes its inputs from its record or from this client, and records them; one that came
    // as received would be fought but missing from the record, and its replay would differ.
    if (road == Road::Network && id != ZProto::CmdPvpFrameGame && FrameRoad() != Road::Network) {
        DropStray(StrayKind::ReceivedMessage, pid);
        return false;
    }
    if (id == ZProto::CmdPvpFrameGame) {
        const int32_t frameNo = message.Cast<ZProto::PvpFrameRes>()->frameno();
        if (road != Road::Record && road != FrameRoad()) {
            DropStray(StrayKind::FrameMessage, pid);
            return false;
        }
        if (!m_startLogic && !m_holder.Root().IsClientReplay())
            return true;
        m_recMaxFrame = std::max(m_recMaxFrame, frameNo);
    }

    XMessage stamped{m_recMaxFrame, id, message, road == Road::Record, isOwned};
    switch (id) {
        case ZProto::CmdPvpSendSoldiers:
        case ZProto::CmdPvpSendSkill:
        case ZProto::CmdPvpClientChangeAiSkill: m_syncMessages.push_back(std::move(stamped)); break;
        case ZProto::CmdPvpClientTransform:
            // A client command goes ahead of its frame's other inputs.
            m_syncMessages.insert(
                std::ranges::lower_bound(m_syncMessages, m_recMaxFrame, {}, &XMessage::m_frame),
                std::move(stamped));
            break;
        default: m_directMessages.push_back(std::move(stamped)); break;
    }
    return true;
}

}  // namespace Zorlo
