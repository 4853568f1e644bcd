#include "framework/core/ActionQueue.h"

namespace Zorlo {

void ActionQueue::Append(Action action) {
    const std::scoped_lock lock(m_lock);
    m_waiting.push_back(std::move(action));
}

void ActionQueue::RunAll() {
    std::vector<Action> taken;
    {
        const std::scoped_lock lock(m_lock);
        taken.swap(m_waiting);
    }
    for (auto action = taken.begin(); action != taken.end(); ++action) {
        try {
            (*action)();
        } catch (...) {
            // Dropping the rest could lose a logout, and with it every later one.
            const std::scoped_lock lock(m_lock);
            m_waiting.insert(m_waiting.begin(), action + 1, taken.end());
            throw;
        }
    }
}

}  // namespace Zorlo
