#include "script/debugger/StatementLines.h"

#include "script/tree/StmtCondition.h"
#include "script/tree/StmtTag.h"

namespace Zorlo {

namespace {

void AddLines(const StmtBase& list, std::vector<const StmtBase*>& lines) {
    for (const StmtPtr& stmt : list.m_stmtList) {
        lines.push_back(stmt.get());
        switch (stmt->m_stmtType) {
            case ScriptStmtType::SCRIPT_TYPE_CONDITION: {
                const auto& condition = static_cast<const StmtCondition&>(*stmt);
                if (condition.m_trueStmt)
                    AddLines(*condition.m_trueStmt, lines);
                if (condition.m_falseStmt)
                    AddLines(*condition.m_falseStmt, lines);
                break;
            }
            case ScriptStmtType::SCRIPT_TYPE_FOR: AddLines(*stmt, lines); break;
            default: break;
        }
    }
}

}  // namespace

std::vector<const StmtBase*> StatementLines(const StmtTag& tag) {
    std::vector<const StmtBase*> lines;
    AddLines(tag, lines);
    return lines;
}

}  // namespace Zorlo
