/// The agency's queues. Whatever comes from the network, the player, the units' AI or a replay is stamped
/// with the latest frame. Frame messages and control messages are then handled in their turn, while an input
/// that is stamped f waits for the start of logic frame f + 1, so that all peers apply it at the same moment.
#pragma once

#include <vector>

#include "battle/flow/agency/LBattleAgency.h"
#include "framework/core/containers/XQueue.h"

namespace ZProto {
class AllReadyRes;
class PvpEndBoth;
class PvpFrameRes;
class PvpJudgeStateBoth;
class PvpSendSoldiersBoth;
enum ZProtoCmd : int;
}  // namespace ZProto

namespace Zorlo {

class LServerAgency final : public LBattleAgency {
public:
    struct XMessage {
        int32_t m_frame = 0;  ///< The stamp.
        ZProto::ZProtoCmd m_msgID{};
        AnyMessage m_proto;
        bool m_isRecord = false;  ///< Released from the replay's records rather than sent or received now.
        /// The agency made the message and nobody else holds it, so a frame message may go back to the pool.
        bool m_isOwned = false;
    };

    /// The TargetUnitKey of a skill input that leaves the target to the hero's pursuit.
    static constexpr int32_t kPursueTargetKey = -1;

    explicit LServerAgency(LHolder& holder);

    void DoBegin() override;
    void DoEnd() override;

    /// Seeds the battle and gives it its two players, where no replay does. False if the stage has no row.
    bool SetMapBattleInfo(const CPushBeginWar& cPush);
    /// The server build, too, reads the recorded inputs in StartPlayReport.
    void OnGetBattleMsgByCPushAtServer(const CPushBeginWar& /*cPush*/) {}

    int32_t GetCurFrame() const override { return m_curFrame; }
    int32_t GetRecMaxFrame() const { return m_recMaxFrame; }
    int32_t GetRecMaxUniqueId() const { return m_recMaxUniqueId; }

    // From the network. A message counts only if its unique id is the highest so far. The agency queues a
    // copy: the sender, or another handler of the message, may keep it and change it later. Only a relayed
    // battle or a refight takes what comes from the network; any other drops it.

    void OnAllReadyRes(int32_t /*id*/, const std::shared_ptr<ZProto::AllReadyRes>& /*message*/) {}
    void OnPvpFrameRes(int32_t id, const std::shared_ptr<ZProto::PvpFrameRes>& message);
    void OnPvpEndBoth(int32_t id, const std::shared_ptr<ZProto::PvpEndBoth>& message);
    void OnPvpSendSoldiersBoth(int32_t id, const std::shared_ptr<ZProto::PvpSendSoldiersBoth>& message);
    void OnPvpSendSkillBoth(int32_t id, const std::shared_ptr<ZProto::PvpSendSkillBoth>& message);
    void OnPvpJudgeStateBoth(int32_t id, const std::shared_ptr<ZProto::PvpJudgeStateBoth>& message);
    void OnPvpClientTransformBoth(int32_t id, const std::shared_ptr<ZProto::PvpClientTransformBoth>& message);
    void OnBinaryReceived(int32_t protoId, int32_t uniqueId, const AnyMessage& message);

    // Into the queues.

    /// Queues a copy. Throws NullError without a message, and CastError for a frame message of another
    /// class. A frame message counts here only in a battle whose frames come from this client itself.
    void PushBinary(int32_t pid, const AnyMessage& message);
    /// Under the id of its class.
    void NotifyLocalServerMsg(const AnyMessage& message);
    /// A record of the replay, under the id of its class.
    void PushRecord(const AnyMessage& record);

    /// True while the side's Auto was switched on by the replay's records and they still play: they hold
    /// every input that its heroes sent, each in its frame, and a copy sent again could come a frame sooner.
    bool IsAutoRecorded(LBattleSide side) const;

    // Out of the queues. A message that is not of its id's class throws CastError.

