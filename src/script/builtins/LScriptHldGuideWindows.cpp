// Windows, and the waits for one to open or close. The window manager raises the two events on the
// displayed battle with the window's id as their one value.
#include "script/ILScript.h"
#include "script/ILScriptLco.h"
#include "script/LScriptCheck.h"
#include "script/LScriptObject.h"
#include "script/builtins/LScriptHldGuide.h"
#include "script/builtins/LScriptHldGuideHooks.h"
#include "script/events/LEvent.h"
#include "script/values/LRVRun.h"

namespace Zorlo::LScriptHldGuide {

namespace {

// The id of the one window that GuideClosePanel closes; scripts pass no id for it.
constexpr int32_t kGuideWindow = 3000;

/// One wait, shared by its poll and its listener. Both may outlive the script, which it does not own.
struct WindowWait {
    // Weak, so that a wait still held by a listener or a poll keeps neither the script nor the tag
    // alive. Each use has to lock them first and do nothing when they are gone.
    std::weak_ptr<ILScript> script;
    std::weak_ptr<ILScriptLco> waiting;
    int32_t winId = 0;
    std::string openTag;
    std::optional<std::string> timeoutTag;
    // Set by the first event that matches or by the time-out. OnEvent reads it, so the open tag is
    // started at most once.
    bool done = false;

    // Ends the tag that waits before it starts the next one, which gets no arguments. The two
    // locks are separate: when the wait was made without a tag, the new tag still starts, and when
    // the script is gone, nothing does.
    void Start(const std::string& tag) const {
        if (const std::shared_ptr<ILScriptLco> tagThatWaits = waiting.lock())
            tagThatWaits->SetToEnd();
        if (const std::shared_ptr<ILScript> owner = script.lock())
            owner->StartTaskTag(tag, LRVSpan{}, false);
    }

    // Hears each event of its kind on the trigger object, whatever the window. A wait for window
    // 12 ignores an event with the value 7 and stays open; one with the value 12 closes it and
    // starts the open tag.
    void OnEvent(const LRVSpan& values) {
        // The length is tested before the first value is read, so an event without values is
        // ignored.
        if (done || values.Length() == 0 || values[0].GetInt() != winId)
            return;
        // Set before the tag starts, so that an event raised while it starts can't start it a
        // second time.
        done = true;
        Start(openTag);
    }

    // A late event that the listener still hears starts nothing after the time-out.
    void OnTimeout() {
        done = true;
        // The waiting tag is ended here as well as in Start, because Start is skipped when there
        // is no time-out tag.
        if (const std::shared_ptr<ILScriptLco> tagThatWaits = waiting.lock())
            tagThatWaits->SetToEnd();
        // Both an absent and an empty tag mean that the time-out only ends the wait.
        if (timeoutTag && !timeoutTag->empty())
            Start(*timeoutTag);
    }
};

/// A text as a script's value: an absent one is a null text.
LRObj TextValue(const ScriptText& text) {
    return LRObj(text ? std::optional<std::string>(*text) : std::nullopt);
}

/// What both window waits do, given the event that they wait on.
void Handle_wait_window(LEventIdEnum eventId, ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                        LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    const int32_t timeoutMS = args[0].GetInt();
    const int32_t winId = args[1].GetInt();
    const std::shared_ptr<LScriptObject> triggerObj = ReadOrNull<LScriptObject>(args[2]);
    const ScriptText openTag = args[3].GetStringView();
    // The fifth argument is optional and is read only when the count covers it; with four, the
    // time-out has no tag to start.
    const ScriptText timeoutTag = argsLength >= 5 ? args[4].GetStringView() : std::nullopt;
    // Checked before anything is registered, so a call without a trigger object leaves no listener
    // behind.
    if (!triggerObj) {
        return rc.Error(script, "", handleObj, lco,
                        "LScriptHldCmn.Handle_wait_window_Real param type error,trigger null,triggerName:"
                        ",scriptName:" +
                            script.GetScriptName());
    }

    // Held by both closures below, which is what lets the poll and the listener see the same state
    // after this call has returned.
    auto wait = std::make_shared<WindowWait>();
    wait->script = script.weak_from_this();
    if (lco)
        wait->waiting = lco->weak_from_this();
    wait->winId = winId;
    // The tags are copied into strings of the wait's own, since the arguments that the views look
    // into need not last beyond this call.
    wait->openTag = openTag.value_or("");
    if (timeoutTag)
        wait->timeoutTag = std::string(*timeoutTag);
    // The listener and the poll get the same limit, but only the poll's closure runs OnTimeout.
    script.AddRegEvent(std::make_shared<LEvent>(script, timeoutMS, eventId, triggerObj, 0,
                                                [wait](const LRVSpan& values) { wait->OnEvent(values); }));
    rc.Wait(LScriptCheck::CreateWaitCheck(script, timeoutMS, [wait] { wait->OnTimeout(); }));
}

}  // namespace

void Handle_OpenWindow_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, int32_t winId) {
    GuideHooks::Current().OpenWindow(winId);
    rc.Finish();
}

void Handle_CloseWindow_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, int32_t winId) {
    GuideHooks::Current().CloseWindow(winId);
    rc.Finish();
}

void Handle_IsWindowOpen_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, int32_t winId) {
    rc.Finish(GuideHooks::Current().IsWindowOpen(winId));
}

void Handle_GuideClosePanel_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    GuideHooks::Current().CloseWindow(kGuideWindow);
    rc.Finish();
}

void Handle_wait_open_window(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    Handle_wait_window(LEventIdEnum::EVENT_GUIDE_OPEN_WINDOW, script, handleObj, lco, rc, argsLength, args);
}

void Handle_wait_close_window(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    Handle_wait_window(LEventIdEnum::EVENT_GUIDE_CLOSE_WINDOW, script, handleObj, lco, rc, argsLength, args);
}

// Compiled scripts call the workers with arguments that are already read.

void Handle_wait_open_window_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                  LScriptExecResult& rc, int32_t timeoutMS, int32_t winId,
                                  const std::shared_ptr<LScriptObject>& triggerObj, const ScriptText& openTag,
                                  const ScriptText& timeoutTag) {
    // Packs the values again so that both kinds of script go through the same routine. The count
    // of 5 is right even without a time-out tag, whose place then holds a null text. The run is
    // local, which suffices because the wait keeps its own copies of the texts.
    LRVRun args{timeoutMS, winId, triggerObj, TextValue(openTag), TextValue(timeoutTag)};
    Handle_wait_open_window(script, handleObj, lco, rc, 5, args);
}

void Handle_wait_close_window_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                   LScriptExecResult& rc, int32_t timeoutMS, int32_t winId,
                                   const std::shared_ptr<LScriptObject>& triggerObj,
                                   const ScriptText& openTag, const ScriptText& timeoutTag) {
    LRVRun args{timeoutMS, winId, triggerObj, TextValue(openTag), TextValue(timeoutTag)};
    Handle_wait_close_window(script, handleObj, lco, rc, 5, args);
}

}  // namespace Zorlo::LScriptHldGuide
