// This file defines the handlers that the declarations of the libraries' headers describe.
#define ZORLO_BUILTIN_DEFINITIONS
#include "script/builtins/BuiltinBinding.h"

#include <fmt/core.h>

#include <algorithm>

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

std::vector<const BuiltinDeclaration*>& Declared() {
    static std::vector<const BuiltinDeclaration*> declarations;
    return declarations;
}

struct Library {
    BuiltinLibrary id;
    BuiltinBindings bindings;
};

std::vector<Library> Libraries() {
    return {
    };
}

const BuiltinRow& RowOf(BuiltinLibrary library, const BuiltinBinding& binding) {
    const auto row = std::ranges::find(BuiltinTable(), binding.name, &BuiltinRow::name);
    if (row == BuiltinTable().end() || row->library != library || row->params.size() != binding.paramCount) {
        throw std::logic_error(fmt::format("The table of built-ins has no {}::{} of {} parameters.",
                                           NamespaceOf(library), binding.name, binding.paramCount));
    }
    return *row;
}

}  // namespace

BuiltinDeclaration::BuiltinDeclaration(BuiltinRow builtin, ScriptHandleSpanDele function)
    : row(std::move(builtin)), handler(std::move(function)) {
    Declared().push_back(this);
}

std::span<const BuiltinDeclaration* const> BuiltinDeclarations() { return Declared(); }

std::vector<ScriptHandleSpanDele> BindBuiltinTable() {
    std::vector<ScriptHandleSpanDele> handlers(BuiltinTable().size());
    for (const BuiltinDeclaration* declaration : BuiltinDeclarations()) {
        if (declaration->row.id == kHotBuiltinId)
            continue;
        ScriptHandleSpanDele& handler = handlers.at(static_cast<size_t>(declaration->row.id));
        if (handler)
            throw std::logic_error(fmt::format("The built-in {} is bound twice.", declaration->row.name));
        handler = declaration->handler;
    }
    for (const Library& library : Libraries()) {
        for (const BuiltinBinding& binding : library.bindings) {
            ScriptHandleSpanDele& handler = handlers.at(static_cast<size_t>(RowOf(library.id, binding).id));
            if (handler)
                throw std::logic_error(fmt::format("The built-in {} is bound twice.", binding.name));
            handler = binding.handler;
        }
    }
    for (const BuiltinRow& row : BuiltinTable()) {
        if (!handlers.at(static_cast<size_t>(row.id)))
            throw std::logic_error(fmt::format("No library binds the built-in {}.", row.name));
    }
    return handlers;
}

const BuiltinBindings& HotBuiltinBindings() {
    static const BuiltinBindings bindings = [] {
        BuiltinBindings found;
        for (const std::string_view name : kHotBuiltinNames) {
            for (const BuiltinDeclaration* declaration : BuiltinDeclarations()) {
                if (declaration->row.id == kHotBuiltinId && declaration->row.name == name)
                    found.emplace_back(name, declaration->handler);
            }
        }
        return found;
    }();
    return bindings;
}

}  // namespace Zorlo
