/// The areas that a skill reaches. The forward test of a band and the cutting of a rectangle are single
/// precision, in the order written here, since the units they pick are part of a battle's result.
#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LSkillIndex.h"
#include "battle/units/targets/LFightScope.h"
#include "config/PBData.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/pools/ScriptPool.h"
#include "math/Collision2DTools.h"
#include "math/XFVector3.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldSkill.h"

namespace Zorlo::LScriptHldSkill {

namespace {

/// Metres in a centimetre.
constexpr float kMetresPerCentimetre = 0.01f;

/// The band along z that the owner's ScopePosZ moves ahead of it, toward where it looks.
XVector3 BandStart(const LFightObject& owner, const LFightSkill& skill, XVector3 start) {
    // The offset changes z alone, and its sign follows the owner's facing: from z 10, a value of 3
    // gives 13 when it looks forward and 7 otherwise. Zero leaves the start as it came.
    const int32_t ahead = skill.GetCurAttr(LFightSkillAttr::SKILL_ATTR_SCOPEPOSZ);
    if (ahead != 0) {
        const bool forward =
            Collision2DTools::EngineDegreeTo2DirectIsForward(owner.GetAngle().ToEngineDegree());
        start.z += forward ? ahead : -ahead;
    }
    return start;
}

/// The slice of a rectangle that begins `part` slices ahead of its start.
std::shared_ptr<LFightScope> Slice(const LFightScope& scope, int32_t part, int32_t count) {
    // Tested by hand because the float division below raises nothing on zero: part 1 of 0 would
    // work out 0/0, a NaN that would spread into the origin.
    if (count == 0)
        throw std::domain_error("An area cannot be cut into 0 parts.");
    // An angle of 0 gives the direction (0, 0, 1), so angles are measured from the z axis toward
    // x. The y part is 0, which keeps the slice level with its rectangle.
    const float radians = scope.GetForwardAngle().ToEngineRadian();
    const XFVector3 direction = XFVector3(MathX::Sin(radians), 0, MathX::Cos(radians)).normalized();
    // Parts count from 1, so part 1 begins at the rectangle's own origin. For a height of 600 cut
    // into 3, part 2 begins 600 * 0.01 * 1 / 3 = 2 metres ahead. Regrouping the factors can change
    // the last bit of the float, and with it which unit on an edge is picked.
    const float ahead = static_cast<float>(scope.GetHeight()) * kMetresPerCentimetre *
                        static_cast<float>(part - 1) / static_cast<float>(count);
    const XVector3 origin = scope.GetOriginalPoint() + direction * ahead;

    auto slice = std::make_shared<LFightScope>();
    // Only the height is split, so slices lie one behind another along the facing: 600 in 3 parts
    // gives slices of 200, each with the full width.
    slice->InitRectangle(origin, scope.GetWidth(), MathX::DivideOrZero(scope.GetHeight(), count),
                         scope.GetForwardAngle());
    return slice;
}

}  // namespace

void Handle_GetSkillAttackScope(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_GetSkillAttackScope failed, args not exist");
    // A missing position is passed on as XVector3::undefined, which the worker reads as a request
    // to use the owner's own position.
    const XVector3 startPos = argsLength > 1 ? args[1].GetVector3() : XVector3::undefined;
    Handle_GetSkillAttackScope_Real(script, handleObj, lco, rc, args[0].GetInt(), startPos);
}

// Follows the skill to its target row, whose incidence type picks the shape and whose sizes fill
// it. The first of owner, skill and row that is absent ends the call with an error and no area.
void Handle_GetSkillAttackScope_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                     LScriptExecResult& rc, int32_t skillId, const XVector3& startPos) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "fightObj can not be null");
    const std::shared_ptr<LFightSkill> skill = owner->GetFightSkillById(skillId);
    if (!skill) {
        return rc.Error(
            script, "", handleObj, lco,
            fmt::format("Handle_GetSkillAttackScope_Real skill not found by skillId:{}", skillId));
    }
    const int32_t targetId = skill->GetCfgSkill()->skilltargetid();
    const auto& target = Config::PBData::SkillTargetDic().TryGetValue(targetId);
    if (!target) {
        return rc.Error(
            script, "", handleObj, lco,
            fmt::format("Handle_GetSkillAttackScope_Real SkillTarget not found by SkillTargetId:{}",
                        targetId));
    }

    // Kept as a flag because the band case below has to know whether the start was given or
    // defaulted.
    const bool onOwner = startPos == XVector3::undefined;
    const XVector3 start = onOwner ? owner->GetPosition() : startPos;
    const XAngle forward = owner->GetAngle();
    const auto scope = script.holder().ScriptPool().Make<LFightScope>();
    switch (target->incidencetype()) {
        case Config::ScopeRect: scope->InitRectangle(start, target->wide(), target->length(), forward); break;
        case Config::ScopeSector:
            scope->InitSector(start, target->radius(), static_cast<float>(target->point()), forward);
            break;
        case Config::ScopeCircle: scope->InitCircle(start, target->radius()); break;
        // ScopePosZ shifts the band only when it starts from the owner; a position given by the
        // script is used exactly as it came.
        case Config::ScopeStraight:
            scope->InitStraight(onOwner ? BandStart(*owner, *skill, start) : start, target->radius());
            break;
        case Config::ScopeFullScreen: scope->InitFullScreen(); break;
        default:
            // Reported, but the script goes on with an area that holds nobody.
            rc.Error(script, "", handleObj, lco,
                     "Handle_GetSkillAttackScope Error, undefined attack scope type");
            break;
    }
    rc.Finish(scope);
}

