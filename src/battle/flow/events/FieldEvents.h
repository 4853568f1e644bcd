/// The view events about the battle as a whole, which go to the holder's hub.
#pragma once

#include <optional>
#include <string>

#include "battle/flow/LBattleSide.h"
#include "battle/flow/events/BattleEventArgs.h"
#include "math/XVector3.h"

namespace Zorlo {

namespace Config {
// Giving the underlying type makes these enums complete, so the records below can hold them by
// value without the generated config headers.
enum ECAttachId : int;
enum ECUnitType : int;
}  // namespace Config

class ILBaseObject;
class ILHeroObject;
struct CBattleResultProto;
struct CPushBeginWar;
struct LCardInfo;
// The underlying type has to match the one in the full definition, or a file that sees both will
// not compile.
enum class BattleResultType : int32_t;

struct BattleEventArgs_AddSceneObject final
    : PooledEventArgs<BattleEventArgs_AddSceneObject, ColdEventId::Battle_AddSceneObj> {
    using PooledEventArgs::PooledEventArgs;
    std::shared_ptr<ILBaseObject> m_shadowObject;

    void Release() override {
        // Cleared before the base call, because once the record is back in the pool another sender
        // may take and fill it. The object goes at the first release, even if others still hold
        // the record, so read it before releasing.
        m_shadowObject.reset();
        BattleEventArgs::Release();
    }
};

struct BattleEventArgs_RemoveObject final
    : PooledEventArgs<BattleEventArgs_RemoveObject, ColdEventId::Battle_RemoveObject> {
    using PooledEventArgs::PooledEventArgs;
    // A key instead of a pointer, so the record does not keep the removed object alive.
    int32_t m_objectKey = 0;
};

// InitBattle makes this one with New and not from the pool, so releasing it does nothing and it is
// freed with its last reference.
struct BattleEventArgs_InitBattleView final
    : PooledEventArgs<BattleEventArgs_InitBattleView, ColdEventId::Battle_InitBattleView> {
    using PooledEventArgs::PooledEventArgs;
    LBattleSide m_battleSide = LBattleSide::None;  ///< The local player's.
    // InitBattle leaves this at the enum's zero value.
    BattleResultType result{};
    std::shared_ptr<CPushBeginWar> m_cPush;
};

struct BattleEventArgs_OnHeroBirth final
    : PooledEventArgs<BattleEventArgs_OnHeroBirth, ColdEventId::HeroObj_OnHeroBirth> {
    using PooledEventArgs::PooledEventArgs;
    // A plain integer here, while BattleEventArgs_OnSoldierBirth carries its side as an
    // LBattleSide.
    int32_t m_heroSide = 0;
    int32_t m_heroId = 0;
    uint8_t m_heroIndex = 0;
    std::shared_ptr<ILHeroObject> m_shadowObject;
    bool m_bBindUI = false;

    void Release() override {
        // Without this a record idling in the pool would keep the hero alive.
        m_shadowObject.reset();
        BattleEventArgs::Release();
    }
};

/// A card was played. The side's hub gets it under this id, the holder's as Battle_OnSoldierBirthSuccess.
struct BattleEventArgs_OnSoldierBirth final
    : PooledEventArgs<BattleEventArgs_OnSoldierBirth, ColdEventId::HeroObj_OnSoldierBirth> {
    using PooledEventArgs::PooledEventArgs;
    LBattleSide m_battleSide = LBattleSide::None;
    int32_t m_unitId = 0;  ///< The card's id.
};

struct BattleEventArgs_OnTriggerAction final
    : PooledEventArgs<BattleEventArgs_OnTriggerAction, ColdEventId::Battle_ActionOnTrigger> {
    using PooledEventArgs::PooledEventArgs;
    int32_t m_actType = 0;  ///< An LActionType.
    int32_t m_actVal = 0;
    // Renew does not clear it, so a reused record still has the name of an earlier action until
    // the sender writes a new one.
    std::string m_actName;
};

struct BattleEventArgs_SkillAddPoint final
    : PooledEventArgs<BattleEventArgs_SkillAddPoint, ColdEventId::Battle_SkillAddPoint> {
    using PooledEventArgs::PooledEventArgs;
    // The defaults hold only for a new record. On a reused one each of these fields has its last
    // value, so the sender has to write them all.
    XVector3 m_position;
    int32_t m_costType = 0;
    int32_t m_currValue = 0;
    int32_t m_selfScore = 0;
    int32_t m_oppScore = 0;
    int32_t m_sameSide = 0;
};

struct BattleEventArgs_ToggleMask final
    : PooledEventArgs<BattleEventArgs_ToggleMask, ColdEventId::Battle_SkillToggleMask> {
    using PooledEventArgs::PooledEventArgs;
    bool m_isShow = false;
    int32_t m_battleSide = 0;
};

struct BattleEventArgs_BattleEnd final : PooledEventArgs<BattleEventArgs_BattleEnd, ColdEventId::Battle_end> {
    using PooledEventArgs::PooledEventArgs;
    // No value and an empty text are different things here. A sender without an error has to reset
    // it, since a reused record may still hold an earlier text.
    std::optional<std::string> ErrorInfo;
    std::shared_ptr<CBattleResultProto> Result;
};

struct BattleEventArgs_LaunchBullet final
    : PooledEventArgs<BattleEventArgs_LaunchBullet, ColdEventId::LaunchBullet> {
    using PooledEventArgs::PooledEventArgs;
    Config::ECAttachId m_attachPointId{};
    // Objects are named by their keys, so the record does not prolong the life of the target or
    // the owner.
    int32_t m_attackTargetObjKey = 0;
    int32_t m_bulletId = 0;
    int32_t m_ownerObjKey = 0;
};

/// Raised by the view, once it shows an object.
struct BattleEventArgs_ClientAddObj final
    : PooledEventArgs<BattleEventArgs_ClientAddObj, ColdEventId::BattleClient_ObjAdd> {
    using PooledEventArgs::PooledEventArgs;
    int32_t m_objectKey = 0;
    int32_t m_unitId = 0;
    Config::ECUnitType m_unitType{};
    XVector3 m_position;
    LBattleSide m_battleSide = LBattleSide::None;
};

// These belong to no pool.

struct BattleEventArgs_MidwayExitbattle final : GameEventArgs {
    // Derives from GameEventArgs directly, so it needs no holder and has no Release. Each one is
    // made anew and starts from the defaults.
    BattleEventArgs_MidwayExitbattle() : GameEventArgs(ColdEventId::Battle_MidwayExitBattle) {}
    bool m_isWin = false;
};

struct BattleEventArgs_ShowCircleEffectiveRange final : GameEventArgs {
    BattleEventArgs_ShowCircleEffectiveRange() : GameEventArgs(ColdEventId::ShowCircleEffectiveRange) {}
    LBattleSide m_battleSide = LBattleSide::None;
    // A circle that reaches 3 metres from its middle is sent as 6.
    float m_scale = 0;  ///< The diameter, in metres.
    XVector3 m_hitPos;
    float m_time = 0;
};

struct BattleEventArgs_ShowBirthPlace final : GameEventArgs {
    BattleEventArgs_ShowBirthPlace() : GameEventArgs(ColdEventId::ShowBirthPlace) {}
    LBattleSide m_battleSide = LBattleSide::None;
    // Shared, so the card's data lives at least as long as the event.
    std::shared_ptr<LCardInfo> m_selectCard;
};

}  // namespace Zorlo
