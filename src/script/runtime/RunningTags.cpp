#include "script/runtime/RunningTags.h"

#include <algorithm>
#include <utility>

#include "battle/flow/holders/LHolder.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"

namespace Zorlo {

namespace {

/// A tag that a pass would leave as it is.
bool IsWaiting(ILScriptLco& lco) {
    return lco.GetState() == LScriptTaskState::ON_RUNNING &&
           lco.Continue() == LScriptExecRc::EXECUTE_RESULT_RUN;
}

/// Starts a queued tag, and tells whether the tag stays in the list.
bool GoesOn(ILScriptLco& lco) {
    switch (lco.GetState()) {
        case LScriptTaskState::WAIT_FOR_ENDED: return false;
        case LScriptTaskState::ON_RUNNING: return lco.Continue() == LScriptExecRc::EXECUTE_RESULT_RUN;
        case LScriptTaskState::WAIT_FOR_START:
            lco.Start();
            return lco.GetResult() == LScriptExecRc::EXECUTE_RESULT_RUN;
    }
    lco.script().holder().Logger().LogError("lco state error:" + EnumName(lco.GetState()));
    return true;
}

}  // namespace

bool RunningTags::Contains(int32_t tagId) const {
    return std::ranges::find(m_tags, tagId, &ILScriptLco::GetTagId) != m_tags.end();
}

void RunningTags::Add(std::shared_ptr<ILScriptLco> lco) {
    if (!m_endsAreNoted || !IsWaiting(*lco))
        m_hasNews = true;
    m_tags.push_back(std::move(lco));
}

// What changes while the pass runs is news for the next one; a pass cut short by an error leaves tags
// unvisited.
void RunningTags::RunPass() {
    if (m_endsAreNoted && !std::exchange(m_hasNews, false))
        return;
    m_next = 0;
    try {
        for (bool isLast = false; !isLast && m_next < m_tags.size();) {
            std::shared_ptr<ILScriptLco> lco = m_tags[m_next++];
            isLast = m_next == m_tags.size();
            if (!GoesOn(*lco))
                Remove(std::move(lco));
        }
    } catch (...) {
        m_hasNews = true;
        throw;
    }
}

void RunningTags::Stop(std::string_view tagName) {
    for (size_t i = 0; i < m_tags.size();) {
        if (m_tags[i]->GetTagName() == tagName)
            Remove(m_tags[i]);
        else
            ++i;
    }
}

void RunningTags::StopAll() {
    Tags stopped(m_tags.get_allocator());
    stopped.swap(m_tags);
    for (const std::shared_ptr<ILScriptLco>& lco : stopped)
        lco->Release();
}

void RunningTags::Remove(std::shared_ptr<ILScriptLco> lco) {
    if (const auto place = std::ranges::find(m_tags, lco); place != m_tags.end()) {
        if (static_cast<size_t>(place - m_tags.begin()) < m_next)
            --m_next;
        m_tags.erase(place);
    }
    lco->Release();
}

}  // namespace Zorlo
