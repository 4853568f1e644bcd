/// The view side of the displayed battle. Only the root holder of key 0 makes one, so every view of the
/// client belongs to that one battle. It owns the client field and a clock on the lazy axis, which runs by
/// rendered frames, and passes the root's life-cycle calls on to them.
#pragma once

#include <memory>

#include "battle/flow/parts/IUIHolder.h"

namespace Zorlo {

class BasicTimerMgr;
class BattleAIRobotMgr;
class BattleClientField;
class BattleClientMgr;

class UIHolder final : public IUIHolder {
public:
    explicit UIHolder(RootHolder& root);
    ~UIHolder() override;

    std::string ToString() const override { return "UIHolder"; }
    /// The clock of LazyAxis. The solo manager hands it to every view that no running solo holds.
    ITimerMgr& timerMgr() const override;

    /// Begins the field and drops every view timer.
    void DoBegin() override;
    /// The view timers of the displayed battle are left running: the next DoBegin drops them.
    void DoEnd() override;
    void Pause() override;
    /// Tells the field whether a solo is running, so that its performers stay paused or not.
    void Resume() override;
    void OnSoloBegin() override;
    void OnSoloEnd() override;

    /// The client field as the logic sees it.
    IBattleClientMgr& BattleClientMgr() override;
    /// The client field itself, with the operations that the views and the cameras use.
    BattleClientField& ClientField() const;
    /// The same field, with the tint of the units that an aimed skill covers.
    Zorlo::BattleClientMgr& ClientMgr() const { return *m_battleClientMgr; }

    /// The robots that play computer opponents' cards.
    BattleAIRobotMgr& AIRobotMgr() const { return *m_aiRobotMgr; }

    /// Runs the robots, then advances the view timers, by the rendered frame's milliseconds. The views
    /// themselves run by logic frames, from the field's OnRun.
    void OnRun(int32_t deltaTimes) override;

    void LeaveToScene(SceneType toScene) override;
    void PlaySound(int32_t soundId, float delaySeconds) override;

private:
    std::unique_ptr<Zorlo::BattleClientMgr> m_battleClientMgr;
    std::unique_ptr<BasicTimerMgr> m_timerMgr;
    std::unique_ptr<BattleAIRobotMgr> m_aiRobotMgr;
};

}  // namespace Zorlo
