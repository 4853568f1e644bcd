/// Runs scripts, from their JSON source through the script file, on a real holder with the real built-ins.
/// The built-in `trace` notes the logic frame and its arguments: "3: hit 12".
#pragma once

#include "script/ILScriptLco.h"
#include "script/ILScriptMgr.h"
#include "script/LScriptExecResult.h"
#include "script/builtins/LFuncAttr.h"
#include "support/Battles.h"
#include "support/ScriptJson.h"

namespace Zorlo::Testing {

/// What every fixture has whose tests write scripts.
class ScriptTools {
protected:
    struct BuiltinCall {
        ILScript& script;
        LScriptObject& owner;
        ILScriptLco& lco;
        LScriptExecResult& rc;  ///< FINISH unless the built-in changes it.
        LRVSpan args;
    };

    /// Registers the real built-ins.
    explicit ScriptTools(LogCapture& log);

    /// A built-in of the test's own, for the scripts that are added after it.
    static void Define(std::string_view name, Delegate<void(const BuiltinCall&)> builtin,
                       LFuncAttr flags = LFuncAttr::none);
    /// In the place of any script of that name.
    static void AddScript(const std::string& name, std::string_view json);

    Trace TakeOutput() { return std::exchange(m_output, {}); }
    /// The errors logged since the last call are exactly these, each of which is a part of its line.
    void ExpectErrors(const std::vector<std::string>& parts);

private:
    LogCapture& m_errorLog;
    Trace m_output;
};

/// A test fails if a value-pool slot is still taken at its end.
class ScriptTest : public TracedBattleTest, protected ScriptTools {
protected:
    /// AttackLand has no view, and any other mode is the displayed battle.
    explicit ScriptTest(BattleMode mode = BattleMode::AttackLand);
    ~ScriptTest() override;

    /// On m_owner and the strict axis.
    ScriptStart Start(std::string_view name, LRVSpan args = {},
                      LScriptType type = LScriptType::SCRIPT_TYPE_NONE);
    /// Adds a script named "test", starts it and answers its key.
    int32_t Play(const std::vector<TagSource>& tags);
    /// Plays a script that has only an "init" tag, and answers what it has traced so far.
    Trace PlayInit(const Body& body);

    /// Runs logic frames, and answers what has been traced since it was last taken.
    Trace RunFrames(int count);

    std::shared_ptr<LScriptObject> NewOwner();
    ILScriptMgr& Scripts() const { return m_holder.ScriptMgr(); }

    RootHolder& m_root;
    LHolder& m_holder;
    std::shared_ptr<LScriptObject> m_owner;

private:
    int32_t m_lastOwnerKey = 0;
};

}  // namespace Zorlo::Testing