void Handle_GetSkillCasterScope(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_GetSkillCasterScope, args is null");
    CallWorker(Handle_GetSkillCasterScope_Real, script, handleObj, lco, rc, args);
}

void Handle_GetSkillCasterScope_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                     LScriptExecResult& rc, int32_t skillId) {
    const LFightObject& owner = OwnerAs<LFightObject>(handleObj, kNoFightOwner);
    const std::shared_ptr<LFightSkill> skill = OwnerSkill(
        script, handleObj, lco, rc, skillId, "Handle_GetSkillCasterScope_Real skill not found by skillId:");
    if (!skill)
        return;
    const auto scope = std::make_shared<LFightScope>();
    // A skill of the released type gets the full screen, and its cast distance is then not read.
    if (skill->GetCurAttr(LFightSkillAttr::SKILL_ATTR_SKILL_TYPE) == Config::AtkTypeReleased)
        scope->InitFullScreen();
    else
        scope->InitStraight(owner.GetPosition(),
                            skill->GetCurAttr(LFightSkillAttr::SKILL_ATTR_CAST_DISTANCE));
    rc.Finish(scope);
}

// Finds the skill by its slot and picks the shape by another attribute than
// Handle_GetSkillCasterScope_Real does, so the two can answer differently for one skill.
void Handle_GetSkillCasterScopeByIndex_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                            LScriptExecResult& rc, LSkillIndex skillIndex) {
    const LFightObject& owner = OwnerAs<LFightObject>(handleObj, kNoFightOwner);
    const std::shared_ptr<LFightSkill> skill = owner.GetFightSkillByIndex(skillIndex);
    if (!skill) {
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetSkillCasterScopeByIndex skill not found by index:" + EnumName(skillIndex));
    }
    const int32_t reach = skill->GetCurAttr(LFightSkillAttr::SKILL_ATTR_CAST_DISTANCE);
    const auto scope = std::make_shared<LFightScope>();
    switch (skill->GetCurAttr(LFightSkillAttr::SKILL_ATTR_INCIDENCETYPE)) {
        case Config::ScopeStraight: scope->InitStraight(owner.GetPosition(), reach); break;
        case Config::ScopeFullScreen: scope->InitFullScreen(); break;
        // Other incidence types, rectangles and sectors included, fall back to a circle of the
        // cast distance around the owner, so an unknown type is no error here.
        default: scope->InitCircle(owner.GetPosition(), reach); break;
    }
    rc.Finish(scope);
}

void Handle_GetPartOfScope(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 3)
        return rc.Error(script, "", handleObj, lco, "Handle_GetPartOfScope failed, args not exist");
    const ScopeRef scope = ReadOrNull<LFightScope>(args[0]);
    if (!scope)
        return rc.Error(script, "", handleObj, lco, "scope can not be null");
    Handle_GetPartOfScope_Real(script, handleObj, lco, rc, scope, args[1].GetInt(), args[2].GetInt());
}

// Only a rectangle makes use of nPart and nCount. A count of 0 therefore throws out of Slice for a
// rectangle, while the other shapes do not look at it.
void Handle_GetPartOfScope_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, const ScopeRef& scope, int32_t nPart, int32_t nCount) {
    if (!scope)
        return rc.Error(script, "", handleObj, lco, "scope can not be null");
    switch (scope->GetScopeType()) {
        case Config::ScopeRect: return rc.Finish(Slice(*scope, nPart, nCount));
        // These shapes are not cut. They answer with a new LFightScope on which no Init method has
        // been called, and the call still finishes, so the script gets an object and no error.
        case Config::ScopeSector:
        case Config::ScopeCircle:
        case Config::ScopeStraight:
        case Config::ScopeFullScreen: return rc.Finish(std::make_shared<LFightScope>());
        default:
            return rc.Error(script, "", handleObj, lco,
                            "Handle_GetPartOfScope Error, undefined attack scope type");
    }
}

}  // namespace Zorlo::LScriptHldSkill
