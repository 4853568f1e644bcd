/*
 * Finds the interpreted override of a native method by its short name, then by its full name, and
 * keeps it in the entry, so that later calls answer without a lookup.
 */
#include "hotfix/adaptors/AdaptHelper.h"

#include <fmt/format.h>
#include <lua.hpp>

#include "hotfix/HotDomain.h"
#include "hotfix/HotError.h"
#include "hotfix/bind/ClassInfo.h"

namespace Zorlo::AdaptHelper {

namespace {

bool Resolve(HotDomain& domain, int classIndex, const std::string& name, AdaptMethod& method) {
    // An entry made without a full name has an empty one, which ends the second try here.
    if (name.empty() || !domain.PushMethod(classIndex, name, method.ParamCount, true))
        return false;
    // The reference is taken before the pop, while the method is still on top at -1.
    method.Method = std::make_shared<LuaRef>(domain.State(), -1);
    lua_pop(domain.State(), 1);
    return true;
}

}  // namespace

const LuaRef* GetMethod(HotDomain& domain, int classIndex, AdaptMethod& method, bool ingnoreNullMethod) {
    if (method.Method)
        return method.Method.get();
    if (Resolve(domain, classIndex, method.Name, method) ||
        Resolve(domain, classIndex, method.FullName, method))
        return method.Method.get();
    if (ingnoreNullMethod)
        return nullptr;
    const HotBind::ClassInfo* native = domain.NativeBaseOf(classIndex);
    throw HotError(
        fmt::format("can't find the method: {0}.{1}:{2}, paramCount={3}", domain.ClassNameOf(classIndex),
                    method.Name, native ? native->name : std::string(), method.ParamCount),
        {});
}

}  // namespace Zorlo::AdaptHelper
