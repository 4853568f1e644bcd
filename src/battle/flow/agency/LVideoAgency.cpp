// Playing a replay.
#include "battle/flow/agency/LVideoAgency.h"

#include <fmt/format.h>

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/agency/LVideoData.h"
#include "battle/flow/holders/LHolder.h"
#include "engine/platform/Time.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/events/CmdDispatcher.h"
#include "framework/core/log/XLogInAbstract.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

// Both handlers are bound to this very object, so it must stay where it is for as long as the root
// may call them.
LVideoAgency::LVideoAgency(LHolder& holder) : m_holder(holder) {
    holder.Root().RegisterProto(Bind<&LVideoAgency::OnGetWarsPlayBackBeginRes>(*this));
    holder.Root().RegisterProto(Bind<&LVideoAgency::OnGetBattleDataRes>(*this));
}

// A battle may be begun over one that is still playing. Its frames must not be lost during the loading.
void LVideoAgency::DoBegin() {
    m_startVideo = false;
    m_videoCurFrameUsedMs = 0;
    // Each battle may log the first stray of each kind again.
    m_isStrayLogged = {};
}

void LVideoAgency::DropStray(StrayKind kind, int32_t protoId) {
    // The kind is the index, so the array needs as many places as StrayKind has values. With a
    // kind added but no place for it, `at` throws.
    bool& isLogged = m_isStrayLogged.at(static_cast<size_t>(kind));
    // The exchange raises the flag and returns what it was: the first call gets false and logs,
    // later ones get true and leave.
    if (std::exchange(isLogged, true))
        return;
    const auto [what, why] = [kind]() -> std::pair<const char*, const char*> {
        switch (kind) {
            case StrayKind::ReplayHeader: return {"a replay header", "no replay was being loaded"};
            case StrayKind::ReplayData: return {"replay data", "no replay was being loaded"};
            case StrayKind::FrameMessage:
                return {"a frame message", "it did not come from the battle's own source"};
            case StrayKind::ReceivedMessage:
                return {"a received message",
                        "only a relayed battle or a refight takes its inputs as received"};
        }
        // Reached only by a value that is none of the kinds listed.
        return {"a message", "it came out of its turn"};
    }();
    m_holder.Logger().LogWarning(
        fmt::format("Dropped {} ({}): {}. Any more of its kind in this battle are dropped without a word.",
                    what, protoId, why));
}

// Puts the pace back to normal, so that a speed chosen for this replay does not carry over into
// the next battle.
void LVideoAgency::DoEnd() {
    m_startVideo = false;
    m_videoCurFrameUsedMs = 0;
    m_videoPerFrameFixedMs = XDefine::UNIT_SECOND_PER_FRAME;
    // The member is emptied before Destroy runs, so anything that asks for the replay meanwhile
    // finds none, and a second DoEnd has nothing to destroy.
    if (const std::shared_ptr<LVideoData> video = std::exchange(m_videoData, nullptr))
        video->Destroy();
}

LVideoData& LVideoAgency::VideoData() const {
    if (!m_videoData)
        throw NullError("There is no replay.");
    return *m_videoData;
}

int32_t LVideoAgency::GetVideoMaxFrame() const { return m_videoData ? m_videoData->m_maxFrame : 0; }

// Throws NullError both without a replay and for a replay that holds no end message, so ask only
// once one has been loaded.
ZProto::BattleEndType LVideoAgency::GetReplayResult() const {
    const std::shared_ptr<ZProto::PvpEndBoth>& end = VideoData().m_battleResult;
    if (!end)
        throw NullError("The replay has no end message.");
    return static_cast<ZProto::BattleEndType>(LBattleUtils::GetSelfBattleResult(m_holder, *end));
}

// Appends without regard to order. OrderWrappers has to run before GenerateReplayRecords, which
// counts on rising frames.
void LVideoAgency::AddWrapper(int32_t uniqueId, int32_t frame, AnyMessage message) {
    VideoData().m_listWrapper.push_back(
        std::make_unique<LVideoProtoWrapper>(LVideoProtoWrapper{uniqueId, frame, std::move(message)}));
}

