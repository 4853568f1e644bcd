#include "battle/flow/holders/LHolder.h"

#include "battle/flow/LInterface.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/flow/stage/LBattleStage.h"
#include "battle/flow/timers/BasicTimerMgr.h"
#include "engine/platform/Time.h"
#include "framework/core/pools/ScriptPool.h"
#include "framework/core/pools/XObjectPool.h"
#include "framework/core/tasks/XTaskMgr.h"
#include "math/MathX.h"
#include "script/ILScriptMgr.h"
#include "script/runtime/ScriptLimits.h"
#include "script/values/LinkCutter.h"

namespace Zorlo {

namespace {

constexpr int32_t kFrameMS = XDefine::UNIT_MS_PER_FRAME;

}  // namespace

LHolder::LHolder(RootHolder& root, IUIHolder* uiHolder)
    : GHolder(HolderType::LogicHolder, root, uiHolder), m_scriptRunning(LInterface::ScriptRunning()) {
    m_scriptPool = std::make_unique<Zorlo::ScriptPool>();
    m_linkCutter = std::make_unique<Zorlo::LinkCutter>();
    m_scriptLimits = std::make_unique<Zorlo::ScriptLimits>();
    m_taskMgr = std::make_unique<XTaskMgr>(root.SoloMgr());
    m_battleServerMgr = std::make_shared<LBattleServerMgr>(*this);
    m_scriptMgr = HolderParts::Current().scriptMgr(*this);
    m_timerMgr = std::make_unique<BasicTimerMgr>(root, TimeAxis::StrictAxis);
    if (uiHolder)
        m_battleClientShadow = &uiHolder->BattleClientMgr();
}

LHolder::~LHolder() = default;

void LHolder::DoBegin() {
    m_steps = {};
    GHolder::DoBegin();
    BeginWidgets({m_taskMgr.get(), m_battleServerMgr.get(), m_scriptMgr.get(), m_timerMgr.get()});
}

void LHolder::DoEnd() {
    m_taskMgr->DoEnd();
    m_battleServerMgr->Destroy();
    EndWidgets({m_scriptMgr.get(), m_linkCutter.get(), m_timerMgr.get()});
    // A script's last tag may have left a task waiting.
    m_taskMgr->DoEnd();
    GHolder::DoEnd();
}

LazyClock LHolder::LazyTime() const {
    const IUIHolder* view = Root().ClientHolder();
    if (!view)
        return m_steps;
    const int32_t stepMS = MathX::FixToInt(Engine::Time::DeltaSeconds() * XDefine::UNIT_MS_PER_SECOND);
    return {view->NowFrame(), view->NowTimeMS(), stepMS};
}

void LHolder::OnRunLocal(int32_t deltaTimes) {
    Root().RunAsStep("OnRunLocal", [&] { RunLocalShare(deltaTimes); });
}

void LHolder::OnLogicSync(int32_t bigFrame) {
    Root().RunAsStep("OnLogicSync", [&] { RunLogicShare(bigFrame); });
}

void LHolder::RunLocalShare(int32_t deltaTimes) {
    CountStep(deltaTimes);
    m_scriptMgr->OnRun(TimeAxis::LazyAxis, deltaTimes);
    ObjectPool().OnRun(deltaTimes);
    m_taskMgr->OnRunTask(deltaTimes);
}

// Frames 1 to 9 deploy: the armies stand and the scripts run. Frame 10 starts the fight, and the stage and
// the field run from frame 11 on. What they raise may reach the hot-update layer, or a listener of the
// battle's events, which may begin the next battle there and then (DoBegin): that battle is spared the rest.
void LHolder::RunLogicShare(int32_t bigFrame) {
    const uint32_t battle = Root().BattleSerial();
    const auto isSpared = [&] { return battle != Root().BattleSerial(); };
    CountStep(kFrameMS);

    // 1. The field, by the frame's number.
    if (bigFrame == 1) {
        ShowEvent(ColdEventId::EmbattleBegin);
    } else if (bigFrame == EMBATTLE_FRAME) {
        StartFight();
    } else if (bigFrame > EMBATTLE_FRAME) {
        Core().BattleStage().OnRun(kFrameMS);
        if (!isSpared())
            m_battleServerMgr->OnRun(kFrameMS);
    }
    if (isSpared())
        return;

    // 2. The scripts of the lazy axis, then those of the strict axis.
    m_scriptMgr->OnRun(TimeAxis::LazyAxis, kFrameMS);
    m_scriptMgr->OnRun(TimeAxis::StrictAxis, kFrameMS);
    // 3. The tasks.
    m_taskMgr->OnRunTask(kFrameMS);
    // 4. The displayed battle's views.
    if (m_battleClientShadow)
        m_battleClientShadow->OnRun(kFrameMS);
}

void LHolder::StartFight() {
    // One of this very frame's inputs may have given the battle up.
    if (Root().location() > PlayerState::Battling)
        return;
    ShowEvent(ColdEventId::EmbattleEnd);
    Root().SetLocation(PlayerState::Battling);
    Core().BattleStage().OnBattleStart();
    m_battleServerMgr->OnBattleStart();
}

void LHolder::CountStep(int32_t deltaTimes) {
    m_steps = {m_steps.frame + 1, m_steps.timeMS + deltaTimes, deltaTimes};
}

void LHolder::ShowEvent(ColdEventId eventId) {
    if (NeedUIDisplay())
        SendEvent(std::make_shared<GameEventArgs>(eventId));
}

}  // namespace Zorlo
