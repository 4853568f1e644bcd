// What operands, assignments, calls and conditions do. This is where scripts spend their time, so they share
// a file in which they can be inlined into one another, and whatever builds a message is kept out of line.
#include <fmt/core.h>

#include "framework/core/log/XLog.h"
#include "script/LScriptObject.h"
#include "script/LScriptUtils.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/runtime/LScript.h"
#include "script/runtime/LScriptLco.h"
#include "script/tree/StmtCondition.h"
#include "script/tree/StmtFunction.h"
#include "script/tree/StmtKV.h"
#include "script/tree/StmtVardef.h"
#include "script/values/LRVCallRun.h"

namespace Zorlo {

using enum LScriptExecRc;

namespace {

// Evaluates operands and runs the assignments, calls and conditions of a script tree. One
// LScriptExecResult travels through the nested calls: a statement leaves its state and return
// value there, and the caller must read them before the next evaluation overwrites them.
// LMidVal::CalcuValue supplies values to the statements and runs a nested statement when the
// operand is one. StmtFunction evaluates its arguments before it calls the built-in's handler, and
// StmtCondition uses the boolean left by its combined test to choose a branch.
[[gnu::cold, gnu::noinline]] void LogFailedOperand(const StmtBase& stmt, const LScript& script,
                                                   const LScriptObject* handleObj, const LScriptLco& lco,
                                                   const LScriptExecResult& rc) {
    // An operand needs its value at once, so a statement that is still running is reported as
    // unsupported, with a script trace. In the other case rc carries an error text and description
    // to log.
    if (rc.IsRunning()) {
        script.LogError(fmt::format("CalcuValue error, unsupport function type{}. {} script:{}",
                                    LScriptUtils::GetScriptTrace(script, &lco, ""), stmt.ToString(),
                                    script.GetScriptName()));
    } else {
        script.LogError(fmt::format("{}\nLMidVal.CalcuValue.{}\n{}.  handleObj:{} script:{}",
                                    rc.ErrorInfo().value_or(""), stmt.ToString(), rc.Desc.value_or(""),
                                    TextOf(handleObj), script.GetScriptName()));
    }
}

[[gnu::cold, gnu::noinline]] void LogUndefinedComparison(const LScript& script, const LScriptLco& lco,
                                                         const LRObj& left, const LRObj& right) {
    script.LogError(fmt::format(
        "ScriptStmtCondItem.Execute lefthVal or rightNumber is undefined,{}   tag:{},leftVal {}, rightVal {}",
        script.ToString(), lco.GetTagName(), left.ToString(), right.ToString()));
}

// An exception carries no stack trace, so its type stands where that would.
[[gnu::cold, gnu::noinline]] void FailWith(const std::exception& error, std::string_view funcName,
                                           const LScript& script, const LScriptLco& lco,
                                           LScriptExecResult& rc) {
    rc.Error(script, "", nullptr, &lco,
             fmt::format("{} {} {}", funcName, error.what(), TypeName(typeid(error))));
}

/// These two kinds of script are what acts for an object after its death.
bool OutlivesItsObject(const LScript& script) {
    return script.GetScriptType() == LScriptType::SCRIPT_TYPE_OBJECT_PASSIVE_CTRL ||
           script.GetScriptType() == LScriptType::SCRIPT_TYPE_SKILL_DEATH;
}

// The kinds that StmtCondCombine accepts as items. Both leave a boolean in rc, and since a
// combination is one of them, tests can be nested.
bool IsConditionPart(const StmtBase& stmt) {
    return stmt.m_stmtType == ScriptStmtType::SCRIPT_TYPE_CONDITION_ITEM ||
           stmt.m_stmtType == ScriptStmtType::SCRIPT_TYPE_CONDITION_COMBINE;
}

}  // namespace

// Reached by kinds that do not override Execute; they fail with an exception and leave rc
// untouched.
void StmtBase::Execute(LScript&, LScriptObject*, LScriptLco&, LScriptExecResult&) const {
    throw NotImplementedError("A statement of kind " + EnumName(m_stmtType) + " cannot be executed.");
}

// Operands.

LRObj LMidVal::CalcuValue(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                          LScriptExecResult& rc) const {
    // A statement sets its own state in rc, so it is handled before Finish() below.
    if (m_source == Source::Statement)
        return ResultOfStatement(script, handleObj, lco, rc);
    // A constant or variable is available at once. This has to precede the lookup, because
    // ReportUnset may replace the finished state with an error.
    rc.Finish();
    if (m_source == Source::Constant)
        return m_constant;
    const LRObj* value = script.FindVariable(m_slot);
    // A variable that exists but holds undefined is treated like a missing one.
    if (value && !value->IsUndefined()) [[likely]]
        return *value;
    return ReportUnset(script, rc);
}

// An unset Self operand is no error: rc keeps the finished state set by CalcuValue. Other sources
// are logged and turn the state into an error. Both return an empty value.
LRObj LMidVal::ReportUnset(const LScript& script, LScriptExecResult& rc) const {
    const std::string& name = std::get<std::string>(m_midObj);
    script.GetScriptVar(m_slot, name);  // For its line in the log.
    if (m_source != Source::Self) {
        script.LogError(fmt::format("script use undefined Variable!!! ScriptName:{}, VarName:{}",
                                    script.GetScriptName(), name));
        rc.ExeState = EXECUTE_RESULT_ERR;
    }
    return {};
}

LRObj LMidVal::ResultOfStatement(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                                 LScriptExecResult& rc) const {
    const StmtBase& stmt = *std::get<StmtPtr>(m_midObj);
    // The nested statement gets no handle object, so a call without an owner acts on the script's
    // source object. In a.f(g()), g runs on the source and not on a; handleObj serves only the log
    // below.
    stmt.Execute(script, nullptr, lco, rc);
    if (rc.ExeState != EXECUTE_RESULT_ERR && !rc.IsRunning()) [[likely]]
        return rc.GetReturnVal();
    // The caller gets kNull, while rc keeps the failed or running state for it to test.
    LogFailedOperand(stmt, script, handleObj, lco, rc);
    return kNull;
}

void StmtKV::Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                     LScriptExecResult& rc) const {
    rc.SetReturnVal(midVal.CalcuValue(script, handleObj, lco, rc));
}

