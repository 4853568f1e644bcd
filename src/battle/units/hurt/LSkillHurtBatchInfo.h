/// What a skill did to a list of targets: a record for each, or null where one was skipped.
#pragma once

#include <vector>

#include "battle/units/hurt/LSkillHurtInfo.h"
#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

class LSkillHurtBatchInfo final : public ScriptReferent {
public:
    /// Its list of records is in the pool too.
    LSkillHurtBatchInfo(size_t size, ScriptPool& pool) : m_records(size, Records::allocator_type(pool)) {}

    int32_t GetSize() const { return static_cast<int32_t>(m_records.size()); }
    /// Throws std::out_of_range.
    std::shared_ptr<LSkillHurtInfo>& operator[](size_t index) { return m_records.at(index); }
    void Destroy() { m_records.clear(); }

private:
    using Records =
        std::vector<std::shared_ptr<LSkillHurtInfo>, ScriptPool::Allocator<std::shared_ptr<LSkillHurtInfo>>>;
    Records m_records;
};

}  // namespace Zorlo
