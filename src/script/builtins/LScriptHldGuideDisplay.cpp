// The guide display: hands, circles, dialogs, masks and images. The display decides what each shows.
#include <algorithm>
#include <stdexcept>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/PlayerData.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/text/Utf.h"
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

std::string Text(const ScriptText& text) { return std::string(text.value_or("")); }

[[noreturn]] void NotAFormatOfOne(std::string_view format) {
    throw std::invalid_argument("The dialog's text \"" + std::string(format) +
                                "\" is no format of one argument.");
}

/// Widths stop here, so that a script cannot ask for a text of any size.
constexpr int64_t kWidestPadding = 1'000'000;

size_t SkipSpaces(std::string_view format, size_t at) {
    while (at < format.size() && format[at] == ' ')
        ++at;
    return at;
}

/// The decimal number at `at`, which moves past it; none, or one that reaches `limit`, is a fault.
int64_t ReadNumber(std::string_view format, size_t& at, int64_t limit) {
    const size_t start = at;
    int64_t number = 0;
    for (; at < format.size() && format[at] >= '0' && format[at] <= '9'; ++at)
        number = std::min(number * 10 + (format[at] - '0'), limit);
    if (at == start || number >= limit)
        NotAFormatOfOne(format);
    return number;
}

/// The argument as the item that opens at `at` shows it: "{0}", padded to a width in UTF-16 units by
/// "{0,6}" (on the left) or "{0,-6}" (on the right), with a format part "{0:x}" that means nothing for a
/// text. `at` moves past the item's "}". Any other index names an argument that there is not.
std::string ItemText(std::string_view format, size_t& at, std::string_view argument) {
    ++at;
    if (ReadNumber(format, at, 1) != 0)
        NotAFormatOfOne(format);
    at = SkipSpaces(format, at);
    int64_t width = 0;
    bool onTheRight = false;
    if (at < format.size() && format[at] == ',') {
        at = SkipSpaces(format, at + 1);
        onTheRight = at < format.size() && format[at] == '-';
        at += onTheRight ? 1 : 0;
        width = ReadNumber(format, at, kWidestPadding);
        at = SkipSpaces(format, at);
    }
    if (at < format.size() && format[at] == ':') {
        // A doubled closing brace belongs to the format part; an opening one has no place in it.
        for (++at; at < format.size() && (format[at] != '}' || format.substr(at).starts_with("}}"));
             at += format[at] == '}' ? 2 : 1) {
            if (format[at] == '{')
                NotAFormatOfOne(format);
        }
    }
    if (at >= format.size() || format[at] != '}')
        NotAFormatOfOne(format);
    ++at;
    const auto padding = static_cast<size_t>(
        std::max<int64_t>(width - static_cast<int64_t>(Utf::ToUtf16(argument).size()), 0));
    std::string shown(onTheRight ? 0 : padding, ' ');
    shown += argument;
    shown.append(onTheRight ? padding : 0, ' ');
    return shown;
}

/// The format with the argument put in place of each of its items, once: braces in the argument stay as
/// they are. A doubled brace stands for one.
std::string FormatWithOne(std::string_view format, std::string_view argument) {
    std::string text;
    for (size_t at = 0; at < format.size();) {
        const char here = format[at];
        if ((here == '{' || here == '}') && at + 1 < format.size() && format[at + 1] == here) {
            text += here;
            at += 2;
        } else if (here == '{') {
            text += ItemText(format, at, argument);
        } else if (here == '}') {
            NotAFormatOfOne(format);
        } else {
            text += here;
            ++at;
        }
    }
    return text;
}

}  // namespace

void Handle_GuideShowHand(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                          int32_t argsLength, LRVSpan args) {
    // One statement each, so that every build reads them, and logs, in the same order.
    const ScriptText path = args[0].GetStringView();
    const bool showMask = FlagAt(args, 1, argsLength, true);
    Handle_GuideShowHand_Real(script, handleObj, lco, rc, path, showMask);
}

void Handle_GuideShowHand_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                               const ScriptText& path, bool showMask) {
    Display().ShowHand(Text(path), showMask);
    rc.Finish();
}

void Handle_GuideShowHandReset_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    Display().ShowHandReset();
    rc.Finish();
}

void Handle_GuideShowHandWithObj(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                 LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    const LRV& obj = args[0];
    const bool showMask = FlagAt(args, 1, argsLength, true);
    Handle_GuideShowHandWithObj_Real(script, handleObj, lco, rc, obj, showMask);
}

void Handle_GuideShowHandWithObj_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                      const LRV& obj, bool showMask) {
    Display().ShowHandWithObj(ReadOrNull<LScriptObject>(obj), showMask);
    rc.Finish();
}

void Handle_GuideShowHandInPos(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    const XVector3 position = args[0].GetVector3();
    const bool showMask = FlagAt(args, 1, argsLength, true);
    Handle_GuideShowHandInPos_Real(script, handleObj, lco, rc, position, showMask);
}

void Handle_GuideShowHandInPos_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                    const XVector3& position, bool showMask) {
    Display().ShowHandInPos(position.ToEngineVector3(), showMask);
    rc.Finish();
}

void Handle_GuideCloseHand_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    Display().CloseHand();
    rc.Finish();
}

void Handle_GuideShowCircle(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    const ScriptText path = args[0].GetStringView();
    const bool showMask = FlagAt(args, 1, argsLength, true);
    const XVector3 offset = argsLength > 2 ? args[2].GetVector3() : XVector3::zero;
    Handle_GuideShowCircle_Real(script, handleObj, lco, rc, path, showMask, offset);
}

void Handle_GuideShowCircle_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                 const ScriptText& path, bool showMask, const XVector3& offset) {
    Display().ShowCircle(Text(path), showMask, offset.ToEngineVector3());
    rc.Finish();
}

void Handle_GuideCloseCircle_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    Display().CloseCircle();
    rc.Finish();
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

void Handle_GuideSetUIVisible_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                   const ScriptText& path, bool visible) {
    Display().SetUIVisible(Text(path), visible);
    rc.Finish();
}

void Handle_GuideCloseMask_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    Display().CloseMask();
    rc.Finish();
}

void Handle_GuideCloseBg_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc) {
    Display().CloseBg();
    rc.Finish();
}

void Handle_GuideCloseDialog_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                  bool maskActive) {
    Display().CloseDialog(maskActive);
    rc.Finish();
}

void Handle_GuideMoveHandTo_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                 const XVector3& position) {
    Display().GuideMoveHand(position.ToEngineVector3());
    rc.Finish();
}

void Handle_GuideShowFirstGetCard_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                       LRVSpan) {
    rc.Finish();
}

void Handle_ShowOperationImage_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                    const ScriptText& imgName) {
    Display().ShowImage(Text(imgName));
    rc.Finish();
}

void Handle_CloseOperationImage_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                     LRVSpan) {
    Display().CloseImage();
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldGuide
