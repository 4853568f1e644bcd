/// The variables of one run of a script. Its statements reach theirs by slot; built-ins and skills go by
/// name, and may add names of their own.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/core/pools/ScriptPool.h"
#include "script/tree/VariableNames.h"
#include "script/values/LRObj.h"

namespace Zorlo {

class ScriptVariables {
public:
    /// The slots come from the pool.
    explicit ScriptVariables(ScriptPool& pool) : m_slots(ScriptPool::Allocator<std::optional<LRObj>>(pool)) {}

    /// Gives those names their slots. What has been set so far stays.
    void Link(std::shared_ptr<const VariableNames> names);

    // Null for a variable that has never been set.
    const LRObj* Find(VariableSlot slot) const {
        const std::optional<LRObj>& value = m_slots.at(static_cast<size_t>(slot));
        return value ? &*value : nullptr;
    }
    const LRObj* Find(std::string_view name) const;

    void Set(VariableSlot slot, LRObj value) { m_slots.at(static_cast<size_t>(slot)) = std::move(value); }
    void Set(std::string_view name, LRObj value);

    /// The slots stay valid: a loop's body runs to its end even after it has released its script.
    void Clear();

private:
    const VariableSlot* SlotOf(std::string_view name) const {
        return m_names ? m_names->Find(name) : nullptr;
    }

    std::shared_ptr<const VariableNames> m_names;
    std::vector<std::optional<LRObj>, ScriptPool::Allocator<std::optional<LRObj>>> m_slots;
    XMap<std::string, LRObj> m_others;  ///< Those that no statement names.
};

}  // namespace Zorlo
