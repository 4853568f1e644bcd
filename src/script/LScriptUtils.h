/// What built-ins use to read their arguments and to say where an error happened.
#pragma once

#include "script/values/LRVSpan.h"

namespace Zorlo {

class ILScript;
class ILScriptLco;
class LHolder;

namespace LScriptUtils {

// `argsLength` is the count that the built-in was given. A reader whose index lies outside it logs on the
// battle's logger, and answers false and a default. The kind is not checked: a wrong one is the getter's to
// log.

bool ValidateArg(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength);

template <class Result>
using ArgReader = bool(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength, Result& result);

ArgReader<bool> TryGetArg_Bool;
ArgReader<std::optional<std::string>> TryGetArg_String;
ArgReader<int32_t> TryGetArg_Int;
ArgReader<uint32_t> TryGetArg_UInt;
ArgReader<float> TryGetArg_Float;
ArgReader<int64_t> TryGetArg_Long;
ArgReader<XVector3> TryGetArg_XVector3;

/// Like ValidateArg, and refuses an undefined value too.
bool ValidateDefinedArg(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength);

/// Through LRV::GetValue, whose errors it passes on.
template <class T>
bool TryGetArg(LHolder& holder, LRVSpan args, int32_t index, int32_t argsLength, ValueOf<T>& result) {
    const bool valid = ValidateDefinedArg(holder, args, index, argsLength);
    result = valid ? args[index].GetValue<T>() : ValueOf<T>();
    return valid;
}

std::string GetScriptTrace(const ILScript& script, const ILScriptLco* lco, std::string_view argsDesc);

}  // namespace LScriptUtils

}  // namespace Zorlo
