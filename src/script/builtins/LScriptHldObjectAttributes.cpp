#include "battle/flow/LBattleUtils.h"
#include "battle/units/objects/LFightObject.h"
#include "math/NumberText.h"
#include "script/builtins/LScriptHldObject.h"

namespace Zorlo::LScriptHldObject {

namespace {

constexpr std::string_view kNoList = "Handle_SetAttr failed, targetSelector not exist";

/// The three that change a value describe it after an empty field, as the logs that people read have it.
template <class Value>
std::string ChangeDesc(int32_t attrIndex, int32_t subIndex, Value value) {
    return ArgsDesc("", attrIndex, subIndex, value);
}

/// Gives each living unit of the list, in its order, what `newValueOf` makes of it, if anything.
void UpdateLiving(const XTable<LFightObject>& units, int32_t attrIndex, int32_t subIndex, auto&& newValueOf) {
    units.EachAction([&](const UnitRef& unit) {
        if (!unit || unit->IsDeath())
            return;
        if (const std::optional<Fix64> value = newValueOf(*unit))
            unit->UpdateAttr(attrIndex, subIndex, *value);
    });
}

/// What a script sees of the attribute.
int32_t WholeAttr(const LFightObject& unit, int32_t attrIndex, int32_t subIndex) {
    return unit.GetAttr(attrIndex, subIndex).ToInt();
}

}  // namespace

void Handle_GetAttr_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                         int32_t attrIndex, int32_t subAttrIndex) {
    rc.Finish(WholeAttr(OwnerAs<LFightObject>(handleObj), attrIndex, subAttrIndex));
}

void Handle_SetAttr_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         const UnitList& targetSelector, int32_t attrIndex, int32_t subIndex,
                         int32_t newVal) {
    if (!targetSelector) {
        return rc.Error(script, ArgsDesc(attrIndex, subIndex, newVal), handleObj, lco, kNoList);
    }
    // A unit may not heal or weaken an enemy that it could not attack. An owner that is no unit guards no
    // side, since no unit stands on None.
    const LFightObject* const source = As<LFightObject>(handleObj);
    const LBattleSide guardedSide =
        source ? LBattleUtils::GetOpponentSide(source->GetBattleSide()) : LBattleSide::None;
    UpdateLiving(*targetSelector, attrIndex, subIndex, [&](const LFightObject& unit) -> std::optional<Fix64> {
        if (unit.IsBattleSide(guardedSide) && !unit.CanBeAttack(source))
            return std::nullopt;
        return Fix64(newVal);
    });
    rc.Finish();
}

void Handle_AddAttr_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         const UnitList& targetSelector, int32_t attrIndex, int32_t subIndex,
                         int32_t addVal) {
    if (!targetSelector)
        return rc.Error(script, ChangeDesc(attrIndex, subIndex, addVal), handleObj, lco, kNoList);
    // 32 bits, wrapping around.
    UpdateLiving(*targetSelector, attrIndex, subIndex, [&](const LFightObject& unit) {
        return std::optional(Fix64(WholeAttr(unit, attrIndex, subIndex) + addVal));
    });
    rc.Finish();
}

void Handle_SubAttr_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         const UnitList& targetSelector, int32_t attrIndex, int32_t subIndex,
                         int32_t subVal) {
    if (!targetSelector)
        return rc.Error(script, ChangeDesc(attrIndex, subIndex, subVal), handleObj, lco, kNoList);
    UpdateLiving(*targetSelector, attrIndex, subIndex, [&](const LFightObject& unit) {
        return std::optional(Fix64(WholeAttr(unit, attrIndex, subIndex) - subVal));
    });
    rc.Finish();
}

void Handle_MulAttr_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         const UnitList& targetSelector, int32_t attrIndex, int32_t subIndex, float percent) {
    if (!targetSelector)
        return rc.Error(script, ChangeDesc(attrIndex, subIndex, NumberText::General(percent)), handleObj, lco,
                        kNoList);
    UpdateLiving(*targetSelector, attrIndex, subIndex, [&](const LFightObject& unit) {
        const float product = percent * static_cast<float>(WholeAttr(unit, attrIndex, subIndex));
        return std::optional(Fix64(MathX::FixToInt(product)));
    });
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldObject
