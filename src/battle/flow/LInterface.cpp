/*
 * Routes the process's calls to battle holders kept in one process-wide registry. A battle starts
 * in CreateHolder, which takes a new holder for a land attack or reuses the displayed one, and
 * begins it before handing it out. The frame call reaches the displayed holder alone. The script
 * running type is kept in a separate state, and TakeLogicOnlyHolder passes it to the registry.
 */
#include "battle/flow/LInterface.h"

#include "battle/flow/holders/HolderRegistry.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "engine/base/ProcessWide.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScriptMgr.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/values/LRVHeap.h"

namespace Zorlo::LInterface {

// The header only forward-declares RootHolder and so repeats the key; the build stops here if the
// two constants part.
static_assert(DEFAULT_HOLDER_KEY == RootHolder::kDisplayedKey);

namespace {

/// Apart from the rest, because the displayed holder reads it while that is being constructed.
struct Switches {
    // Atomic because the main thread may set it while another thread, creating a logic-only
    // holder, reads it through ScriptRunning.
    std::atomic<LScriptRunningType> scriptRunning = LScriptRunningType::Interpreted;
};

/// Holders end their scripts as they are destroyed, so whatever scripts use goes before the registry.
struct State {
    LScriptHandlerMgr& builtins = ScriptHandlerMgr();
    XScriptTable& scripts = ScriptTable();
    HolderRegistry holders;
};

HolderRegistry& Holders() { return ProcessWide<State>().holders; }

std::shared_ptr<RootHolder> TakeLogicOnlyHolder(const CPushBeginWar& res) {
    std::shared_ptr<RootHolder> holder = Holders().Take(ScriptRunning());
    holder->Logger().SetBattleSign("land_" + std::to_string(res.Index));
    // The key is known only once the registry has given out the holder. Users 7 and 9 under key 3
    // are signed 7-9-3, before CreateHolder begins the battle.
    holder->Logger().SetUserSign(fmt::format("{}-{}-{}", res.AUserId, res.BUserId, holder->HolderKey()));
    return holder;
}

}  // namespace

RootHolder& DefaultBattle() { return *Holders().Displayed(); }
IUIHolder* DefaultUIHolder() { return DefaultBattle().ClientHolder(); }

LScriptHandlerMgr& ScriptHandlerMgr() { return ProcessWide<LScriptHandlerMgr>(); }
XScriptTable& ScriptTable() { return ProcessWide<XScriptTable>(); }

LScriptRunningType ScriptRunning() { return ProcessWide<Switches>().scriptRunning; }
void SetScriptRunning(LScriptRunningType scriptRunning) {
    ProcessWide<Switches>().scriptRunning = scriptRunning;
}

void OnRun(int32_t deltaTimes) { DefaultBattle().OnRun(deltaTimes); }

std::shared_ptr<RootHolder> CreateHolder(const std::shared_ptr<CPushBeginWar>& res) {
    if (!res || res->AHeroList.empty()) {
        XLog::LogError("CreateHolder, res is null Or Not Hero!" + (res ? res->ToString() : ""));
        return nullptr;
    }
    const bool isLogicOnly = HasFlags(res->SyncMode, BattleMode::AttackLand);
    // Two calls without AttackLand get the same holder, so the second begins anew the one that the
    // first caller still has.
    std::shared_ptr<RootHolder> holder = isLogicOnly ? TakeLogicOnlyHolder(*res) : Holders().Displayed();
    holder->DoBegin();
    return holder;
}

std::shared_ptr<RootHolder> FindHolder(int32_t holderKey) { return Holders().Find(holderKey); }
void RemoveBattleKey(int32_t holderKey) { Holders().Remove(holderKey); }
void PutHolder(std::shared_ptr<RootHolder> holder) { Holders().Put(std::move(holder)); }

void Destroy() {
    if (XInterface::loginHistory() == 0)
        ScriptHandlerMgr().Clear();
    for (const std::shared_ptr<RootHolder>& holder : Holders().Snapshot())
        holder->Destroy();
    LRVHeap::share().Clear();
}

}  // namespace Zorlo::LInterface
