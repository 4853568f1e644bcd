/// The engine's own record of what is due each frame: notices, delayed calls and destructions.
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Zorlo::Engine {

class Schedule {
public:
    static Schedule& Instance();

    /// Enters a component that has just been enabled into the passes that it still wants.
    void Enlist(Component& component);
    void CallAfter(Handle<Object> owner, float seconds, Action action);
    void DestroyAfter(Handle<Object> object, float seconds);

    void RunStarts();
    void RunUpdates();
    void RunDelayedCalls();
    void RunLateUpdates();
    void RunDestructions();

    static void NotifyPause(bool isPause);
    static void NotifyQuit();

private:
    using Pass = std::vector<Handle<Component>>;
    using Subscription = Component::Subscription Component::*;

    struct Appointment {
        Handle<Object> object;
        double dueSeconds;
        Action action;
    };

    static void RunPass(Pass& pass, Subscription subscription, void (Component::*notice)());

    Pass m_starts;
    Pass m_updates;
    Pass m_lateUpdates;
    std::vector<Appointment> m_calls;
    std::vector<Appointment> m_destructions;
};

}  // namespace Zorlo::Engine
