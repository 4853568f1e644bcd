#include "battle/view/field/UIHolder.h"

#include <memory>

#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/flow/timers/BasicTimerMgr.h"
#include "battle/view/field/BattleClientMgr.h"
#include "battle/view/robot/BattleAIRobotMgr.h"
#include "framework/scene/MusicMgr.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneOpenParam.h"
#include "worldmap/MapMgr.h"

namespace Zorlo {

UIHolder::UIHolder(RootHolder& root)
    : IUIHolder(root),
      m_battleClientMgr(std::make_unique<Zorlo::BattleClientMgr>(*this)),
      m_timerMgr(std::make_unique<BasicTimerMgr>(root, TimeAxis::LazyAxis)),
      m_aiRobotMgr(std::make_unique<BattleAIRobotMgr>(*this)) {}

UIHolder::~UIHolder() = default;

ITimerMgr& UIHolder::timerMgr() const { return *m_timerMgr; }

IBattleClientMgr& UIHolder::BattleClientMgr() { return *m_battleClientMgr; }

BattleClientField& UIHolder::ClientField() const { return *m_battleClientMgr; }

void UIHolder::DoBegin() {
    GHolder::DoBegin();
    m_battleClientMgr->DoBegin();
    m_timerMgr->DoBegin();
    m_aiRobotMgr->DoBegin();
}

// The displayed battle's view timers outlive it on purpose: the tutorial's waits run across battles, and
// the next DoBegin drops what is left.
void UIHolder::DoEnd() {
    if (!Root().IsDefaultHolder())
        m_timerMgr->DoEnd();
    m_aiRobotMgr->DoEnd();
    m_battleClientMgr->DoEnd();
    GHolder::DoEnd();
}

void UIHolder::Pause() { m_battleClientMgr->Pause(false); }

void UIHolder::Resume() { m_battleClientMgr->Resume(Root().SoloMgr().IsActive()); }

void UIHolder::OnSoloBegin() { m_battleClientMgr->OnSoloBegin(); }

void UIHolder::OnSoloEnd() { m_battleClientMgr->OnSoloEnd(); }

void UIHolder::OnRun(int32_t deltaTimes) {
    m_aiRobotMgr->OnRun(deltaTimes);
    m_timerMgr->OnRun(deltaTimes);
}

// Whatever the target, the switch goes behind the world map's loading window.
void UIHolder::LeaveToScene(SceneType toScene) {
    auto param = std::make_shared<SceneOpenParam>(this, toScene);
    param->SetLoadingGroupId(LoadingGroupId::WorldMap);
    // Once the world map is open it centres on the player's own position.
    param->SetCallback(Bind<&MapMgr::GoToSelfPosStatic>());
    GUInterface::SceneMgr().GoToScene(std::move(param));
}

void UIHolder::PlaySound(int32_t soundId, float delaySeconds) {
    GUInterface::MusicMgr().Play(soundId, delaySeconds, false);
}

}  // namespace Zorlo
