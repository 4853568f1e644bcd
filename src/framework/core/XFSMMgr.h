/// The small state machine of the start-up, the updater and the network sessions. A change is only
/// requested by GotoState and happens inside OnRun, so no step runs inside the code that asked for it.
#pragma once

#include <memory>

#include "engine/base/Delegate.h"
#include "framework/core/containers/XMap.h"

namespace Zorlo {

enum class StateStage { Start, Running, Exit };

template <class T>
class XFSMMgr {
public:
    struct SimpleFSM {
        T Id;
        StateStage StatePhase;
        Action OnStart;
        Action OnRunning;
        Action OnExit;
    };

    /// Replaces a state of the same id. Every step is optional.
    void AddState(T id, Action start, Action running = nullptr, Action exit = nullptr) {
        m_states.Set(id, std::make_shared<SimpleFSM>(SimpleFSM{id, StateStage::Start, std::move(start),
                                                               std::move(running), std::move(exit)}));
    }

    /// The last request before a run wins. An unknown id leaves the current state exiting for good.
    void GotoState(T id) {
        if (m_rightState) {
            m_leftStateId = m_rightState->Id;
            if (m_rightState->StatePhase == StateStage::Running)
                m_rightState->StatePhase = StateStage::Exit;
        }
        if (const auto* state = m_states.Find(id)) {
            m_nextState = *state;
            m_nextState->StatePhase = StateStage::Start;
        }
    }

    /// Runs the current state's due steps, then makes a requested state current; that one starts in the
    /// next run.
    void OnRun() {
        if (IsIn(StateStage::Start)) {
            m_rightState->StatePhase = StateStage::Running;
            Run(m_rightState->OnStart);
        }
        if (IsIn(StateStage::Running))
            Run(m_rightState->OnRunning);
        if (IsIn(StateStage::Exit))
            Run(m_rightState->OnExit);
        if (m_nextState)
            m_rightState = std::exchange(m_nextState, nullptr);
    }

    /// Null when no state is current.
    const SimpleFSM* GetRightState() const { return m_rightState.get(); }
    T GetRightStateID() const { return m_rightState ? m_rightState->Id : T{}; }
    /// The state that was current at the last GotoState.
    T GetLeftStateId() const { return m_leftStateId; }
    /// A state has been requested, and is not current yet.
    bool HasQueuedState() const { return m_nextState != nullptr; }

    /// Forgets the current and the requested state; the table stays.
    void Destroy() {
        m_rightState = nullptr;
        m_nextState = nullptr;
    }

private:
    bool IsIn(StateStage phase) const { return m_rightState && m_rightState->StatePhase == phase; }

    static void Run(const Action& step) {
        if (step)
            step();
    }

    XMap<T, std::shared_ptr<SimpleFSM>> m_states;
    std::shared_ptr<SimpleFSM> m_rightState;
    std::shared_ptr<SimpleFSM> m_nextState;
    T m_leftStateId{};
};

}  // namespace Zorlo
