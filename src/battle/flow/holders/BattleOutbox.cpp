#include "battle/flow/holders/BattleOutbox.h"

namespace Zorlo {

void BattleOutbox::Post(Action effect) { m_effects.push_back(std::move(effect)); }

// An effect may send out the rest itself: each is taken off before it runs.
void BattleOutbox::SendAll() {
    while (!m_effects.empty()) {
        const Action effect = std::move(m_effects.front());
        m_effects.pop_front();
        effect();
    }
}

}  // namespace Zorlo