void StmtVardef::Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                         LScriptExecResult& rc) const {
    LRObj value = midVal.CalcuValue(script, handleObj, lco, rc);
    // The variable is written only after the value has finished, so a failed or running call
    // leaves its old value in place.
    if (rc.IsFinish())
        script.SetVariable(m_slot, std::move(value));
    else
        script.LogError("StmtVardef.ExeState not finish!");
}

// Calls.

void StmtFunction::Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                           LScriptExecResult& rc) const {
    // Decides which object the call acts on: the named owner if there is one, otherwise the handle
    // object of the caller.
    if (funcOwner.empty())
        return ExecuteImpl(script, handleObj, lco, rc);
    const LRObj* variable = script.GetScriptVar(m_ownerSlot, funcOwner);
    // A missing owner variable does not stop the call, which goes on with handleObj.
    if (!variable)
        return ExecuteImpl(script, handleObj, lco, rc);
    // Held here, because the call may overwrite the variable.
    std::shared_ptr<LScriptObject> owner;
    try {
        owner = variable->GetValue<LScriptObject>();
    } catch (const CastError&) {
        return rc.Error(script, "", handleObj, &lco, "func owner is not an object, name:" + funcOwner);
    }
    ExecuteImpl(script, owner.get(), lco, rc);
}

// Checks that the source, the target and the built-in allow the call, then evaluates the arguments
// and runs the handler. Exceptions derived from std::exception, from an argument or from the
// handler, end as an error in rc.
void StmtFunction::ExecuteImpl(LScript& script, LScriptObject* target, LScriptLco& lco,
                               LScriptExecResult& rc) const {
    LScriptObject* const src = script.GetSrcObject().get();
    // Without a living source the script ends with EXIT, not with an error. The kinds named in
    // OutlivesItsObject may go on with a destroyed source, but not without one.
    if (!src || (src->IsDestroyed() && !OutlivesItsObject(script))) {
        rc.ExeState = EXECUTE_RESULT_EXIT;
        return;
    }
    if (!target)
        target = src;

    const LScriptHandlerDef* const builtin = script.builtins().GetFunction(m_funcId);
    if (!builtin) [[unlikely]]
        return rc.Error(script, "", target, &lco, "func handler not exists, name:" + funcName);
    // The target is tested before the source. When a destroyed source is its own target, a
    // built-in not available in death therefore gives an error; when the target is another, living
    // object, the test below gives EXIT.
    if (target->IsDestroyed() && !builtin->m_bDeathAvailable)
        return rc.Error(script, "", target, &lco, "func handler is death!");
    if (src->IsDestroyed() && !builtin->m_bDeathAvailable) {
        rc.ExeState = EXECUTE_RESULT_EXIT;
        return;
    }

    // A copy, because a call among the arguments may empty the registry.
    const ScriptHandleSpanDele handler = builtin->m_handleFunc;
    try {
        // An argument that fails has been logged, and the call goes ahead with what it gave.
        LRVCallRun args;
        // Arguments are evaluated from left to right and share rc, so each one overwrites the
        // state left by the one before.
        for (const LMidVal& arg : m_args)
            args.Add(arg.CalcuValue(script, target, lco, rc));
        // Removes the state and value that the arguments left, so that the handler does not start
        // from the outcome of the last one.
        rc.Reset();
        handler(script, target, &lco, rc, args.Length(), args);
    } catch (const std::exception& error) {
        FailWith(error, funcName, script, lco, rc);
    }
}

