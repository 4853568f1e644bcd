// The guide display: hands, circles, dialogs, masks and images. The display decides what each shows.
#include <stdexcept>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/PlayerData.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "script/ILScript.h"
#include "script/LScriptObject.h"
#include "script/builtins/LScriptHldGuide.h"
#include "script/builtins/LScriptHldGuideHooks.h"

namespace Zorlo::LScriptHldGuide {

namespace {

GuideHooks& Display() { return GuideHooks::Current(); }

/// An optional flag of the call.
bool FlagAt(LRVSpan args, int32_t index, int32_t argsLength, bool absent) {
    return index < argsLength ? args[index].GetBool() : absent;
}

std::string Text(const ScriptText& text) { return text.value_or(""); }

/// The format with the argument in place of each {0}, once: braces in the argument stay as they are. A
/// doubled brace stands for one; any other placeholder has no argument, and is an error.
std::string FormatWithOne(std::string_view format, std::string_view argument) {
    std::string text;
    for (size_t at = 0; at < format.size(); ++at) {
        const char here = format[at];
        const bool doubled = at + 1 < format.size() && format[at + 1] == here;
        if ((here == '{' || here == '}') && doubled) {
            text += here;
            ++at;
        } else if (format.substr(at).starts_with("{0}")) {
            text += argument;
            at += 2;
        } else if (here == '{' || here == '}') {
            throw std::invalid_argument("The dialog's text \"" + std::string(format) +
                                        "\" has a placeholder other than {0}.");
        } else {
            text += here;
        }
    }
    return text;
}

}  // namespace

void Handle_GuideShowHand(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                          int32_t argsLength, LRVSpan args) {
    Handle_GuideShowHand_Real(script, handleObj, lco, rc, args[0].GetString(),
                              FlagAt(args, 1, argsLength, true));
}

void Handle_GuideShowHand_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                               const ScriptText& path, bool showMask) {
    Display().ShowHand(Text(path), showMask);
    rc.Finish();
}

void Handle_GuideShowHandReset(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t, LRVSpan) {
    Handle_GuideShowHandReset_Real(script, handleObj, lco, rc);
}

void Handle_GuideShowHandReset_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    Display().ShowHandReset();
    rc.Finish();
}

void Handle_GuideShowHandWithObj(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                 LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    Handle_GuideShowHandWithObj_Real(script, handleObj, lco, rc, args[0], FlagAt(args, 1, argsLength, true));
}

void Handle_GuideShowHandWithObj_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                      const LRV& obj, bool showMask) {
    Display().ShowHandWithObj(ReadOrNull<LScriptObject>(obj), showMask);
    rc.Finish();
}

void Handle_GuideShowHandInPos(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    Handle_GuideShowHandInPos_Real(script, handleObj, lco, rc, args[0].GetVector3(),
                                   FlagAt(args, 1, argsLength, true));
}

void Handle_GuideShowHandInPos_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                    const XVector3& position, bool showMask) {
    Display().ShowHandInPos(position.ToEngineVector3(), showMask);
    rc.Finish();
}

void Handle_GuideCloseHand(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, int32_t, LRVSpan) {
    Handle_GuideCloseHand_Real(script, handleObj, lco, rc);
}

void Handle_GuideCloseHand_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    Display().CloseHand();
    rc.Finish();
}

void Handle_GuideShowCircle(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    const XVector3 offset = argsLength > 2 ? args[2].GetVector3() : XVector3::zero;
    Handle_GuideShowCircle_Real(script, handleObj, lco, rc, args[0].GetString(),
                                FlagAt(args, 1, argsLength, true), offset);
}

void Handle_GuideShowCircle_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                 const ScriptText& path, bool showMask, const XVector3& offset) {
    Display().ShowCircle(Text(path), showMask, offset.ToEngineVector3());
    rc.Finish();
}

void Handle_GuideCloseCircle(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, int32_t, LRVSpan) {
    Handle_GuideCloseCircle_Real(script, handleObj, lco, rc);
}

void Handle_GuideCloseCircle_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    Display().CloseCircle();
    rc.Finish();
}

void Handle_GuideShowDialog(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    // The four texts are read in order, so that a missing one is the first fault.
    const ScriptText headIcon = args[0].GetString();
    const ScriptText name = args[1].GetString();
    const ScriptText format = args[2].GetString();
    const ScriptText argument = args[3].GetString();
    Handle_GuideShowDialog_Real(script, handleObj, lco, rc, headIcon, name, format, argument,
                                FlagAt(args, 4, argsLength, true));
}

void Handle_GuideShowDialog_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                 const ScriptText& headIcon, const ScriptText& name, const ScriptText& format,
                                 const ScriptText& argument, bool typewriter) {
    std::string inserted = Text(argument);
    if (inserted == "name")
        inserted = script.holder().RolePlayer().m_userName.value_or("");
    const std::string message = FormatWithOne(Text(format), inserted);
    XInterface::GameEngine().SetPause(true);
    Display().ShowDialog(Text(headIcon), Text(name), message, typewriter);
    rc.Finish();
}

void Handle_GuideSetUIVisible(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, int32_t, LRVSpan args) {
    CallWorker(Handle_GuideSetUIVisible_Real, script, handleObj, lco, rc, args);
}

void Handle_GuideSetUIVisible_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                   const ScriptText& path, bool visible) {
    Display().SetUIVisible(Text(path), visible);
    rc.Finish();
}

void Handle_GuideCloseMask(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, int32_t, LRVSpan) {
    Handle_GuideCloseMask_Real(script, handleObj, lco, rc);
}

void Handle_GuideCloseMask_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    Display().CloseMask();
    rc.Finish();
}

void Handle_GuideCloseBg(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t, LRVSpan) {
    Handle_GuideCloseBg_Real(script, handleObj, lco, rc);
}

void Handle_GuideCloseBg_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    Display().CloseBg();
    rc.Finish();
}

void Handle_GuideCloseDialog(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    Handle_GuideCloseDialog_Real(script, handleObj, lco, rc, FlagAt(args, 0, argsLength, false));
}

void Handle_GuideCloseDialog_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                  bool maskActive) {
    Display().CloseDialog(maskActive);
    rc.Finish();
}

void Handle_GuideMoveHandTo(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, int32_t, LRVSpan args) {
    CallWorker(Handle_GuideMoveHandTo_Real, script, handleObj, lco, rc, args);
}

void Handle_GuideMoveHandTo_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                 const XVector3& position) {
    Display().GuideMoveHand(position.ToEngineVector3());
    rc.Finish();
}

void Handle_GuideShowFirstGetCard(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                  LScriptExecResult& rc, int32_t, LRVSpan args) {
    CallWorker(Handle_GuideShowFirstGetCard_Real, script, handleObj, lco, rc, args);
}

void Handle_GuideShowFirstGetCard_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                       LRVSpan) {
    rc.Finish();
}

void Handle_ShowOperationImage(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t, LRVSpan args) {
    CallWorker(Handle_ShowOperationImage_Real, script, handleObj, lco, rc, args);
}

void Handle_ShowOperationImage_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                    const ScriptText& imgName) {
    Display().ShowImage(Text(imgName));
    rc.Finish();
}

void Handle_CloseOperationImage(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, int32_t, LRVSpan args) {
    CallWorker(Handle_CloseOperationImage_Real, script, handleObj, lco, rc, args);
}

void Handle_CloseOperationImage_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                     LRVSpan) {
    Display().CloseImage();
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldGuide
