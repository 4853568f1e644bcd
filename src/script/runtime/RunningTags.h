/// A script's tags that are running or queued, in the order in which they were added. A tag may add and stop
/// others, or all of them, while it is being started.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "script/ILScriptLco.h"
#include "script/runtime/ScriptPool.h"

namespace Zorlo {

class RunningTags {
    using Tags =
        std::vector<std::shared_ptr<ILScriptLco>, ScriptPool::Allocator<std::shared_ptr<ILScriptLco>>>;

public:
    /// The list comes from the pool.
    explicit RunningTags(ScriptPool& pool) : m_tags(Tags::allocator_type(pool)) {}

    bool IsEmpty() const { return m_tags.empty(); }
    bool Contains(int32_t tagId) const;

    void Add(std::shared_ptr<ILScriptLco> lco) { m_tags.push_back(std::move(lco)); }

    /// Starts the queued tags, and releases those that have ended. A tag that the last one adds waits for the
    /// next pass, but one that an earlier one adds does not.
    void RunPass();

    // These release what they remove.
    void Stop(std::string_view tagName);
    void StopAll();

private:
    void Remove(std::shared_ptr<ILScriptLco> lco);

    Tags m_tags;
    size_t m_next = 0;  ///< Where a pass goes on.
};

}  // namespace Zorlo
