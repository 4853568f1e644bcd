// How scripts fill in the values of the buffs that they hold.

#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/buffs/LBuffAttr.h"
#include "battle/units/buffs/LBuffShield.h"
#include "battle/units/buffs/LBuffSubState.h"
#include "battle/units/objects/LFightObject.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldBuff.h"

namespace Zorlo::LScriptHldBuff {

namespace {

/// What the fillers say of a buff that a script passed as null.
constexpr std::string_view kNoBuff = "There is no buff to fill in.";

}  // namespace

// Any other kind of buff is logged and leaves the state unset, which ends the tag as an error does.
void Handle_AddSubState_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                             const Units& /*targetSelector*/, int32_t subStateId, int32_t /*timeout*/,
                             const BuffRef& buff, int32_t skillLevel, float buffAttr, float attrLvUp) {
    // Present deals with a null buff before the cast, so a null subState can only mean another
    // kind of buff, and the log line below may dereference the buff.
    LBuffSubState* const subState = As<LBuffSubState>(&Present(buff, kNoBuff));
    if (!subState) {
        return script.holder().Logger().LogError(
            fmt::format("Handle_AddSubState_Real Error ! BuffState is null !! ID:{} SubStateId:{}",
                        buff->GetBuffId(), subStateId));
    }
    // The level is the one that the script passed, not one looked up from the owner's skill. The
    // strength and its rise per level go on separately, without being combined here.
    subState->SetData(subStateId, skillLevel, buffAttr, attrLvUp);
    rc.Finish();
}

void Handle_AddBuffAttr_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                             const Units& /*targetSelector*/, int32_t /*attrId*/, int32_t subType,
                             int32_t valType, float addVal, float valLvUp, int32_t level, int32_t /*timeout*/,
                             const BuffRef& buff) {
    LBuffAttr* const attr = As<LBuffAttr>(&Present(buff, kNoBuff));
    // The three fillers treat a buff of the wrong kind differently: this one throws, AddSubState
    // logs, and AddShield finishes as if nothing had happened.
    if (!attr)
        throw CastError(fmt::format("Buff {} changes no attribute.", buff->GetBuffId()));
    // SetData takes the level first, although the script passes it after the values. The change
    // and its rise go in as Fix64, while the other two fillers hand on plain floats.
    attr->SetData(level, subType, static_cast<Config::ECAttrChangeType>(valType), Fix64(addVal),
                  Fix64(valLvUp));
    rc.Finish();
}

void Handle_AddShield_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, const Units& targetSelector, int32_t shieldId,
                           int32_t timeout, const BuffRef& buff, int32_t skillLv, float val, float valLvUp) {
    // Shared by the three refusals below, so that each reports the same list of arguments. It
    // passes raw pointers to TextOf, because the units or the buff may be the very thing that is
    // null.
    const auto refuse = [&](const std::string& message) {
        rc.Error(script,
                 SpacedArgsDesc(TextOf(targetSelector.get()), shieldId, val, timeout, TextOf(buff.get())),
                 handleObj, lco, message);
    };
    // The units play no part in the shield's values, but the table must be there. An empty one
    // passes, as only null is refused.
    if (!targetSelector)
        return refuse("Handle_AddShield_Real failed, target obj not exist,targetObj:");
    // The time-out serves only as a gate: 0 and -1 are refused, 1 passes, and the number is not
    // handed to SetData.
    if (timeout <= 0)
        return refuse(fmt::format("Handle_AddShield_Real failed, timeout<=0, timeout:{}", timeout));
    if (!buff)
        return refuse("Handle_AddShield_Real failed, buff null == found,buff:");
    if (LBuffShield* const shield = As<LBuffShield>(buff.get()))
        shield->SetData(skillLv, val, valLvUp);
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldBuff
