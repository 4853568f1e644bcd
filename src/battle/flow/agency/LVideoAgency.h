/// The agency's lowest layer, the replay player. It turns a replay into a list of frame messages and inputs,
/// and releases them into the agency as their time comes. Every displayed battle gets its frames this way.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>

#include "battle/flow/agency/IServerAgency.h"
#include "engine/base/Bytes.h"
#include "framework/core/proto/AnyMessage.h"
#include "math/XDefine.h"

namespace ZProto {
class GetBattleDataRes;
class GetWarsPlayBackBeginRes;
class PTVector3;
class PvpClientChangeAiSkill;
class PvpClientTransformBoth;
class PvpMsgWrapper;
class PvpSendSkillBoth;
enum BattleEndType : int;
}  // namespace ZProto

namespace Zorlo {

class ByteArrayReadOnly;
class LHolder;
class LVideoData;
struct CPushBeginWar;

class LVideoAgency : public IServerAgency {
public:
    void DoBegin() override;
    void DoEnd() override;

    /// Makes a replay of the start record, and starts its battle. The replay is loaded within this call.
    void StartPlayReport(const std::shared_ptr<CPushBeginWar>& cPush);

    // Its steps. The first makes the replay, and the next three throw NullError without one.

    /// Also the handlers of the replay header and data from the network. Either is taken only while a replay
    /// is being loaded; at any other time it is logged, once a battle for each kind, and dropped, so that no
    /// server can replace a replay or reseed a battle under way.
    void OnGetWarsPlayBackBeginRes(int32_t protoId,
                                   const std::shared_ptr<ZProto::GetWarsPlayBackBeginRes>& res);
    void OnGetBattleDataRes(int32_t protoId, const std::shared_ptr<ZProto::GetBattleDataRes>& res);
    /// A recorded input that is cut short is logged and left out.
    void OnGetBattleMsgByCPush(const CPushBeginWar& cPush);
    /// Deploys the armies, behind the battle's scene if it is to have one.
    void OnGetWarsReportEndRes(int32_t protoId, const std::shared_ptr<CPushBeginWar>& cPush);

    void AddWrapper(int32_t uniqueId, int32_t frame, AnyMessage message);
    /// One frame message for each frame up to the end message, each followed by that frame's inputs.
    void GenerateReplayRecords();
    /// Releases the records up to the next frame message, and that too if it is due.
    void ReadOneFrameRecords();

    /// The slowest and the fastest a replay plays. A speed outside them, or one that is no number, is logged
    /// and the replay keeps its pace.
    static constexpr float kMinVideoSpeed = 1.0f / 16;
    static constexpr float kMaxVideoSpeed = 64;

    void ChangeVideoSpeed(float times) final;
    float GetVideoSpeedTimes() const final;
    Fix64 videoCurFrameUsedMs() const final { return m_videoCurFrameUsedMs; }
    /// 0 without a replay.
    int32_t GetVideoMaxFrame() const;
    /// The local player's result in the recorded end message.
    ZProto::BattleEndType GetReplayResult() const;

    // The recorded form of an input: its fields as little-endian int32, in the schema's order. Stored reports
    // depend on it. A reader's stream tells by HasOverrun whether the record was whole.

    static std::shared_ptr<ZProto::PvpMsgWrapper> SendSkillBothSerialize(ZProto::PvpSendSkillBoth& message);
    static std::shared_ptr<ZProto::PvpMsgWrapper> PvpClientTransformBothSerialize(
        const ZProto::PvpClientTransformBoth& message);
    static std::shared_ptr<ZProto::PvpMsgWrapper> PvpClientChangeAiSkillSerialize(
        const ZProto::PvpClientChangeAiSkill& message);
    static Bytes PTVector3Serialize(const ZProto::PTVector3& position);

    static std::shared_ptr<ZProto::PvpSendSkillBoth> SendSkillBothDeserialize(ByteArrayReadOnly& in);
    static std::shared_ptr<ZProto::PvpClientTransformBoth> PvpClientTransformBothDeserialize(
        ByteArrayReadOnly& in);
    static std::shared_ptr<ZProto::PvpClientChangeAiSkill> PvpClientChangeAiSkillDeserialize(
        ByteArrayReadOnly& in);
    static void PTVector3Deserialize(ZProto::PTVector3& position, ByteArrayReadOnly& in);

    /// For a log: "1,0,255,".
    static std::string CombineBytesToString(ByteSpan bytes);

protected:
    /// What may reach the battle out of its turn.
    enum class StrayKind { ReplayHeader, ReplayData, FrameMessage, ReceivedMessage };

    explicit LVideoAgency(LHolder& holder);

    /// Logs the first message of its kind in this battle; none is acted on.
    void DropStray(StrayKind kind, int32_t protoId);

    /// Hands the first of the records to the agency's queues.
    void ReleaseRecord();

    LHolder& m_holder;
    std::deque<AnyMessage> m_replayRecords;  ///< Those still to be released.
    bool m_startVideo = false;

private:
    LVideoData& VideoData() const;
    void AddRecordedInput(const ZProto::PvpMsgWrapper& record);
    void BeginBattle(const std::shared_ptr<CPushBeginWar>& cPush);
    void AbandonBattle(const CPushBeginWar& cPush);
    void OrderWrappers();
    bool IsFrameDue();

    std::shared_ptr<LVideoData> m_videoData;
    bool m_isLoading = false;               ///< The replay's header, data and inputs are being read.
    std::array<bool, 4> m_isStrayLogged{};  ///< By StrayKind, in this battle.
    Fix64 m_videoPerFrameFixedMs = XDefine::UNIT_SECOND_PER_FRAME;  ///< In seconds too.
    Fix64 m_videoCurFrameUsedMs;
};

}  // namespace Zorlo
