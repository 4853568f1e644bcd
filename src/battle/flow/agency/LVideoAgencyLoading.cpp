// How a start record becomes a replay, and the replay a deployed battle.
#include "battle/flow/HardCode.h"
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/agency/LVideoAgency.h"
#include "battle/flow/agency/LVideoData.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/parts/ITriggerMgr.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/records/StageInfo.h"
#include "config/PBData.h"
#include "config/proto/Stages.pb.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLogInAbstract.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

namespace {

// The army is left unset, so CreateBattlePlayer is later handed the message's default army for
// both sides. The card id is a fixed 1.
void DescribePlayer(ZProto::PvpPlayer& player, const char* name, int32_t userId) {
    player.set_name(name);
    player.set_cardid(1);
    player.set_actorid(userId);
}

// Builds in memory the message that OnGetWarsPlayBackBeginRes takes, so a start record goes
// through the same handler as a reply. One player per side is enough, since the handler reads only
// the first of each list.
std::shared_ptr<ZProto::GetWarsPlayBackBeginRes> HeaderOf(const CPushBeginWar& cPush) {
    auto header = std::make_shared<ZProto::GetWarsPlayBackBeginRes>();
    header->set_mailid(cPush.MailId);
    // The handler reads the map id back as the stage id and looks the stage up by it, so this has
    // to be a stage's key.
    header->set_mapid(cPush.EffectiveStageId());
    header->set_seed(cPush.RandSeed);
    header->set_battletype(ZProto::SinglePvpTest);
    header->set_totaltime(HardCode::TEST_MAX_FRAME);
    DescribePlayer(*header->add_aplayers(), "TestA", cPush.AUserId);
    DescribePlayer(*header->add_bplayers(), "TestB", cPush.BUserId);
    return header;
}

/// Side A's and side B's.
std::pair<ZProto::BattleEndType, ZProto::BattleEndType> ResultsOf(BattleResultType result) {
    // The record tells the result from side A's point of view: Win becomes {Win, Lost}, and Lost
    // becomes {Lost, Win}. The other two results are the same for both sides.
    switch (result) {
        case BattleResultType::Win: return {ZProto::Win, ZProto::Lost};
        case BattleResultType::Lost: return {ZProto::Lost, ZProto::Win};
        case BattleResultType::Dogfall: return {ZProto::Draw, ZProto::Draw};
        case BattleResultType::NotSame: return {ZProto::NotSame, ZProto::NotSame};
    }
    // Reached only by a value outside the four cases. Both halves are then the enum's zero value.
    return {};
}

// Fills only the list of end messages. The other lists stay empty, so OnGetBattleDataRes adds a
// single message for it.
std::shared_ptr<ZProto::GetBattleDataRes> EndingOf(const CPushBeginWar& cPush) {
    auto data = std::make_shared<ZProto::GetBattleDataRes>();
    ZProto::PvpEndBoth& end = *data->add_pvpendboth();
    // Frame and unique id take the same constant, so within its frame the end is played after the
    // messages with smaller ids.
    end.set_frameno(HardCode::TEST_PVP_END_FRAME);
    end.set_uniqueid(HardCode::TEST_PVP_END_FRAME);
    const auto [aResult, bResult] = ResultsOf(cPush.result);
    end.set_aresult(aResult);
    end.set_bresult(bResult);
    return data;
}

// The message itself supplies its place in the replay, so T needs both uniqueid() and frameno(),
// whether it comes from a reply or was read from recorded bytes.
template <class T>
void AddMessage(LVideoAgency& agency, const std::shared_ptr<T>& message) {
    agency.AddWrapper(message->uniqueid(), message->frameno(), message);
}

template <class T>
void AddMessages(LVideoAgency& agency, const google::protobuf::RepeatedPtrField<T>& messages) {
    // Each message is copied because the elements belong to the reply, which may be freed as soon
    // as the handler returns, while the replay keeps its messages.
    for (const T& message : messages)
        AddMessage(agency, std::make_shared<T>(message));
}

}  // namespace

