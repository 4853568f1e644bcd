// This file defines the handlers that the declarations of the libraries' headers describe.
#define ZORLO_BUILTIN_DEFINITIONS
#include "script/builtins/BuiltinBinding.h"

#include <fmt/core.h>

#include <stdexcept>

// The handlers read their arguments as objects of these.
#include "battle/units/buffs/LBuff.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LBulletObject.h"
#include "battle/units/targets/LFightScope.h"
#include "script/LScriptObject.h"
#include "script/builtins/LScriptHldBattle.h"
#include "script/builtins/LScriptHldBuff.h"
#include "script/builtins/LScriptHldCmn.h"
#include "script/builtins/LScriptHldDynamicObj.h"
#include "script/builtins/LScriptHldGuide.h"
#include "script/builtins/LScriptHldObject.h"
#include "script/builtins/LScriptHldPathFinding.h"
#include "script/builtins/LScriptHldScene.h"
#include "script/builtins/LScriptHldSkill.h"
#include "script/builtins/LScriptHldSkillEffects.h"
#include "script/builtins/LScriptHldTable.h"
#include "script/builtins/LScriptHldUtil.h"

namespace Zorlo {

namespace {

// The declarations enter themselves from constructors that run during static initialization. A
// local static is made on the first call, so the list exists whichever constructor comes first.
std::vector<const BuiltinDeclaration*>& Declared() {
    static std::vector<const BuiltinDeclaration*> declarations;
    return declarations;
}

}  // namespace

BuiltinDeclaration::BuiltinDeclaration(BuiltinRow builtin, ScriptHandleSpanDele function)
    : row(std::move(builtin)), handler(std::move(function)) {
    // The list keeps the object's address, so a declaration must stay where it is and live as long
    // as the list is used.
    Declared().push_back(this);
}

std::span<const BuiltinDeclaration* const> BuiltinDeclarations() { return Declared(); }

// Uses each fixed id as an index into the result, so the order in which declarations were entered
// does not matter.
std::vector<ScriptHandleSpanDele> BindBuiltinTable() {
    std::vector<ScriptHandleSpanDele> handlers(BuiltinTable().size());
    for (const BuiltinDeclaration* declaration : BuiltinDeclarations()) {
        // Built-ins without a fixed id share this one value and have no slot; they are found by
        // name through HotDeclaration.
        if (declaration->row.id == kHotBuiltinId)
            continue;
        // An id outside the table makes `at` throw std::out_of_range instead of writing past the
        // end.
        ScriptHandleSpanDele& handler = handlers.at(static_cast<size_t>(declaration->row.id));
        // A slot that is already filled means that two declarations gave the same id.
        if (handler)
            throw std::logic_error(fmt::format("The built-in {} is bound twice.", declaration->row.name));
        handler = declaration->handler;
    }
    return handlers;
}

const BuiltinDeclaration& HotDeclaration(std::string_view name) {
    const BuiltinDeclaration* found = nullptr;
    // The search goes on after a match, since only a full pass can show that the name is declared
    // once.
    for (const BuiltinDeclaration* declaration : BuiltinDeclarations()) {
        if (declaration->row.id != kHotBuiltinId || declaration->row.name != name)
            continue;
        if (found)
            throw std::logic_error(fmt::format("The built-in {} is bound twice.", name));
        found = declaration;
    }
    if (!found)
        throw std::logic_error(fmt::format("No library declares the built-in {}.", name));
    return *found;
}

const BuiltinBindings& HotBuiltinBindings() {
    // Built on the first call and then shared. If HotDeclaration throws, the static stays
    // uninitialized and the next call tries again, so a call made too early does not leave a
    // partial list behind.
    static const BuiltinBindings bindings = [] {
        BuiltinBindings found;
        for (const std::string_view name : kHotBuiltinNames)
            found.push_back({name, HotDeclaration(name).handler});
        return found;
    }();
    return bindings;
}

}  // namespace Zorlo