    /// Handles waiting control messages, up to and including one frame message. It may end the holder.
    void OnRunDirectMsg();
    /// False for a frame message.
    bool HandleDirectMsg(const XMessage& message);
    /// An input that fails is logged, and the frame goes on without it.
    void OnLogicSync(int32_t syncCnt) override;
    /// Takes out the inputs that are stamped with an earlier frame.
    std::vector<XMessage> RetrieveServerSyncMessages(int32_t curFrame);
    void HandleServerMsg(ZProto::ZProtoCmd protoId, const AnyMessage& message);

    // From this client.

    void NotifyPlayerReady(const LBattlePlayer* playerInfo) override;
    void NotifyCreateUnit(LBattleSide battleSide, int32_t unitId, XVector3 birthPos) override;
    bool NotifyChiefSkill(LBattleSide battleSide, int32_t skillId, XVector3 targetPos,
                          int32_t targetKey) override;
    void NotifyServerMsg(const AnyMessage& proto, bool forceToSendRemoteServer) override;
    /// As NotifyServerMsg without forcing, for a frame message from the holder's pool that nobody else holds:
    /// it is queued itself rather than a copy, and goes back to the pool once handled.
    void NotifyPooledFrame(std::shared_ptr<ZProto::PvpFrameRes> message);

    // The record.

    /// The local inputs of this battle, in their order. With the seed they are enough to replay it.
    const std::vector<std::shared_ptr<const ZProto::PvpMsgWrapper>>& MsgList() const { return m_msgList; }
    /// Writes the granted frame into the input, and records it. Played cards are not recorded.
    void PvpMsgWrapperSerialize(int32_t protoId, const AnyMessage& message);
    /// Only logs an id that it does not know.
    void PvpMsgWrapperDeserialize(const ZProto::PvpMsgWrapper& wrapper) const;

private:
    /// Where a message came from. Each battle takes its frame messages from one of these alone, besides the
    /// replay's records, which it plays only when it is to.
    enum class Road { Network, Local, Record };

    template <class T>
    void Receive(int32_t id, const std::shared_ptr<T>& message);
    void ClearMessages();
    /// Queues an input that only the agency holds, and records it.
    void QueueOwnInput(const AnyMessage& input);
    /// False when the message was dropped for coming out of its turn.
    bool Push(int32_t pid, const AnyMessage& message, Road road, bool isOwned);
    Road FrameRoad() const;
    /// A copy that nobody else holds, for a generated message; the message itself otherwise.
    static AnyMessage CopyOf(const AnyMessage& message);
    /// Of a class that the fixed layer knows, and so copied.
    static bool IsGenerated(const AnyMessage& message);

    void HandleReady();
    void HandleFrame(std::shared_ptr<ZProto::PvpFrameRes> message, bool isOwned);
    void HandleEnd(const ZProto::PvpEndBoth& message);
    void HandleCard(const ZProto::PvpSendSoldiersBoth& input);
    void HandleSkill(const ZProto::PvpSendSkillBoth& input);
    void HandleAiSwitch(const ZProto::PvpClientChangeAiSkill& input);

    int32_t UserIdOf(LBattleSide battleSide) const;
    /// Whether the sender of an input is the player of that side.
    bool IsPlayerOf(int32_t actorId, LBattleSide side) const;

    int32_t m_recMaxUniqueId = 0;
    int32_t m_recMaxFrame = 0;  ///< The highest FrameNo of any frame message, and so the stamp.
    int32_t m_curFrame = 0;     ///< The frame messages handled since the player was ready.
    XQueue<XMessage> m_directMessages;
    XQueue<XMessage> m_syncMessages;  ///< The inputs, by their stamps.
    std::vector<std::shared_ptr<const ZProto::PvpMsgWrapper>> m_msgList;
    bool m_startLogic = false;        ///< The player is ready.
    bool m_isHandlingRecord = false;  ///< The input in hand came from the records.
    bool m_isAutoRecorded = false;    ///< Side A's mode was set by a record.
};

}  // namespace Zorlo
