/*
 * Numbers the tag's statements from 1 when the tag is made, then reports each one's line to the
 * service before it runs.
 */
#include "script/debugger/LDBLco.h"

#include "script/debugger/LDBService.h"
#include "script/debugger/StatementLines.h"
#include "script/runtime/LScript.h"
#include "script/tree/StmtTag.h"

namespace Zorlo {

LDBLco::LDBLco(LHolder& holder, LScript& ownerScript, std::shared_ptr<const StmtTag> tagStmt, LRVSpan tagArgs,
               LDBService* debugger)
    : LScriptLco(holder, ownerScript, std::move(tagStmt), tagArgs), m_debugger(debugger) {
    if (!tag())
        return;
    const std::vector<StatementLine> lines = StatementLines(*tag());
    for (size_t i = 0; i < lines.size(); ++i)
        m_lines.emplace(lines[i].stmt, static_cast<int32_t>(i) + 1);
}

bool LDBLco::HoldsBefore(const StmtBase& stmt) {
    if (m_debugger) {
        const auto line = m_lines.find(&stmt);
        m_debugger->CheckShouldBreak(*this, line == m_lines.end() ? 0 : line->second);
    }
    // Read after the service's check, so that a break made there already holds back this
    // statement.
    return dbState() == LDBState::Pause;
}

}  // namespace Zorlo