// Conditions.

bool StmtCondItem::Compare(const LRObj& left, const LRObj& right, LScriptCompareDef compareDef,
                           bool& result) {
    using enum LScriptCompareDef;
    // Numbers are compared as floats, so 16777217 and 16777216 count as equal. The converted
    // values are used only when both sides are numbers.
    const bool areNumbers = left.IsNumber() && right.IsNumber();
    const float a = static_cast<float>(left.value);
    const float b = static_cast<float>(right.value);

    if (compareDef == EQUAL_TO || compareDef == NOT_EQUAL) {
        // The outer comparison flips the answer for NOT_EQUAL: for 3 and 4 the inner test is
        // false, compareDef == EQUAL_TO is false as well, and false == false gives true.
        result = (areNumbers ? a == b : left.IsSame(right)) == (compareDef == EQUAL_TO);
        return true;
    }
    // Ordering is defined for numbers only. Other operands are sent to the default case as
    // UNDEFINED, while the log still names the comparison that was asked for.
    switch (areNumbers ? compareDef : UNDEFINED) {
        case MORE_THAN: result = a > b; return true;
        case LESS_THAN: result = a < b; return true;
        case BIG_EQUAL: result = a >= b; return true;
        case LESS_EQUAL: result = a <= b; return true;
        default: break;
    }
    XLog::LogError("Compare not supported:" + EnumName(compareDef));
    result = false;
    return false;
}

void StmtCondItem::Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                           LScriptExecResult& rc) const {
    const LRObj left = m_leftParam.CalcuValue(script, handleObj, lco, rc);
    // Only a running operand stops the comparison, before the right side is evaluated. After a
    // failed one it goes on with the value received.
    if (rc.IsRunning())
        return;
    const LRObj right = m_rightParam.CalcuValue(script, handleObj, lco, rc);
    if (rc.IsRunning())
        return;

    const bool areDefined = !left.IsUndefined() && !right.IsUndefined();
    if (!areDefined)
        LogUndefinedComparison(script, lco, left, right);
    bool holds = false;
    // Set after both operands, whose evaluation also writes the state. The && keeps undefined
    // values away from Compare, and holds stays false when the comparison fails.
    rc.ExeState =
        areDefined && Compare(left, right, m_compare, holds) ? EXECUTE_RESULT_FINISH : EXECUTE_RESULT_ERR;
    rc.SetReturnVal(holds);
}

void StmtCondCombine::Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                              LScriptExecResult& rc) const {
    // Stays false for an empty list, which therefore gives false, or true under NOT.
    bool holds = false;
    for (const StmtPtr& item : m_stmtList) {
        if (!IsConditionPart(*item)) [[unlikely]] {
            script.LogError("invalid ScriptStmtCond type:" + EnumName(item->m_stmtType));
            return rc.SetReturnVal(false);
        }
        item->Execute(script, handleObj, lco, rc);
        // An unfinished item ends the test with an unnegated false. The state stays in rc, and
        // ChooseBranch looks at it before the boolean.
        if (!rc.IsFinish())
            return rc.SetReturnVal(false);
        holds = rc.GetReturnBool();
        // Stops as soon as the outcome is settled: OR at the first true, AND at the first false.
        // For true, false, true under AND, the third item is not run. With any other logic all
        // items run and the last one decides.
        if (m_inLogic == (holds ? LScriptCompareDef::OR : LScriptCompareDef::AND))
            break;
    }
    // Under NOT the right side is true, so the inequality inverts holds; otherwise holds passes
    // unchanged.
    rc.SetReturnVal(holds != (m_outLogic == LScriptCompareDef::NOT));
}

// Picks the body without running it. Null means that there is no condition, that the test did not
// finish, or that the chosen side has no body.
const StmtCollection* StmtCondition::ChooseBranch(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                                                  LScriptExecResult& rc) const {
    if (!m_condCombine)
        return nullptr;
    m_condCombine->Execute(script, handleObj, lco, rc);
    if (!rc.IsFinish())
        return nullptr;
    const bool holds = rc.GetReturnBool();
    // Clears the test's boolean once it has been read, so that it is not taken for the return
    // value of the whole statement.
    rc.SetReturnVal(LRObj::kNull);
    return (holds ? m_trueStmt : m_falseStmt).get();
}

void StmtCondition::Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                            LScriptExecResult& rc) const {
    // The chosen body is handed back as the return value and is not executed here, so whoever runs
    // this statement has to run the body.
    if (const StmtCollection* branch = ChooseBranch(script, handleObj, lco, rc))
        rc.SetReturnVal(Box(branch));
}

}  // namespace Zorlo
