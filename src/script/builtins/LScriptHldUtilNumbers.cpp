/*
 * Answers the built-ins of arithmetic and chance, along with the two log calls that do nothing.
 * Most workers compute one value and hand it to rc.Finish, while a zero divisor ends in rc.Error
 * instead. The calls that take any number of values share one fold, and so its single precision
 * and its start from 0. Random alone touches the battle's state, as it advances the generator
 * there.
 */
#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldUtil.h"

namespace Zorlo::LScriptHldUtil {

namespace {

/// Combines the values in order, in single precision, starting from 0.
float Fold(LRVSpan values, auto combine) {
    // Also the result for a call without values, which is how max, min and sum of nothing give 0.
    // Because float additions round at each step, the order of the values can change a sum.
    float result = 0;
    for (const LRV& value : values)
        result = combine(result, LRObj::ParseFrom(value).GetFloat());
    return result;
}

}  // namespace

void Handle_add_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, const LRV& left,
                     const LRV& right) {
    // Takes the raw script values and lets LRV::Add decide how they combine; only the outcome is
    // read as a double. The other operators work on LRObj operands.
    rc.Finish(left.Add(right).GetDouble());
}

void Handle_sub_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, const LRObj& left,
                     const LRObj& right) {
    rc.Finish(left.Sub(right));
}

void Handle_mul_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, const LRObj& left,
                     const LRObj& right) {
    rc.Finish(left.Mul(right));
}

void Handle_div_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                     const LRObj& left, const LRObj& right) {
    // Tested before Div is reached, so a zero divisor ends the call with an error and never with a
    // number.
    if (right.GetFloat() == 0)
        return rc.Error(script, "", handleObj, lco, "Handle_div_Real failed, right value is 0!!");
    rc.Finish(left.Div(right));
}

void Handle_max_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, LRVSpan values) {
    // The values 2, 7 and 5 take the result from 0 to 2, then to 7, where it stays. A NaN compares
    // false and is passed over, so it cannot become the result.
    rc.Finish(Fold(values, [](float greatest, float value) { return value > greatest ? value : greatest; }));
}

void Handle_min_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, LRVSpan values) {
    // Only a value below 0 can replace the start: 4, -2 and 3 give -2. As in max, a NaN is passed
    // over.
    rc.Finish(Fold(values, [](float least, float value) { return value < least ? value : least; }));
}

void Handle_sum_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, LRVSpan values) {
    // FixMilli is applied once, to the finished total. Applying it at each addition could give
    // another sum.
    rc.Finish(MathX::FixMilli(Fold(values, std::plus())));
}

void Handle_mod_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                     int32_t left, int32_t right) {
    // Has to come first: DivideOrZero would let a zero divisor through, and the subtraction would
    // then return the left operand as if it were a remainder.
    if (right == 0) {
        return rc.Error(script, SpacedArgsDesc(left, right), handleObj, lco,
                        "Handle_mod_Real failed, right value is 0!!");
    }
    // Not %, which traps on the smallest integer over -1.
    rc.Finish(left - right * MathX::DivideOrZero(left, right));
}

void Handle_Random(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                   int32_t argsLength, LRVSpan args) {
    // Checked here because CallWorker throws on a missing argument and ignores a surplus one. This
    // way both end in an error that names the count.
    if (argsLength != 2) {
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_Random failed, it takes 2 args, count:{}", argsLength));
    }
    CallWorker(Handle_Random_Real, script, handleObj, lco, rc, args);
}

void Handle_Random_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, int32_t min,
                        int32_t max) {
    // Draws from the same generator as the random points, so each call moves the sequence on for
    // all of them. Calling it once more or once less changes later results of the battle.
    rc.Finish(script.holder().Core().Random().Range(min, max));
}

void Handle_print_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, LRVSpan) {
    // Finish is still needed with nothing to return: a state left unset would end the tag as an
    // error does.
    rc.Finish();
}

void Handle_SaveLog_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, LRVSpan) {
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldUtil
