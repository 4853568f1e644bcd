/*
 * Lists a tag's statements by a recursive walk that adds each statement before its children.
 */
#include "script/debugger/StatementLines.h"

#include "script/tree/StmtCondition.h"
#include "script/tree/StmtTag.h"

namespace Zorlo {

namespace {

void AddLines(const StmtBase& list, bool breakable, std::vector<StatementLine>& lines) {
    for (const StmtPtr& stmt : list.m_stmtList) {
        lines.push_back({stmt.get(), breakable});
        switch (stmt->m_stmtType) {
            case ScriptStmtType::SCRIPT_TYPE_CONDITION: {
                const auto& condition = static_cast<const StmtCondition&>(*stmt);
                if (condition.m_trueStmt)
                    AddLines(*condition.m_trueStmt, breakable, lines);
                if (condition.m_falseStmt)
                    AddLines(*condition.m_falseStmt, breakable, lines);
                break;
            }
            case ScriptStmtType::SCRIPT_TYPE_FOR: AddLines(*stmt, false, lines); break;
            default: break;
        }
    }
}

}  // namespace

std::vector<StatementLine> StatementLines(const StmtTag& tag) {
    std::vector<StatementLine> lines;
    AddLines(tag, true, lines);
    return lines;
}

}  // namespace Zorlo
