/// What a battle's step means for the rest of the client: its windows and notices, its sends and closes, its
/// scene switch. While the step runs, each waits here in the order in which the battle asked for it, and they
/// all go out once the step has returned, so that nothing outside runs, and touches the battle, in the
/// middle.
#pragma once

#include <deque>

#include "engine/base/Delegate.h"

namespace Zorlo {

class BattleOutbox {
public:
    bool IsEmpty() const { return m_effects.empty(); }
    void Post(Action effect);
    /// Every effect, oldest first, those that the effects post meanwhile included. One that throws leaves the
    /// rest waiting for the next call.
    void SendAll();

private:
    std::deque<Action> m_effects;
};

}  // namespace Zorlo
