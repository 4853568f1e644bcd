/// For tests of what surrounds the interpreter: a script that is only an identity, and a script manager that
/// notes its calls in a TracedBattleTest's trace.
#pragma once

#include "battle/flow/parts/HolderParts.h"
#include "script/ILScriptMgr.h"
#include "support/Battles.h"

namespace Zorlo::Testing {

// Serves code that asks a script only for its holder, time axis and solo version, which are fixed
// at construction. The other overrides are fixed answers with no effect. They are private here,
// but a call through ILScript follows that class's access, not this one's.
class IdleScript final : public ILScript {
public:
    IdleScript(LHolder& holder, TimeAxis timeAxis, int32_t soloVersion = 0)
        : m_holder(holder), m_timeAxis(timeAxis), m_soloVersion(soloVersion) {}

    LHolder& holder() const override { return m_holder; }
    TimeAxis timeAxis() const override { return m_timeAxis; }
    int32_t soloVersion() const override { return m_soloVersion; }

private:
    // Keeps none of its arguments, so the owner passed in is not held alive by this script.
    bool Prepare(std::shared_ptr<LScriptObject>, LScriptType, std::string_view, Action, LRVSpan,
                 int32_t) override {
        return false;
    }
    LScriptExecRc Start() override { return {}; }
    // Stays false even after Release, which does nothing.
    bool IsRelease() const override { return false; }
    LScriptType GetScriptType() const override { return {}; }
    // The return type is a reference and there is no source object to refer to, so asking for one
    // throws instead of giving an empty answer.
    const std::shared_ptr<LScriptObject>& GetSrcObject() const override { throw NotImplementedError(); }
    int32_t GetScriptKey() const override { return 0; }
    std::string GetScriptName() const override { return {}; }
    std::string GetScriptDesc() const override { return {}; }
    void SetVariable(std::string_view, LRObj) override {}
    std::optional<LRObj> GetScriptVar(std::string_view) const override { return {}; }
    bool HasTaskTag(std::string_view) const override { return false; }
    bool ContainTagLco(std::string_view) const override { return false; }
    LScriptExecRc StartTaskTag(std::string_view, LRVSpan, bool) override { return {}; }
    bool CallTaskTag(std::string_view, LRVSpan, LRObj&) override { return false; }
    void StopTaskTag(std::string_view) override {}
    void AddChildScript(int32_t) override {}
    bool AddRegEvent(std::shared_ptr<LEvent>) override { return false; }
    void OnRunEvent() override {}
    bool OnRun(int32_t) override { return false; }
    bool IsPauseLoop() const override { return false; }
    void Release() override {}

    // Held by reference, so the holder must outlive the script.
    LHolder& m_holder;
    TimeAxis m_timeAxis;
    int32_t m_soloVersion;
};

/// Its keys count 1, 2, 3 or -1, -2, -3. A script's name decides its fate: "missing" is refused, "broken"
/// fails, "instant" ends at once, and any other goes on.
class TracedScriptMgr final : public ILScriptMgr {
public:
    // Replaces the factory in the current parts, so it has to run before the holder under test
    // makes its script manager. Each call of the factory gives a new manager, whose keys start
    // afresh.
    static void PlugIn() {
        HolderParts::Current().scriptMgr = [](LHolder&) { return std::make_shared<TracedScriptMgr>(); };
    }

    // Leaves "scripts.new" in the trace, which shows when the holder made its manager in relation
    // to the other steps.
    TracedScriptMgr() { Note("new"); }
    void DoBegin() override { Note("DoBegin"); }
    void DoEnd() override { Note("DoEnd"); }
    void StopScript(int32_t scriptKey) override { Note("Stop " + std::to_string(scriptKey)); }
    // The axis is part of the note, so a test can check the order in which the axes run and the
    // time that each is given.
    void OnRun(TimeAxis timeAxis, int32_t deltaTimes) override {
        Note(EnumName(timeAxis) + " " + std::to_string(deltaTimes));
    }

    // Starting a script leaves no note; a test sees it through the key and rc. The owner, the
    // type, the arguments and the action are ignored, so the action is not called even for a
    // script that ends at once.
    int32_t StartScript(std::shared_ptr<LScriptObject>, LScriptType, TimeAxis timeAxis, std::string_view name,
                        Action, LRVSpan, int32_t, LScriptExecRc& rc) override {
        using enum LScriptExecRc;
        // rc keeps the value that the caller passed in. Key 0 is shared with the failing case
        // below, so only rc can tell the two apart.
        if (name == "missing")
            return 0;
        if (name == "broken") {
            rc = EXECUTE_RESULT_ERR;
            return 0;
        }
        // An "instant" script still gets a key of its own, although it has already finished.
        rc = name == "instant" ? EXECUTE_RESULT_FINISH : EXECUTE_RESULT_RUN;
        // The counters move before they are read, so 0 is not handed out for a started script. A
        // strict, a lazy and another strict start give 1, -1 and 2, and refused or failed starts
        // use up no number.
        return timeAxis == TimeAxis::LazyAxis ? --m_lazyKey : ++m_strictKey;
    }

private:
    // The prefix marks the manager's steps among the others in the shared trace: stopping script 2
    // reads "scripts.Stop 2".
    static void Note(const std::string& step) { TracedBattleTest::Note("scripts." + step); }

    // These answers leave no note, so a trace without them does not prove that they were not
    // called.
    LScriptRunningType scriptRunning() const override { return {}; }
    bool TryAddScript(std::shared_ptr<ILScript>) override { return false; }
    // Null even for a key that StartScript has just given, because no script object is made.
    std::shared_ptr<ILScript> GetScript(int32_t) const override { return nullptr; }
    bool TryCallTaskTag(int32_t, std::string_view, LRVSpan, LRObj&) override { return false; }
    bool TryStartTaskTag(int32_t, std::string_view, LRVSpan) override { return false; }
    void TryStopTaskTag(const LScriptObject*, int32_t, std::string_view) override {}
    bool UpdateScriptVar(int32_t, std::string_view, LRObj) override { return false; }
    std::optional<LRObj> GetScriptVar(int32_t, std::string_view) const override { return {}; }
    std::optional<std::string> GetAllBattleScriptMsg() const override { return {}; }

    int32_t m_strictKey = 0;
    int32_t m_lazyKey = 0;
};

}  // namespace Zorlo::Testing
