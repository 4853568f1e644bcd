/// The order in which a hero uses its skills: an opening, once, and then a round that repeats. Both name
/// skills by their position in the hero's list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Zorlo {

class SkillQueue {
public:
    SkillQueue() = default;
    SkillQueue(std::vector<int32_t> opening, std::vector<int32_t> repeating)
        : m_positions(std::move(opening)), m_repeatFrom(m_positions.size()) {
        m_positions.insert(m_positions.end(), repeating.begin(), repeating.end());
    }

    /// Without a round, the first skill follows the opening for good.
    int32_t Current() const { return m_cursor < m_positions.size() ? m_positions[m_cursor] : 0; }
    void Advance() {
        if (++m_cursor >= m_positions.size())
            m_cursor = m_repeatFrom;
    }

private:
    std::vector<int32_t> m_positions;
    size_t m_repeatFrom = 0;
    size_t m_cursor = 0;
};

}  // namespace Zorlo
