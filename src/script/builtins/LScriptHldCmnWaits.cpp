/*
 * Turns the scripts' wait and registration calls into timers, events and wait checks. A handler
 * that takes raw arguments reads them, refuses a null trigger where the call has one, and hands
 * typed values to its `_Real` worker. The worker registers its callback, if it has one, before it
 * sets the result: Finish for a call that is done, Wait for one that a check holds. The callbacks
 * run later, so they hold the script weakly and look for it again on each run.
 */
#include <fmt/core.h>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/flow/timers/ITimerMgr.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/pools/ScriptPool.h"
#include "script/ILScript.h"
#include "script/ILScriptLco.h"
#include "script/LScriptCheck.h"
#include "script/LScriptObject.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHldCmn.h"
#include "script/events/LEvent.h"

namespace Zorlo::LScriptHldCmn {

namespace {

/// The start of a tag by a timer, an event or a time-out. Those may outlive the script, so it owns nothing.
class TagStart {
public:
    // StartTaskTag takes this choice as a flag: Now gives true, NextPass false.
    enum class When { Now, NextPass };

    /// The tag `replaced`, if there is one, is marked as ended first.
    TagStart(ILScript& script, const ScriptText& tagName, When when, ILScriptLco* replaced = nullptr)
        : m_script(script.weak_from_this()), m_tagName(tagName.value_or("")), m_when(when) {
        if (replaced)
            m_replaced = replaced->weak_from_this();
    }

    // The two locks are independent: a replaced tag that is already gone does not stop the new one
    // from starting, and without the script nothing is started.
    void operator()(LRVSpan tagArgs = {}) const {
        if (const std::shared_ptr<ILScriptLco> replaced = m_replaced.lock())
            replaced->SetToEnd();
        if (const std::shared_ptr<ILScript> script = m_script.lock())
            script->StartTaskTag(m_tagName, tagArgs, m_when == When::Now);
    }

    // For a delegate that shares the start.
    void Start() const { (*this)(); }
    // Has the parameter that an event's callback needs; the event's values go on to the new tag as
    // its arguments.
    void StartWith(const LRVSpan& tagArgs) const { (*this)(tagArgs); }

private:
    std::weak_ptr<ILScript> m_script;
    // Empty when no tag was given; lock() then yields null and the step that ends a tag is
    // skipped.
    std::weak_ptr<ILScriptLco> m_replaced;
    // An own copy, since the start can run long after the call whose text this was. A null name is
    // kept as empty text.
    std::string m_tagName;
    When m_when;
};

/// What an event does for wait_event: its values become the waiting tag's parameters. The tag is kept: a late
/// event still sets them, as they are variables of the whole script.
class TagParameters {
public:
    TagParameters(ILScript& script, ILScriptLco* tag)
        : m_script(script.weak_from_this()), m_tag(tag ? tag->shared_from_this() : nullptr) {}

    void Assign(const LRVSpan& values) const {
        // The strong m_tag can keep the tag beyond its script, so the script is tested first, for
        // being gone and for being released. An event without values leaves the variables as they
        // were.
        const std::shared_ptr<ILScript> alive = m_script.lock();
        if (alive && !alive->IsRelease() && m_tag && values.Length() > 0)
            m_tag->UpdateVarForEvent(LROArray(values));
    }

private:
    std::weak_ptr<ILScript> m_script;
    std::shared_ptr<ILScriptLco> m_tag;
};

/// The arguments that reg_event and wait_event_tag have in common.
struct TagListener {
    // Only the fifth argument is optional. With four, count takes defaultCount: 0 from reg_event,
    // 1 from wait_event_tag.
    TagListener(int32_t argsLength, LRVSpan args, int32_t defaultCount)
        : timeoutMS(args[0].GetInt()),
          eventName(args[1].GetStringView()),
          tagName(args[2].GetStringView()),
          triggerObj(ReadOrNull<LScriptObject>(args[3])),
          count(argsLength > 4 ? args[4].GetInt() : defaultCount) {}

    // The trigger's place is left as empty text, because the handlers ask for this only when the
    // trigger is null.
    std::string Described() const {
        return ArgsDesc(timeoutMS, eventName.value_or(""), tagName.value_or(""), "", count);
    }

    // Members are initialised in the order of declaration, so this is also the order in which the
    // arguments are read.
    int32_t timeoutMS;
    ScriptText eventName;
    ScriptText tagName;
    ScriptObjectRef triggerObj;
    int32_t count;
};

// Gives the script an event made in the holder's pool; setting the result is left to the caller.
// The waits pass the same timeoutMS here and to their wait check, so that both run on one time.
void Listen(ILScript& script, int32_t timeoutMS, const ScriptText& eventName,
            const ScriptObjectRef& triggerObj, int32_t count, OnLEventCallbackDeletage callback) {
    const LEventIdEnum eventId = LInterface::ScriptTable().GetEvtIdEnum(eventName.value_or(""));
    script.AddRegEvent(script.holder().ScriptPool().Make<LEvent>(script, timeoutMS, eventId, triggerObj,
                                                                 count, std::move(callback)));
}

}  // namespace

void Handle_wait(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                 int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        script.holder().Logger().LogError("Handle_wait Error! timeoutMS is null !");
    CallWorker(Handle_wait_Real, script, handleObj, lco, rc, args);
}

// The null stands where wait_event_tag passes a callback: this time-out starts no tag.
void Handle_wait_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                      int32_t timeoutMS) {
    rc.Wait(LScriptCheck::CreateWaitCheck(script, timeoutMS, nullptr));
}

