/// The view events about one object, which go to that object's own hub.
#pragma once

#include "battle/flow/LBattleSide.h"
#include "battle/flow/events/BattleEventArgs.h"
#include "battle/flow/events/FlyText.h"
#include "battle/units/objects/LBaseState.h"
#include "math/XAngle.h"
#include "math/XVector3.h"

namespace Zorlo {

namespace Config {
// A declaration is enough, because the records hold it only through a shared_ptr.
class CfgBattleSkill;
// The underlying type is needed because BattleEventArgs_ArmyObjSoldierAffect holds the enum by
// value.
enum ECSoldierAffectType : int;
}  // namespace Config

class LFightObject;
enum class MotionId : int32_t;

// Any object.

struct BattleEventArgs_ShowHpMp final
    : PooledEventArgs<BattleEventArgs_ShowHpMp, ColdEventId::BaseObject_ShowHpMp> {
    using PooledEventArgs::PooledEventArgs;
    // Has to be written for false as well: a reused record still has the value of its last use,
    // not this default.
    bool bVisible = false;
};

struct BattleEventArgs_ShowSkin final
    : PooledEventArgs<BattleEventArgs_ShowSkin, ColdEventId::BaseObject_ShowSkin> {
    using PooledEventArgs::PooledEventArgs;
    bool bVisible = false;
};

struct BattleEventArgs_LookAt final
    : PooledEventArgs<BattleEventArgs_LookAt, ColdEventId::BaseObject_LookAt> {
    using PooledEventArgs::PooledEventArgs;
    // A point, so the resulting heading depends on where the object stands. BattleEventArgs_LookTo
    // carries the heading itself.
    XVector3 m_targetPos;
};

struct BattleEventArgs_LookTo final
    : PooledEventArgs<BattleEventArgs_LookTo, ColdEventId::BaseObject_LookTo> {
    using PooledEventArgs::PooledEventArgs;
    XAngle m_targetAngle;
};

struct BattleEventArgs_SetPosition final
    : PooledEventArgs<BattleEventArgs_SetPosition, ColdEventId::BaseObject_SetPosition> {
    using PooledEventArgs::PooledEventArgs;
    // Has neither a start nor a duration, unlike BattleEventArgs_SetSmoothMove.
    XVector3 m_newPos;
};

struct BattleEventArgs_SetSmoothMove final
    : PooledEventArgs<BattleEventArgs_SetSmoothMove, ColdEventId::BaseObject_SetSmoothMove> {
    using PooledEventArgs::PooledEventArgs;
    // Both ends are sent, so the view need not know where the logic last had the object. From z =
    // 0 to z = 10 with m_diffTime 500 is a speed of 20 per second of battle time.
    XVector3 m_fromPos;
    XVector3 m_toPos;
    int32_t m_diffTime = 0;  ///< Milliseconds of battle time, whatever the speed at which it is shown.
};

struct BattleEventArgs_SetSize final
    : PooledEventArgs<BattleEventArgs_SetSize, ColdEventId::BaseObject_SetSize> {
    using PooledEventArgs::PooledEventArgs;
    // 100 is the normal size and 150 half as large again. The default of 0 is therefore no usable
    // size, and the sender has to set it.
    int32_t m_size = 0;  ///< Percent.
};

// Units.

struct BattleEventArgs_UpdateHp final
    : PooledEventArgs<BattleEventArgs_UpdateHp, ColdEventId::FightObj_UpdateHp> {
    using PooledEventArgs::PooledEventArgs;
    // A unit that falls from 800 to 600 of 1000 has 0.8 here, 0.6 in m_hpTo and 600 in
    // currBooldNum.
    float m_hpFrom = 0;  ///< Fractions of the full value.
    float m_hpTo = 0;
    int32_t currBooldNum = 0;  ///< The soldiers or hit points left.
    float angerRate = 0;       ///< A fraction of the full anger.
    // True only on a new record. A reused one keeps what its last sender chose, so set it each
    // time.
    bool immediatelyAnger = true;
    std::shared_ptr<LFightObject> m_Obj;
};

/// Its first parameter is a bool: whether the unit was killed.
struct BattleEventArgs_DoDeath final
    : PooledEventArgs<BattleEventArgs_DoDeath, ColdEventId::FightObj_DoDeath> {
    using PooledEventArgs::PooledEventArgs;
};

struct BattleEventArgs_ShowFlyText final
    : PooledEventArgs<BattleEventArgs_ShowFlyText, ColdEventId::FightObj_ShowFlyText> {
    using PooledEventArgs::PooledEventArgs;
    int32_t m_damage = 0;
    // The default is a real look and not "none", so a sender that forgets the type shows side A's
    // normal number.
    FlyTextType m_type = FlyTextType::NorASide;
};

/// Also sent as FightObj_UpdateAnimSpeed, when an animation stops or goes on.
struct BattleEventArgs_UpdateBaseState final
    : PooledEventArgs<BattleEventArgs_UpdateBaseState, ColdEventId::FightObj_UpdateBaseState> {
    using PooledEventArgs::PooledEventArgs;
    // As the record travels under two event ids, a listener has to go by the id it was called for
    // to know whether the state or only the speed has changed.
    LBaseState m_newState = LBaseState::STATE_IDLE;
    MotionId m_motionId{};
    float m_animatorSpeed = 1;
};

/// A buff's tint comes or goes.
struct BattleEventArgs_UpdateColor final
    : PooledEventArgs<BattleEventArgs_UpdateColor, ColdEventId::FightObj_UpdateColor> {
    using PooledEventArgs::PooledEventArgs;
    // One kind serves both directions, so this flag has to be set each time: a reused record may
    // still say that a tint goes.
    bool bRemove = false;
    int32_t colorId = 0;
    int32_t Red = 0;
    int32_t Green = 0;
    int32_t Blue = 0;
    int32_t Alpha = 0;
};

struct BattleEventArgs_OpenTowerAtkLine final
    : PooledEventArgs<BattleEventArgs_OpenTowerAtkLine, ColdEventId::FightObj_OpenTowerLine> {
    using PooledEventArgs::PooledEventArgs;
    // A key, which does not keep the target alive while the line is shown.
    int32_t m_objectKey = 0;  ///< The target.
};

// Carries no target, so a listener cannot tell from the record which line is meant, only that this
// unit's is to close.
struct BattleEventArgs_CloseTowerAtkLine final
    : PooledEventArgs<BattleEventArgs_CloseTowerAtkLine, ColdEventId::FightObj_CloseTowerLine> {
    using PooledEventArgs::PooledEventArgs;
};

struct BattleEventArgs_AddBuffEffect final
    : PooledEventArgs<BattleEventArgs_AddBuffEffect, ColdEventId::FightObj_AddBuffEffect> {
    using PooledEventArgs::PooledEventArgs;
    int32_t m_buffId = 0;
    int32_t m_iconId = 0;
    // None is for a buff without a helpful or unhelpful look. Written each time, as a reused
    // record keeps the look of the last buff.
    FlyTextEffect effectType = FlyTextEffect::None;
};

struct BattleEventArgs_RemoveBuffEffect final
    : PooledEventArgs<BattleEventArgs_RemoveBuffEffect, ColdEventId::FightObj_RemoveBuffEffect> {
    using PooledEventArgs::PooledEventArgs;
    // Holds the same two ids as BattleEventArgs_AddBuffEffect, by which the view can find what it
    // added. The look of the text is not repeated.
    int32_t m_buffId = 0;
    int32_t m_iconId = 0;
};

struct BattleEventArgs_ShowSkillCastIcon final
    : PooledEventArgs<BattleEventArgs_ShowSkillCastIcon, ColdEventId::FightObj_ShowSkillCastIcon> {
    using PooledEventArgs::PooledEventArgs;
    bool setVisable = false;
    int32_t targetType = 0;
    bool toEnemy = false;
    // Shared with the config and const, so a listener can read the skill's settings but not change
    // them.
    std::shared_ptr<const Config::CfgBattleSkill> cfgSkill;

    void Release() override {
        // Cleared before the base call, since after it the record may already belong to another
        // sender. It is empty from the first release on, so read the skill before that.
        cfgSkill.reset();
        BattleEventArgs::Release();
    }
};

struct BattleEventArgs_OnHeroReBirth final
    : PooledEventArgs<BattleEventArgs_OnHeroReBirth, ColdEventId::HeroObj_OnHeroRebirth> {
    using PooledEventArgs::PooledEventArgs;
    // Typed here, whereas BattleEventArgs_OnHeroBirth gives its side as a plain integer.
    LBattleSide m_heroSide = LBattleSide::None;
};

struct BattleEventArgs_ShowSpOnUI final
    : PooledEventArgs<BattleEventArgs_ShowSpOnUI, ColdEventId::HeroObj_ShoeEnergyOnUI> {
    using PooledEventArgs::PooledEventArgs;
    // Old and new value travel together, so the view can show the change without remembering the
    // last one: from 30 to 50 is a gain of 20.
    int32_t m_fromEnergy = 0;
    int32_t m_toEnergy = 0;
    bool m_canShow = false;
};

// Armies.

struct BattleEventArgs_ArmyObjChangeState final
    : PooledEventArgs<BattleEventArgs_ArmyObjChangeState, ColdEventId::ArmyObj_ChangeState> {
    using PooledEventArgs::PooledEventArgs;
    // Starts at the enum's zero value and not at a named state, as BattleEventArgs_UpdateBaseState
    // does.
    LBaseState newState{};
    int32_t TimeOutMS = 0;
};

/// Soldiers are pushed back or thrown up.
struct BattleEventArgs_ArmyObjSoldierAffect final
    : PooledEventArgs<BattleEventArgs_ArmyObjSoldierAffect, ColdEventId::ArmyObj_SoldierAffect> {
    using PooledEventArgs::PooledEventArgs;
    int32_t Force = 0;
    int32_t Speed = 0;
    // Starts at 1, unlike its neighbours, but only on a new record. A reused one has the last
    // value.
    int32_t Dirt = 1;
    Config::ECSoldierAffectType AffectType{};
};

// Effects.

struct BattleEventArgs_UpdateEffectEndTime final
    : PooledEventArgs<BattleEventArgs_UpdateEffectEndTime, ColdEventId::EffectObj_UpdateEndTime> {
    using PooledEventArgs::PooledEventArgs;
    // A moment and not a duration: an effect that is to last another 2000 ms from time 5000 has
    // 7000 here.
    int32_t m_endTimeMS = 0;
};

}  // namespace Zorlo