// Sorts by frame and then by unique id, and equal pairs keep the order they were added in. Frame
// and id pairs (5,2), (3,9), (5,1) become (3,9), (5,1), (5,2).
void LVideoAgency::OrderWrappers() {
    LVideoData& video = VideoData();
    StableSort(video.m_listWrapper, [](const auto& a, const auto& b) {
        return std::pair(a->m_frame, a->m_uniqueId) < std::pair(b->m_frame, b->m_uniqueId);
    });
    // Makes the replay last to its final frame even if nothing happens there. With the last input
    // at 280 and a maximum of 300, a frame message is added at 300, and GenerateReplayRecords
    // fills in 281 to 299. It is not added if something already stands at 300, as that frame would
    // then come out twice.
    if (video.m_listWrapper.empty() || video.m_listWrapper.back()->m_frame < video.m_maxFrame)
        AddWrapper(0, video.m_maxFrame, m_holder.Root().TakeFrameMessage(video.m_maxFrame));
}

void LVideoAgency::GenerateReplayRecords() {
    m_replayRecords.clear();
    // It only ever counts up, so an input from before frame 1 adds no frames.
    int32_t lastFrame = 0;
    for (const std::unique_ptr<LVideoProtoWrapper>& wrapper : VideoData().m_listWrapper) {
        const bool isFrame = wrapper->m_proto.As<ZProto::PvpFrameRes>() != nullptr;
        while (lastFrame < wrapper->m_frame) {
            ++lastFrame;
            // A wrapper that is itself a frame message stands for its own frame, so none is made
            // for that one. An input at 2 and a frame message at 4 give frame 1, frame 2, the
            // input, frame 3, and then the wrapper's own message as frame 4.
            if (lastFrame < wrapper->m_frame || !isFrame)
                m_replayRecords.push_back(m_holder.Root().TakeFrameMessage(lastFrame));
        }
        m_replayRecords.push_back(wrapper->m_proto);
        // The end message closes the list, and whatever is sorted behind it is left out.
        if (wrapper->m_proto.As<ZProto::PvpEndBoth>())
            return;
    }
}

void LVideoAgency::ReadOneFrameRecords() {
    while (!m_replayRecords.empty() && !m_replayRecords.front().As<ZProto::PvpFrameRes>())
        ReleaseRecord();
    // IsFrameDue gathers and spends time, so it is asked only when a frame message is waiting. The
    // inputs that follow the released frame stay until the next call.
    if (!m_replayRecords.empty() && IsFrameDue())
        ReleaseRecord();
}

// The list must not be empty. The record is taken off it before it is pushed on.
void LVideoAgency::ReleaseRecord() {
    const AnyMessage record = std::move(m_replayRecords.front());
    m_replayRecords.pop_front();
    m_holder.ServerAgency().PushRecord(record);
}

/// Gathers this rendered frame's time, and spends a frame's share if there is enough. Nobody watches a
/// logic-only battle, so that reads no clock.
bool LVideoAgency::IsFrameDue() {
    if (HasFlags(m_holder.Root().syncMode(), BattleMode::AttackLand))
        return m_holder.Root().HasCaughtUp();

    // Unscaled time keeps the replay's pace independent of the engine's time scale.
    m_videoCurFrameUsedMs += Fix64(Engine::Time::UnscaledDeltaSeconds());
    if (m_videoCurFrameUsedMs < m_videoPerFrameFixedMs)
        return false;
    // The remainder is kept, so the pace stays right on average. If a frame's share were 0.05 and
    // 0.07 had been gathered, 0.02 would count towards the next. One call spends one share at
    // most, and a larger backlog is worked off over several calls.
    m_videoCurFrameUsedMs -= m_videoPerFrameFixedMs;
    return true;
}

void LVideoAgency::ChangeVideoSpeed(float times) {
    // Written so that NaN fails it too.
    if (!(times >= kMinVideoSpeed && times <= kMaxVideoSpeed))
        return m_holder.Logger().LogError(
            fmt::format("ChangeVideoSpeed refuses the speed {}: it must be from {} to {}.", times,
                        kMinVideoSpeed, kMaxVideoSpeed));
    // The speed is kept as the time each frame takes: at double speed a frame costs half the
    // normal share. Time already gathered is kept.
    m_videoPerFrameFixedMs = XDefine::UNIT_SECOND_PER_FRAME / times;
}

// Worked back from the time per frame, so rounding may make it differ slightly from the speed that
// was asked for.
float LVideoAgency::GetVideoSpeedTimes() const {
    return (XDefine::UNIT_SECOND_PER_FRAME / m_videoPerFrameFixedMs).ToFloat();
}

}  // namespace Zorlo