// The call finishes at once. When the timer fires, TagStart marks the calling tag as ended and
// starts tagName without arguments.
void Handle_reg_timer_Real(ILScript& script, LScriptObject*, ILScriptLco* lco, LScriptExecResult& rc,
                           int32_t timeoutMS, const ScriptText& tagName) {
    ITimerMgr* const timerMgr = script.holder().SoloMgr().GetTimerMgr(&script);
    if (!timerMgr)
        throw NullError("The script's time axis has no timers in this battle.");
    timerMgr->RegisterTimer(timeoutMS, TagStart(script, tagName, TagStart::When::Now, lco), 1);
    rc.Finish();
}

void Handle_reg_event(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                      int32_t argsLength, LRVSpan args) {
    const TagListener listener(argsLength, args, 0);
    // The worker does not test the trigger, so a null one has to be stopped here, before an event
    // is registered.
    if (!listener.triggerObj) {
        return rc.Error(
            script, listener.Described(), handleObj, lco,
            "LScriptHldCmn.Handle_reg_event param type error,trigger not found. triggerName: scriptName:" +
                script.GetScriptName());
    }
    Handle_reg_event_Real(script, handleObj, lco, rc, listener.timeoutMS, listener.eventName,
                          listener.tagName, listener.triggerObj, listener.count);
}

// Unlike reg_timer, this gives TagStart no tag to replace, so the calling tag is not ended when
// the event comes. The event starts tagName with its values, as Now.
void Handle_reg_event_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                           int32_t timeoutMS, const ScriptText& eventName, const ScriptText& tagName,
                           const ScriptObjectRef& triggerObj, int32_t count) {
    const std::shared_ptr<TagStart> start =
        script.holder().ScriptPool().Make<TagStart>(script, tagName, TagStart::When::Now);
    Listen(script, timeoutMS, eventName, triggerObj, count, Bind<&TagStart::StartWith>(start));
    rc.Finish();
}

// The call names no tag, so the trigger is the third argument here, not the fourth as in
// TagListener, and there is no count to read.
void Handle_wait_event(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                       int32_t, LRVSpan args) {
    const int32_t timeoutMS = args[0].GetInt();
    const ScriptText eventName = args[1].GetStringView();
    const ScriptObjectRef triggerObj = ReadOrNull<LScriptObject>(args[2]);
    if (!triggerObj) {
        return rc.Error(script, ArgsDesc(timeoutMS, eventName.value_or(""), ""), handleObj, lco,
                        "LScriptHldCmn.Handle_wait_event param type error,trigger not found. scriptName:" +
                            script.GetScriptName());
    }
    Handle_wait_event_Real(script, handleObj, lco, rc, timeoutMS, eventName, triggerObj);
}

// The event's callback starts no tag; it only hands the values to the waiting one, through
// TagParameters. The count is fixed at 1.
void Handle_wait_event_Real(ILScript& script, LScriptObject*, ILScriptLco* lco, LScriptExecResult& rc,
                            int32_t timeoutMS, const ScriptText& eventName,
                            const ScriptObjectRef& triggerObj) {
    const std::shared_ptr<TagParameters> parameters =
        script.holder().ScriptPool().Make<TagParameters>(script, lco);
    Listen(script, timeoutMS, eventName, triggerObj, 1, Bind<&TagParameters::Assign>(parameters));
    rc.Wait(LScriptCheck::CreateWaitCheck(script, timeoutMS, nullptr));
}

void Handle_wait_event_tag(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    const TagListener listener(argsLength, args, 1);
    if (!listener.triggerObj) {
        return rc.Error(script, listener.Described(), handleObj, lco,
                        fmt::format("LScriptHldCmn.Handle_wait_event_tag param type error,trigger null == "
                                    "found. triggerName:{}scriptName:{}",
                                    TextOf(args[3].GetObject().get()), script.GetScriptName()));
    }
    Handle_wait_event_tag_Real(script, handleObj, lco, rc, listener.timeoutMS, listener.eventName,
                               listener.tagName, listener.triggerObj, listener.count);
}

// Whichever comes, the event or the time-out, the waiting tag is marked as ended and tagName is
// started with NextPass. The event passes its values as the tag's arguments.
void Handle_wait_event_tag_Real(ILScript& script, LScriptObject*, ILScriptLco* lco, LScriptExecResult& rc,
                                int32_t timeoutMS, const ScriptText& eventName, const ScriptText& tagName,
                                const ScriptObjectRef& triggerObj, int32_t count) {
    // The event and the time-out share one start.
    const std::shared_ptr<TagStart> jump =
        script.holder().ScriptPool().Make<TagStart>(script, tagName, TagStart::When::NextPass, lco);
    Listen(script, timeoutMS, eventName, triggerObj, count, Bind<&TagStart::StartWith>(jump));
    // Start, not StartWith: a time-out has no values, so the tag starts with none.
    rc.Wait(LScriptCheck::CreateWaitCheck(script, timeoutMS, Bind<&TagStart::Start>(jump)));
}

}  // namespace Zorlo::LScriptHldCmn
