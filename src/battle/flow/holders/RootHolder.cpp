/*
 * Owns the parts of one battle and drives them from begin to end. DoBegin readies the parts and
 * clears the mode and location; StartBattle then sets both from the record and hands it to the
 * logic holder, so DoBegin has to come first. DoEnd, ExitBattleScene and Destroy all lead through
 * OutsideFrame to EndBattle, which ends the parts in a fixed order. The battle serial changes at
 * each begin and end, which lets running code notice that its battle is over.
 */
#include "battle/flow/holders/RootHolder.h"

#include "assets/ABPath.h"
#include "battle/flow/agency/LLocalServer.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/HolderProtos.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/PoolWidget.h"
#include "battle/flow/holders/PubWidget.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/flow/timers/BasicTimerMgr.h"
#include "framework/core/log/XLogInAbstract.h"
#include "net/XProto.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

namespace {

constexpr int32_t kIdleFrameMessages = 100;

std::unique_ptr<XLogInAbstract> CreateLogger() {
    using enum Programmer;
    std::unique_ptr<XLogInAbstract> logger = XLog::CreateInstance();
    logger->Init(ABPath::instance().appId(), kAllLogLevels, {SYS, DEV1, DEV2, DEV3, DEV4},
                 LogSetting::SaveToFile);
    return logger;
}

std::shared_ptr<ZProto::PvpFrameRes> CreateFrameMessage() { return std::make_shared<ZProto::PvpFrameRes>(); }

}  // namespace

// Each part may use those before it.
RootHolder::RootHolder(int32_t holderKey) : m_holderKey(holderKey), m_logger(CreateLogger()) {
    m_protos = std::make_unique<HolderProtos>(IsDefaultHolder());
    m_soloMgr = std::make_unique<Zorlo::SoloMgr>(*this);
    // Other holders get no view, and the null passed on below is what makes their logic holder run
    // without a display.
    if (IsDefaultHolder())
        m_clientHolder = HolderParts::Make(&HolderParts::uiHolder, *this);
    // Comes before the core and the pools, whose constructors already ask the root for the logic
    // holder and its script pool.
    m_logicHolder = std::make_unique<LHolder>(*this, ClientHolder());
    m_core = std::make_unique<LogicCoreWidget>(*this);
    m_pub = std::make_unique<PubWidget>(*this);
    m_pool = std::make_unique<PoolWidget>(*this);
    m_pvpFrameResPool = std::make_unique<XSafePool<ZProto::PvpFrameRes>>(Bind<&CreateFrameMessage>(), nullptr,
                                                                         kIdleFrameMessages);
    m_localServer = std::make_unique<LLocalServer>(*this);
    m_serverAgency = std::make_unique<LServerAgency>(*m_logicHolder);
    m_bigTimeMgr = std::make_unique<BasicTimerMgr>(*this, TimeAxis::RootAxis);
    m_protos->EndConstruction();
}

// Scripts and their owners hold each other, and only the end of the battle parts them.
RootHolder::~RootHolder() {
    // An exception leaving a destructor would terminate the program, so it is logged instead.
    // EndBattle is called directly, not through OutsideFrame, because nothing may wait for an
    // object that is going away.
    try {
        if (m_needsEnd)
            EndBattle();
    } catch (const std::exception& error) {
        XLog::LogError(error);
    }
}

XObjectPool& RootHolder::ObjectPool() const { return m_pool->ObjectPool(); }

std::shared_ptr<ZProto::PvpFrameRes> RootHolder::TakeFrameMessage(int32_t frameNo) const {
    std::shared_ptr<ZProto::PvpFrameRes> message = m_pvpFrameResPool->TakeObject();
    message->set_frameno(frameNo);
    return message;
}

void RootHolder::DoBegin() {
    // An end that is still waiting for its frame belongs to the last battle.
    RunWaitingActions();
    // LHolder::RunLogicShare compares this with the value it read at the start of its frame. If it
    // read 4 and a listener begins the next battle, it finds a higher number and skips the rest of
    // its frame.
    ++m_battleSerial;
    m_needsEnd = true;
    m_bPause = false;
    m_frameSpeedTimes = 1;

    // Undo what a logout did.
    ClearDestroyed();
    m_protos->RestoreLostHandlers();

    m_logger->DoBegin();
    BeginWidgets({&LocalServer(), &ServerAgency(), m_soloMgr.get(), m_bigTimeMgr.get()});
    BeginWidgets({m_core.get(), m_pub.get(), m_pool.get()});
    if (m_clientHolder)
        m_clientHolder->BattleClientMgr().PrepareClientField();
    BeginWidgets({ClientHolder(), m_logicHolder.get()});

    // Cleared after all parts have begun, so a fresh battle has no mode or location until
    // StartBattle gives it one.
    m_syncMode = BattleMode::Undefined;
    m_location = PlayerState::Undefined;
}

