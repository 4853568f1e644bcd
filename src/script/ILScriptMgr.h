/// The running scripts of one battle, found by key. Key 0 stands for no script. Each operation that takes
/// arguments resets them, however it ends.
#pragma once

#include "framework/core/pools/IHolderWidget.h"
#include "script/ILScript.h"

namespace Zorlo {

ZORLO_ENUM(LScriptRunningType, Interpreted = 0, Compile = 1);

class ILScriptMgr : public IHolderWidget {
public:
    virtual LScriptRunningType scriptRunning() const = 0;

    /// The script's key, even if it has already ended, or 0 after a failure. `rc` is written only once the
    /// script has been prepared.
    virtual int32_t StartScript(std::shared_ptr<LScriptObject> obj, LScriptType type, TimeAxis timeAxis,
                                std::string_view scriptName, Action endCallback, LRVSpan initArgs,
                                int32_t timeoutMS, LScriptExecRc& rc) = 0;
    virtual bool TryAddScript(std::shared_ptr<ILScript> script) = 0;
    virtual std::shared_ptr<ILScript> GetScript(int32_t scriptKey) const = 0;
    virtual void StopScript(int32_t scriptKey) = 0;
    virtual void OnRun(TimeAxis timeAxis, int32_t deltaTimes) = 0;

    // These do nothing when there is no such script, or it has no such tag.

    virtual bool TryCallTaskTag(int32_t scriptKey, std::string_view tagName, LRVSpan tagArgs,
                                LRObj& returnVal) = 0;
    /// Starts the tag now. Always false.
    virtual bool TryStartTaskTag(int32_t scriptKey, std::string_view tagName, LRVSpan tagArgs) = 0;
    /// Only if the script is `obj`'s own.
    virtual void TryStopTaskTag(const LScriptObject* obj, int32_t scriptKey, std::string_view tagName) = 0;

    /// False when there is no such script.
    virtual bool UpdateScriptVar(int32_t scriptKey, std::string_view varKey, LRObj baseVal) = 0;
    /// The script's null when there is no such script; nothing when the script has no such variable.
    virtual std::optional<LRObj> GetScriptVar(int32_t scriptKey, std::string_view varKey) const = 0;

    virtual std::optional<std::string> GetAllBattleScriptMsg() const = 0;
};

}  // namespace Zorlo
