/*
 * Holds tables by weak reference, so watching does not keep them alive, and empties the survivors.
 */
#include "script/values/NestingTables.h"

#include <utility>

namespace Zorlo {

void NestingTables::Watch(const std::shared_ptr<XTableBase>& table) {
    // Drops dead entries before growing: of 8 in a full list, 3 survivors leave the capacity at 8,
    // while 8 survivors raise it to 16.
    if (m_tables.size() == m_tables.capacity()) {
        std::erase_if(m_tables, [](const auto& watched) { return watched.expired(); });
        m_tables.reserve(2 * m_tables.size());
    }
    m_tables.push_back(table);
}

void NestingTables::DoEnd() {
    // The list is taken out first, so a table watched during a Clear joins a new list and does not
    // disturb this walk.
    for (const std::weak_ptr<XTableBase>& watched : std::exchange(m_tables, {})) {
        if (const std::shared_ptr<XTableBase> table = watched.lock())
            table->Clear();
    }
}

}  // namespace Zorlo
