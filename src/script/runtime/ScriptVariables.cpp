/*
 * Keeps values in slots for the names it was linked with and in m_others for the rest, and a
 * lookup by name asks SlotOf first.
 */
#include "script/runtime/ScriptVariables.h"

namespace Zorlo {

void ScriptVariables::Link(std::shared_ptr<const VariableNames> names) {
    m_names = std::move(names);
    m_slots.assign(m_names->Count(), std::nullopt);
    // The map is emptied before the walk because Set may put a name without a slot back into it.
    for (auto& [name, value] : std::exchange(m_others, {}))
        Set(name, std::move(value));
}

const LRObj* ScriptVariables::Find(std::string_view name) const {
    const VariableSlot* slot = SlotOf(name);
    return slot ? Find(*slot) : m_others.Find(name);
}

void ScriptVariables::Set(std::string_view name, LRObj value) {
    if (const VariableSlot* slot = SlotOf(name))
        Set(*slot, std::move(value));
    else
        m_others.GetOrAdd(name) = std::move(value);
}

void ScriptVariables::Clear() {
    std::ranges::fill(m_slots, std::nullopt);
    m_others.Clear();
}

}  // namespace Zorlo