bool RootHolder::StartBattle(const std::shared_ptr<CPushBeginWar>& res) {
    RefuseWhileStepping("StartBattle");
    if (!res)
        throw NullError("A battle needs a start record.");
    // The two sides are told apart by user id, so a record with id 7 on both is refused before the
    // mode and location are changed.
    if (res->AUserId == res->BUserId) {
        const std::string reason =
            "StartBattle Error ! AUserId is same with BUserId ! id:" + std::to_string(res->AUserId);
        m_logger->LogError(reason);
        return m_logicHolder->FailToStart(reason);
    }
    // Both are set before the call: a failed start of a displayed battle can end the battle inside
    // it, and the values that EndBattle leaves must not be overwritten afterwards.
    m_syncMode = res->SyncMode;
    m_location = PlayerState::PrepareBattle;
    return m_logicHolder->StartMapBattle(res);
}

void RootHolder::DoEnd() { OutsideFrame(Bind<&RootHolder::EndBattle>(*this)); }

void RootHolder::ExitBattleScene(BattleExitReason reason, SceneType toScene) {
    // The arguments are captured by value, since the action may run after this call has returned.
    // The view is told of the target scene while the battle's parts have not yet ended.
    OutsideFrame([this, reason, toScene] {
        m_logger->Log("ExitBattleScene {0}", EnumName(reason));
        if (toScene != SceneType::SCENE_NONE && m_clientHolder)
            m_clientHolder->LeaveToScene(toScene);
        EndBattle();
    });
}

// The dispatcher is destroyed in a second action, after the end, because parts that are ending may
// still send events.
void RootHolder::Destroy() {
    ExitBattleScene(BattleExitReason::Worker_ForceEnd, SceneType::SCENE_NONE);
    OutsideFrame([this] { XEventDispatcher::Destroy(); });
}

void RootHolder::EndBattle() {
    // The scripts' last words run in here, and may ask for the end once more.
    if (std::exchange(m_isEnding, true))
        return;
    // Runs even if EndParts throws. Otherwise m_isEnding would stay true and every later end would
    // return at once.
    const ScopeExit ended([this] {
        m_isEnding = false;
        m_syncMode = BattleMode::Undefined;
        m_location = PlayerState::Undefined;
    });
    ++m_battleSerial;
    // Cleared before the parts end, so that the destructor does not try again after an end that
    // threw.
    m_needsEnd = false;
    m_location = PlayerState::BattleExit;
    m_frameSpeedTimes = 1;
    EndParts();
}

void RootHolder::EndParts() {
    // The agency goes by the mode in closing the battle's connection.
    EndWidgets({&LocalServer(), &ServerAgency()});
    m_syncMode = BattleMode::Undefined;

    EndWidgets({m_soloMgr.get(), m_bigTimeMgr.get()});
    m_protos->ClearOwnTable();
    EndWidgets({m_core.get(), m_pub.get(), m_pool.get(), ClientHolder(), m_logicHolder.get()});
    // Listeners go only after every part has ended, so events sent during the end still reach
    // them. The logger closes last, as any of the steps above may log.
    RemoveAllEvent(TimeAxis::LazyAxis);
    m_logger->DoEnd();
}

int32_t RootHolder::GetProtoId(const AnyMessage& message) {
    // The id is looked up for the main socket, whichever connection the message is meant for.
    return XProto::GetProtoId(message, XConnectType::SOCKET_MAIN);
}

void RootHolder::RegisterProto(std::string_view messageName, const CmdCallback& callback) {
    m_protos->Register(messageName, callback);
}

void RootHolder::UnregisterProto(std::string_view messageName, const CmdCallback& callback) {
    m_protos->Unregister(messageName, callback);
}

}  // namespace Zorlo