// Loads a replay from a local record by calling the reply handlers in the order header, ending,
// inputs. The loading flag is up only during these calls, since two of the handlers drop whatever
// arrives without it.
void LVideoAgency::StartPlayReport(const std::shared_ptr<CPushBeginWar>& cPush) {
    if (!cPush)
        throw NullError("A replay needs a start record.");
    m_isLoading = true;
    try {
        // The header has to come first: it makes the new LVideoData into which the ending is then
        // written.
        OnGetWarsPlayBackBeginRes(ZProto::CmdGetWarsPlayBackBegin, HeaderOf(*cPush));
        OnGetBattleDataRes(ZProto::CmdGetWarsPlayBackData, EndingOf(*cPush));
        OnGetBattleMsgByCPush(*cPush);
    } catch (...) {
        // Left up after a failed load, the flag would let a later stray reply through into the
        // replay.
        m_isLoading = false;
        throw;
    }
    m_isLoading = false;
    // The handler ignores its protocol id, hence the 0. It does not look at the loading flag
    // either, so it can run after the flag is down.
    OnGetWarsReportEndRes(0, cPush);
}

void LVideoAgency::OnGetWarsPlayBackBeginRes(int32_t protoId,
                                             const std::shared_ptr<ZProto::GetWarsPlayBackBeginRes>& res) {
    if (!res)
        throw NullError("A replay needs a header.");
    if (!m_isLoading)
        return DropStray(StrayKind::ReplayHeader, protoId);
    // A new object replaces the last replay's, so no message or result of that one is carried
    // over.
    m_videoData = std::make_shared<LVideoData>();
    LVideoData& video = *m_videoData;
    video.m_videoId = res->mailid();
    video.m_seed = res->seed();
    video.m_stageId = res->mapid();
    video.m_battleType = res->battletype();
    video.m_maxFrame = res->totaltime();
    // Seeded before the players are created, so that whatever is drawn from here on repeats for
    // the same seed.
    m_holder.Core().Random().SetSeed(video.m_seed);

    // For an unknown stage the header's values stay, but both players remain null. Nothing is
    // thrown, so the caller carries on, and InitBattle later meets the same missing stage and
    // returns false.
    const auto stage = Config::PBData::BattleStageDic().TryGetValue(video.m_stageId);
    if (!stage)
        return m_holder.Logger().LogError("OnGetWarsPlayBackBeginRes 没有副本信息：stageId：" +
                                          std::to_string(video.m_stageId));
    const auto create = [&](const ZProto::PvpPlayer& player, LBattleSide side) {
        return LBattleUtils::CreateBattlePlayer(m_holder, video.m_battleType, player, side,
                                                stage->relatedmap(), player.army());
    };
    if (!res->aplayers().empty())
        video.m_aSidePlayer = create(res->aplayers(0), LBattleSide::ASide);
    if (!res->bplayers().empty())
        video.m_bSidePlayer = create(res->bplayers(0), LBattleSide::BSide);
}

// Messages that agree in frame and unique id are played in this order.
void LVideoAgency::OnGetBattleDataRes(int32_t protoId, const std::shared_ptr<ZProto::GetBattleDataRes>& res) {
    if (!res)
        throw NullError("There are no messages to add to the replay.");
    if (!m_isLoading)
        return DropStray(StrayKind::ReplayData, protoId);
    AddMessages(*this, res->client());
    AddMessages(*this, res->judgestate());
    // With several end messages all are played, but m_battleResult keeps the last. It is the same
    // object as the one in the message list, not a second copy.
    for (const ZProto::PvpEndBoth& end : res->pvpendboth()) {
        VideoData().m_battleResult = std::make_shared<ZProto::PvpEndBoth>(end);
        AddMessage(*this, VideoData().m_battleResult);
    }
    AddMessages(*this, res->skill());
    AddMessages(*this, res->soldier());
}

void LVideoAgency::OnGetBattleMsgByCPush(const CPushBeginWar& cPush) {
    for (const std::shared_ptr<const ZProto::PvpMsgWrapper>& record : cPush.BattleMsg)
        AddRecordedInput(*record);
}

