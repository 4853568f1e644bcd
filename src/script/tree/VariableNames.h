/// The variables that a script's statements name, each with the slot in which a running script keeps it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/containers/XMap.h"

namespace Zorlo {

/// Counts from 0, within one script.
enum class VariableSlot : uint32_t { Unlinked = UINT32_MAX };

class VariableNames {
public:
    /// The name's slot, which is the next one if the name is new.
    VariableSlot Add(std::string_view name) {
        m_slots.TryAdd(std::string(name), static_cast<VariableSlot>(Count()));
        return m_slots[name];
    }

    /// Null for a name that no statement uses.
    const VariableSlot* Find(std::string_view name) const { return m_slots.Find(name); }
    size_t Count() const { return static_cast<size_t>(m_slots.Count()); }

private:
    XMap<std::string, VariableSlot> m_slots;
};

}  // namespace Zorlo
