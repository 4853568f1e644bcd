/// How an adaptor finds the interpreted method that overrides a native one: by name and parameter count in
/// the interpreted class and its interpreted bases, once per adaptor object and entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hotfix/LuaRef.h"

namespace Zorlo {

class HotDomain;

namespace AdaptHelper {

/// One forwarded method.
struct AdaptMethod {
    AdaptMethod(std::string name, int32_t paramCount, std::string fullName = {})
        : Name(std::move(name)), FullName(std::move(fullName)), ParamCount(paramCount) {}

    std::string Name;
    /// Tried when Name is missing.
    std::string FullName;
    int32_t ParamCount;
    /// Kept once found.
    std::shared_ptr<LuaRef> Method;
    bool IsInvoking = false;
    /// False once a lookup has found nothing; never looked up again then.
    bool ExistsSubMethod = true;
};

/// Resolves `method` in the interpreted class at `classIndex` of `domain`'s stack. A missing method answers
/// null when `ingnoreNullMethod`, and otherwise throws HotError "can't find the method: ...".
const LuaRef* GetMethod(HotDomain& domain, int classIndex, AdaptMethod& method, bool ingnoreNullMethod);

}  // namespace AdaptHelper

}  // namespace Zorlo
