/*
 * Supplies what compiled scripts have in common: their setup, the starting of tags, waiting, and
 * the conversion of loosely typed values. The script keeps its source object, and each tag it
 * starts gets an LCSLco from the holder's pool. The conversion helpers report a value that does
 * not fit by an empty optional or by handing it back as it came, and leave the next step to the
 * caller.
 */
#include "script/compiled/LCSBase.h"

#include <fmt/core.h>

#include <charconv>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/targets/LSelector.h"
#include "engine/platform/Log.h"
#include "framework/core/log/XLog.h"
#include "framework/core/pools/ScriptPool.h"
#include "script/LScriptObject.h"
#include "script/compiled/LCSLco.h"

namespace Zorlo {

// A compiled tag ends when its task does, which nothing reports, so each pass asks every tag.
LCSBase::LCSBase(LHolder& holder, TimeAxis timeAxis) : LScriptBase(holder, timeAxis, false) {}

LBattleServerMgr& LCSBase::battlefield() const { return holder().BattleServerMgr(); }

// Keeps only the source object. The configuration and the arguments are not used, and it cannot
// fail.
bool LCSBase::PrepareVariables(const std::shared_ptr<const CfgScript>&,
                               const std::shared_ptr<LScriptObject>& srcObj, std::span<const LRObj>) {
    m_self = srcObj;
    return true;
}

std::shared_ptr<ILScriptLco> LCSBase::CreateLco(std::shared_ptr<const StmtTag> tag, LRVSpan tagArgs) {
    return holder().ScriptPool().Make<LCSLco>(holder(), *this, std::move(tag), tagArgs);
}

// The tag goes on in the task manager; its state only says that nobody waits for it.
bool LCSBase::CallTaskTag(std::string_view tag, LRVSpan tagArgs, LRObj& returnVal) {
    // Set before anything can go wrong: the caller gets null whether or not the tag starts, since
    // no result is waited for.
    returnVal = LRObj::kNull;
    // Holds the script until the return, because the started tag may run code that drops the last
    // other reference to it. It requires that the script is itself owned by a shared_ptr.
    const std::shared_ptr<ILScript> pinned = shared_from_this();
    if (const std::shared_ptr<ILScriptLco> lco = StartCalledTag(tag, tagArgs))
        GiveUpCalledTag(*lco);
    return false;
}

// Polls before it yields, so a wait that is already over costs no frame. One that is still pending
// at two polls and done at the third yields twice.
Task LCSBase::Await(LScriptEnumerator wait) {
    while (wait.Poll())
        co_yield Wait::NextFrame();
}

// Replaces a data object by the value it holds. A selector is also data but comes back whole, as
// FirstOfSelector needs the selector itself; anything that is not data is returned unchanged.
ObjectRef LCSBase::Unwrap(const ObjectRef& src) {
    const IXData* data = As<IXData>(src.get());
    if (!data || As<LSelector>(src.get()))
        return src;
    return LRObj::ParseFrom(*data).GetObject();
}

// Accepts a boxed double, a boxed bool as 1 or 0, or a text that is a number from end to end.
// Everything else gives an empty optional, which keeps "no number" apart from a real 0.
std::optional<double> LCSBase::NumberOf(const ScriptReferent& src) {
    if (const double* number = Unbox<double>(&src))
        return *number;
    if (const bool* flag = Unbox<bool>(&src))
        return *flag ? 1 : 0;
    if (const std::string* text = Unbox<std::string>(&src)) {
        double number = 0;
        const char* const end = text->data() + text->size();
        const auto [stop, error] = std::from_chars(text->data(), end, number);
        // The whole text has to be used up: "12.5" gives 12.5, but "12px" stops early and is
        // refused. So are an empty text, leading spaces, a leading plus sign and a number too
        // large for a double, since from_chars reports those as errors.
        if (error == std::errc() && stop == end && !text->empty())
            return number;
    }
    return std::nullopt;
}

// The outer optional tells whether the source was a selector at all. Test it apart from the
// pointer inside, since an empty optional and a null unit are different answers.
std::optional<std::shared_ptr<LFightObject>> LCSBase::FirstOfSelector(const ObjectRef& src) {
    if (const LSelector* selector = As<LSelector>(src.get()))
        return selector->first();
    return std::nullopt;
}

// Only logs, with the call stack to show which script asked for the conversion. It does not throw,
// so the caller goes on and has to supply a value of its own.
void LCSBase::LogChangeTypeError(std::string_view message) {
    XLog::LogError(fmt::format("ChangeType error {}\n{}", message, Engine::Log::CallStack()));
}

}  // namespace Zorlo
