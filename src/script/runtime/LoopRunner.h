/// Runs a "for" statement, with all that is nested in it, in one go. Nothing inside can wait, and stored
/// scripts rely on how its rules differ from a tag's: a statement that exits or waits does not stop the list
/// that it is in, and only the state that the list ends with reaches the loop.
#pragma once

#include <optional>

#include "script/values/XTableBase.h"

namespace Zorlo {

class LScript;
class LScriptExecResult;
class LScriptLco;
class StmtBase;
class StmtFor;

class LoopRunner {
public:
    LoopRunner(LScript& script, LScriptLco& lco, LScriptExecResult& rc)
        : m_script(script), m_lco(lco), m_rc(rc) {}

    /// For a loop that is in no other. The outcome is left in `rc`. Throws std::logic_error when the body
    /// changes the table.
    void Run(const StmtFor& loop);

private:
    bool RunInner(const StmtFor& loop);
    std::optional<XTableEnumerator> Elements(const StmtFor& loop);
    void RunBody(const StmtFor& loop, const ObjectRef& element);
    void RunList(const StmtBase& list);
    bool Execute(const StmtBase& stmt);

    LScript& m_script;
    LScriptLco& m_lco;
    LScriptExecResult& m_rc;
};

}  // namespace Zorlo
