/// A battle's running scripts, whatever executes them, in one loop for each time axis. A script may start and
/// stop others while its loop runs; one that is added is first stepped in the run after the next one ends.
#pragma once

#include "framework/core/containers/XSafeLoop.h"
#include "script/ILScriptMgr.h"

namespace Zorlo {

class LScriptMgrBase : public ILScriptMgr {
public:
    int32_t StartScript(std::shared_ptr<LScriptObject> obj, LScriptType type, TimeAxis timeAxis,
                        std::string_view scriptName, Action endCallback, LRVSpan initArgs, int32_t timeoutMS,
                        LScriptExecRc& rc) final;
    bool TryAddScript(std::shared_ptr<ILScript> script) final;
    std::shared_ptr<ILScript> GetScript(int32_t scriptKey) const final;
    void StopScript(int32_t scriptKey) final;
    void OnRun(TimeAxis timeAxis, int32_t deltaTimes) final;

    bool TryCallTaskTag(int32_t scriptKey, std::string_view tagName, LRVSpan tagArgs, LRObj& returnVal) final;
    bool TryStartTaskTag(int32_t scriptKey, std::string_view tagName, LRVSpan tagArgs) final;
    void TryStopTaskTag(const LScriptObject* obj, int32_t scriptKey, std::string_view tagName) final;

    bool UpdateScriptVar(int32_t scriptKey, std::string_view varKey, LRObj baseVal) final;
    std::optional<LRObj> GetScriptVar(int32_t scriptKey, std::string_view varKey) const final;
    std::optional<std::string> GetAllBattleScriptMsg() const final { return std::nullopt; }

    /// The displayed battle keeps its lazy scripts: the tutorial runs on from before the battle.
    void DoBegin() override;
    void DoEnd() override;
    /// Ends the scripts of that axis. Those that have not joined their loop yet get no last words.
    void Reset(TimeAxis timeAxis);

protected:
    /// `name` opens the manager's log lines, and has to outlive it.
    LScriptMgrBase(LHolder& holder, std::string_view name);

    /// Null, with a line in the log, when there is no way to run that script.
    virtual std::shared_ptr<ILScript> CreateScript(std::string_view scriptName, TimeAxis timeAxis) = 0;

    LHolder& m_holder;

private:
    using Loop = XSafeLoop<int32_t, ILScript>;

    bool MayStart(const LScriptObject* obj, std::string_view scriptName) const;
    LScriptExecRc RunInitTag(const std::shared_ptr<ILScript>& script);
    std::shared_ptr<ILScript> ScriptWithTag(int32_t scriptKey, std::string_view tagName) const;
    void LogStartFailure(std::string_view what, std::string_view scriptName) const;

    const std::string_view m_name;
    Loop m_dicBattleScript;  ///< The strict axis, whose keys are positive.
    Loop m_dicLocalScript;   ///< The lazy axis, whose keys are negative.
    /// Those whose "init" tag is running, and which no loop knows yet.
    std::vector<std::shared_ptr<ILScript>> m_starting;
};

}  // namespace Zorlo