void LVideoAgency::AddRecordedInput(const ZProto::PvpMsgWrapper& record) {
    ByteArrayReadOnly in(AsBytes(record.battlemsg()));
    // The input is deserialized as the argument of this call, so by the time the body runs the
    // reader has gone through the bytes and HasOverrun tells whether they were too few.
    const auto add = [&](const auto& input) {
        if (in.HasOverrun())
            m_holder.Logger().LogError(fmt::format("Skipped a recorded input {} of only {} bytes.",
                                                   record.battlemsgid(), record.battlemsg().size()));
        else
            AddMessage(*this, input);
    };
    switch (record.battlemsgid()) {
        case ZProto::CmdPvpClientChangeAiSkill: return add(PvpClientChangeAiSkillDeserialize(in));
        case ZProto::CmdPvpClientTransform: return add(PvpClientTransformBothDeserialize(in));
        case ZProto::CmdPvpSendSkill: return add(SendSkillBothDeserialize(in));
        // Other kinds of recorded message are passed over without a log entry, so only these three
        // are replayed as input.
        default: return;
    }
}

void LVideoAgency::OnGetWarsReportEndRes(int32_t /*protoId*/, const std::shared_ptr<CPushBeginWar>& cPush) {
    if (!cPush)
        throw NullError("A replay needs a start record.");
    const LVideoData& video = VideoData();
    // Has to precede BeginBattle, because the deployment takes its stage id from the stage info.
    m_holder.StageInfo().Init(video);
    // A server battle has no scene to wait for and begins within this call. The others begin when
    // the scene calls back.
    if (HasFlags(cPush->SyncMode, BattleMode::ServerBattle))
        return BeginBattle(cPush);

    RootHolder& root = m_holder.Root();
    // The callback may come after the battle's holder is gone, so it keeps only a weak reference
    // and touches `this` only once that is locked. The start record is shared, and so outlives the
    // caller.
    const Action onReady = [this, cPush, owner = root.weak_from_this(), battle = root.BattleSerial()] {
        const std::shared_ptr<RootHolder> pinned = owner.lock();
        // A later battle has a scene of its own coming.
        if (pinned && (battle == pinned->BattleSerial() || !m_videoData))
            BeginBattle(cPush);
    };
    BattleHooks::Current().GoToBattleScene(m_holder, video.m_sceneType, video.m_stageId, onReady);
}

void LVideoAgency::BeginBattle(const std::shared_ptr<CPushBeginWar>& cPush) {
    if (!m_videoData || m_videoData->IsDestroy())
        return AbandonBattle(*cPush);
    // The messages were added kind by kind rather than by frame, so they are put in order before
    // anything is generated or deployed.
    OrderWrappers();
    GenerateReplayRecords();
    // Only a battle that has gone to its own scene has one to leave.
    const bool hasScene = !HasFlags(cPush->SyncMode, BattleMode::ServerBattle);
    m_holder.DeployBothSides(cPush, hasScene ? SceneType::SCENE_WORLD_MAP : SceneType::SCENE_NONE);
}

// A tutorial's own battle is left to the tutorial's script. Any other goes: a tutorial step that runs
// meanwhile, such as one that waits for a window from the login on, would hold the player in a scene
// without a battle.
void LVideoAgency::AbandonBattle(const CPushBeginWar& cPush) {
    XLog::LogError("BeginBattleReport Failed !");
    // Asks the default battle's triggers rather than this holder's. Without a trigger manager no
    // guide counts as running, and the battle scene is left.
    const ITriggerMgr* triggers = LInterface::DefaultBattle().LogicHolder().TriggerMgr();
    if (HasFlags(cPush.SyncMode, BattleMode::GuideBattle) && triggers && triggers->IsGuideRunning())
        return;
    m_holder.Root().ExitBattleScene(BattleExitReason::VideoDataIsNull, SceneType::SCENE_WORLD_MAP);
    BattleHooks::Current().ShowNotice("战斗异常");
}

}  // namespace Zorlo
