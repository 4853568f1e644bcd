/*
 * Checks the index of a built-in's argument and reads the value there, turning a bad index into a
 * logged refusal. The readers for single types all pass through Read, which asks ValidateArg
 * before it calls the getter. ValidateDefinedArg shares the range test in InRange and then looks
 * at the value as well.
 */
#include "script/LScriptUtils.h"

#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/ILScriptLco.h"

namespace Zorlo::LScriptUtils {

namespace {

bool Refuse(LHolder& holder, std::string_view complaint) {
    holder.Logger().LogError(complaint);
    return false;
}

// One bad call logs one line, by the first test that fails: index -1 gives the first complaint
// whatever the count, index 0 of 0 arguments gives `whenEmpty`, and index 2 of 2 gives the last.
bool InRange(LHolder& holder, int32_t index, int32_t argsLength, std::string_view whenEmpty) {
    if (index < 0)
        return Refuse(holder, "TryGetArg error,index smaller then 0");
    if (argsLength <= 0)
        return Refuse(holder, whenEmpty);
    return index < argsLength || Refuse(holder, "TryGetArg error,index is out of range");
}

// `getter` is a pointer to a member function of LRV. `result` is overwritten on a refusal too, so
// a caller's earlier value never survives; without a `fallback` it becomes the type's empty value,
// such as 0 or false.
template <class Result>
bool Read(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength, auto getter, Result& result,
          const Result& fallback = {}) {
    const bool valid = ValidateArg(holder, args, index, argsLength);
    // The span is indexed only after the check, and must hold at least `argsLength` values, the
    // one bound tested.
    result = valid ? (args[index].*getter)() : fallback;
    return valid;
}

}  // namespace

bool ValidateArg(LHolder& holder, LRVSpan, int32_t index, int32_t argsLength) {
    return InRange(holder, index, argsLength, "ValidateArg error,argsLength smaller then 0");
}

bool ValidateDefinedArg(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength) {
    if (!InRange(holder, index, argsLength, "TryGetArg error,argsLength smaller then 1"))
        return false;
    // Safe to index only because InRange has already returned true.
    return !args[index].IsUndefined() || Refuse(holder, "TryGetArg error,base val is undefined");
}

bool TryGetArg_Bool(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength, bool& result) {
    return Read(holder, args, index, argsLength, &LRV::GetBool, result);
}

bool TryGetArg_String(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength,
                      std::optional<std::string>& result) {
    // The explicit fallback makes a refused read yield a string that is present, where Read's own
    // default would yield nullopt.
    return Read(holder, args, index, argsLength, &LRV::GetString, result, {""});
}

bool TryGetArg_Int(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength, int32_t& result) {
    return Read(holder, args, index, argsLength, &LRV::GetInt, result);
}

bool TryGetArg_UInt(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength, uint32_t& result) {
    return Read(holder, args, index, argsLength, &LRV::GetUInt, result);
}

bool TryGetArg_Float(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength, float& result) {
    return Read(holder, args, index, argsLength, &LRV::GetFloat, result);
}

bool TryGetArg_Long(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength, int64_t& result) {
    return Read(holder, args, index, argsLength, &LRV::GetLong, result);
}

bool TryGetArg_XVector3(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength, XVector3& result) {
    return Read(holder, args, index, argsLength, &LRV::GetVector3, result);
}

// `lco` may be null, for an error outside a running tag; `script` must exist.
std::string GetScriptTrace(const ILScript& script, const ILScriptLco* lco, std::string_view argsDesc) {
    return fmt::format(" scriptName:{}, scriptTag:{}, runtime:{}", script.GetScriptName(),
                       lco ? lco->GetTagName() : "", argsDesc);
}

}  // namespace Zorlo::LScriptUtils
