/// A script's tags that are running or queued, in the order in which they were added. A tag may add and stop
/// others, or all of them, while it is being started.
///
/// A tag that runs and waits has nothing to do in a pass. Where the tags tell their list when they end, a
/// pass runs only after something changed: a tag queued, ended, or let go of a wait without one; otherwise
/// each pass asks every tag.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/core/pools/ScriptPool.h"
#include "script/ILScriptLco.h"

namespace Zorlo {

class RunningTags {
    using Tags =
        std::vector<std::shared_ptr<ILScriptLco>, ScriptPool::Allocator<std::shared_ptr<ILScriptLco>>>;

public:
    /// The list comes from the pool. `endsAreNoted` promises that each tag calls NoteChange when it ends.
    RunningTags(ScriptPool& pool, bool endsAreNoted)
        : m_tags(Tags::allocator_type(pool)), m_endsAreNoted(endsAreNoted) {}

    bool IsEmpty() const { return m_tags.empty(); }
    bool Contains(int32_t tagId) const;

    void Add(std::shared_ptr<ILScriptLco> lco);
    /// A tag of the script ended, or may no longer be waiting: the next pass has to look at every tag.
    void NoteChange() { m_hasNews = true; }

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
    const bool m_endsAreNoted;
    /// False only while every listed tag is known to be running and waiting.
    bool m_hasNews = true;
};

}  // namespace Zorlo
