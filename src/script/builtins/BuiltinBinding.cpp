#include "script/builtins/BuiltinBinding.h"

#include <fmt/core.h>

#include <algorithm>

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

struct Library {
    BuiltinLibrary id;
    BuiltinBindings bindings;
};

std::vector<Library> Libraries() {
    return {
        {BuiltinLibrary::Cmn, LScriptHldCmn::Bindings()},
        {BuiltinLibrary::Buff, LScriptHldBuff::Bindings()},
        {BuiltinLibrary::DynamicObj, LScriptHldDynamicObj::Bindings()},
        {BuiltinLibrary::Guide, LScriptHldGuide::Bindings()},
        {BuiltinLibrary::Object, LScriptHldObject::Bindings()},
        {BuiltinLibrary::PathFinding, LScriptHldPathFinding::Bindings()},
        {BuiltinLibrary::Scene, LScriptHldScene::Bindings()},
        {BuiltinLibrary::Skill, LScriptHldSkill::Bindings()},
        {BuiltinLibrary::Skill, LScriptHldSkill::EffectBindings()},
        {BuiltinLibrary::Table, LScriptHldTable::Bindings()},
        {BuiltinLibrary::Util, LScriptHldUtil::Bindings()},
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

ScriptHandleSpanDele Unbound(std::string_view name) {
    return [name](ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                  int32_t, LRVSpan) {
        rc.Error(script, "", handleObj, lco, fmt::format("func handler not exists, name:{}", name));
    };
}

}  // namespace

std::vector<ScriptHandleSpanDele> BindBuiltinTable() {
    std::vector<ScriptHandleSpanDele> handlers;
    for (const BuiltinRow& row : BuiltinTable())
        handlers.push_back(Unbound(row.name));
    for (const Library& library : Libraries()) {
        for (const BuiltinBinding& binding : library.bindings)
            handlers.at(static_cast<size_t>(RowOf(library.id, binding).id)) = binding.handler;
    }
    return handlers;
}

}  // namespace Zorlo
