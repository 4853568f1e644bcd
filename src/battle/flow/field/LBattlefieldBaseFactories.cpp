// How the battlefield makes its objects.
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/LPathFindType.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/field/LBattlefieldBase.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "battle/units/objects/LChiefObject.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/objects/LMonsterObject.h"
#include "battle/units/skills/LBulletObject.h"
#include "config/PBData.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/text/UITexts.h"
#include "script/ILScript.h"

namespace Zorlo {

namespace {

// Makes the battlefield's heroes, monsters, chiefs, bullets, effects, mirrors and armies. The
// object factories share one path: make the object, call Init, and enter it through AddSceneObject
// only if Init succeeded, so a half-made object never reaches the tables. Particles go through
// EnterParticle, which also offers them to the solo of the script that made them. Mirrors are
// temporary heroes, which a timer set by RunLater ends through EndMirror. Armies stay outside the
// tables and are linked to their hero in both directions.
constexpr int32_t kHitPointsSlot = 0;
// Added to the requested birth position, so a mirror asked for at (5, 0, 7) stands at (5, 0, 9).
constexpr XVector3 kMirrorOffset{0, 0, 2};
constexpr int32_t kMirrorTextId = 2143;
constexpr int32_t kVanishEffectId = 10011;
constexpr int32_t kVanishTimeMS = 1000;

/// The server build has no interface texts, and nothing depends on a name.
std::string MirrorName(const Config::CfgUnit& cfgUnit) {
    // The source may be empty, so it is tested before the call. A unit named Archer then gives
    // "[Archer] ".
    const auto& uiText = XUtils::UITextSource();
    return fmt::format("[{}] {}", cfgUnit.name(), uiText ? uiText(kMirrorTextId) : "");
}

/// The lane mover has no use for a flock.
void WalkInLane(LHeroObject& hero) {
    hero.totalMoveCtrl().ResetPathFindType(LPathFindType::STRAIGHT, nullptr, 0);
}

}  // namespace

std::shared_ptr<LHeroObject> LBattlefieldBase::CreateHero(int32_t userId, XVector3 birthPos,
                                                          LBattleSide battleSide, LArmyObject& armyObject) {
    // The army must already have its HeroInfo, which is dereferenced unchecked.
    const HeroInfo& heroInfo = *armyObject.GetHeroInfo();
    const auto& cfgUnit = Config::PBData::UnitDic().TryGetValue(heroInfo.Id);
    if (!cfgUnit) {
        m_holder.Logger().LogError(fmt::format("CreateHero failed,heroId:{}", heroInfo.Id));
        return nullptr;
    }

    std::string name = fmt::format("[{}] {}", EnumName(battleSide), cfgUnit->name());
    auto hero = m_holder.Make<LHeroObject>(m_holder);
    // Attached before Init, so that Init can already reach the army. CreateHeroByArmyObject
    // attaches it again afterwards.
    hero->SetArmyObject(armyObject);
    if (!hero->Init(userId, std::move(name), birthPos, battleSide, heroInfo)) {
        DiscardHero(*hero, heroInfo.Id);
        return nullptr;
    }
    AddSceneObject(*hero);
    return hero;
}

// The hero is not in the table yet, so it is destroyed directly and not through RemoveObject.
void LBattlefieldBase::DiscardHero(LHeroObject& hero, int32_t unitId) {
    m_holder.Logger().LogError(fmt::format("Failed to creat hero,heroId:{}", unitId));
    hero.Destroy();
}

std::shared_ptr<LMonsterObject> LBattlefieldBase::CreateMonster(int32_t userId, int32_t unitId,
                                                                XVector3 position, LBattleSide battleSide,
                                                                int32_t level, LHeroObject* owner,
                                                                int32_t clothID) {
    // An unknown id throws, whereas CreateHero answers null for one. A caller such as
    // CreateOneUnit therefore meets both kinds of failure.
    if (!Config::PBData::UnitDic().ContainsKey(unitId))
        throw std::out_of_range(fmt::format("The unit table has no monster {}.", unitId));

    auto monster = m_holder.Make<LMonsterObject>(m_holder);
    if (!monster->Init(userId, unitId, position, battleSide, level, owner, clothID)) {
        m_holder.Logger().LogError(fmt::format("Failed to creat moster,unitId:{}", unitId));
        monster->Destroy();
        return nullptr;
    }
    AddSceneObject(*monster);
    return monster;
}

std::shared_ptr<LChiefObject> LBattlefieldBase::CreateChief(LHolder& holder, const HeroInfo& heroInfo,
                                                            LBattleSide battleSide, XVector3 birthPos) {
    auto chief = holder.Make<LChiefObject>(holder);
    if (!chief->Init(heroInfo.UserId, fmt::format("[{}]RolePlayer", heroInfo.UserId), birthPos, battleSide,
                     heroInfo)) {
        chief->Destroy();
        return nullptr;
    }
    AddSceneObject(*chief);

    const std::shared_ptr<LBattlePlayer>& player = holder.StageInfo().GetMasterBySide(battleSide);
    // The player learns the chief's key only if it really belongs to the asked side; the lookup
    // may answer null.
    if (player && player->m_battleSide == battleSide)
        player->SetChiefObjKey(chief->GetObjectKey());
    return chief;
}

std::shared_ptr<LBulletObject> LBattlefieldBase::CreateBullet(ILScript* script, LFightObject* srcObj,
                                                              int32_t bulletId, int32_t skillId,
                                                              XVector3 startPos, LDirectionType directionType,
                                                              int32_t bulletSpeed,
                                                              Config::ECAttachId attachPoint,
                                                              int32_t timeoutMS, int32_t riseHeight) {
    auto bullet = m_holder.Make<LBulletObject>(m_holder);
    if (!bullet->Init(srcObj, bulletId, skillId, startPos, directionType, bulletSpeed, attachPoint, timeoutMS,
                      riseHeight)) {
        m_holder.Logger().LogError(
            fmt::format("LBattleSceneMgr,CreateBullet failed, bulletId: {}", bulletId));
        return nullptr;
    }
    EnterParticle(script, *bullet);
    return bullet;
}

std::shared_ptr<LEffectObject> LBattlefieldBase::CreateEffect(ILScript* script, const LBaseObject& srcObj,
                                                              int32_t effectId, XVector3 effectPos,
                                                              int32_t timeoutMS, LBattleSide battleSide,
                                                              LBaseObject* targetObj) {
    auto effect = m_holder.Make<LEffectObject>(m_holder);
    if (!effect->Init(srcObj, effectId, battleSide, effectPos, timeoutMS, targetObj)) {
        m_holder.Logger().LogError(
            fmt::format("LBattleSceneMgr.CreateEffect failed, effect not found, effectId: {}", effectId));
        return nullptr;
    }
    EnterParticle(script, *effect);
    return effect;
}

// Order matters if a particle's key is taken: AddSceneObject throws first, and the solo never
// hears of the particle.
void LBattlefieldBase::EnterParticle(const ILScript* script, LBaseObject& particle) {
    AddSceneObject(particle);
    m_holder.SoloMgr().TryAddObject(script, Shared(particle), particle.GetUnitType());
}

std::shared_ptr<LHeroObject> LBattlefieldBase::CreateMirror(ILScript* script, XVector3 birthPos,
                                                            LFightObject& fightObj, int32_t inHP,
                                                            int32_t survivalTimeMS, std::string aiScriptName,
                                                            int32_t star, int32_t grade) {
    const int32_t unitId = fightObj.GetUnitId();
    // A missing row throws here, before a mirror has been made.
    std::string name = MirrorName(*Config::PBData::UnitDic()[unitId]);
    // The level comes from the copied unit, but star and grade come from the caller, so a mirror
    // can differ from its source in both.
    const auto heroInfo = LBattleUtils::CreateHeroInfo(unitId, fightObj.GetLevel(), star, grade, 0);

    auto mirror = m_holder.Make<LHeroObject>(m_holder);
    // Set before the mirror enters the field, so that it is a hero mirror from the start. That
    // type is no particle, so it lands among the units.
    mirror->InitType(LObjectType::TYPE_HERO, Config::UtHeroMirror);
    const bool isReady = mirror->Init(fightObj.GetUserId(), std::move(name), birthPos + kMirrorOffset,
                                      fightObj.GetBattleSide(), *heroInfo);
    // Set after Init, which therefore cannot overwrite the hit points that the caller chose.
    mirror->UpdateInitAttr(kHitPointsSlot, inHP);
    mirror->SetAiScriptName(std::move(aiScriptName));
    if (!isReady) {
        DiscardHero(*mirror, unitId);
        return nullptr;
    }
    // Asked before the timer and the table, so a mirror without a survival time never enters the
    // field. CreateHeroMirrorByArmy asks only after its hero has entered.
    if (!CheckSurvivalTime(survivalTimeMS))
        return nullptr;

    // The timer fires long after this call, so the script is held by a shared pointer and not by
    // the raw one. Null stays null, and the puff then has no creating script.
    const std::shared_ptr<ILScript> creator = script ? script->shared_from_this() : nullptr;
    // The action owns the mirror and its source, so both can still be read even if they have left
    // the field by then.
    RunLater(survivalTimeMS, [this, mirror, creator, source = Shared(fightObj)] {
        // The puff is made first, while the mirror still stands on the field at the position that
        // the effect takes.
        CreateEffect(creator.get(), *source, kVanishEffectId, mirror->GetPosition(), kVanishTimeMS,
                     mirror->GetBattleSide(), nullptr);
        EndMirror(*mirror);
    });
    AddSceneObject(*mirror);
    return mirror;
}

std::shared_ptr<LHeroObject> LBattlefieldBase::CreateHeroMirrorByArmy(LHeroObject& srcObj,
                                                                      LArmyObject& armyObj,
                                                                      int32_t survivalTimeMS) {
    auto mirror = CreateHero(armyObj.UserId(), armyObj.HeroPos(), armyObj.BattleSide(), armyObj);
    // Done before the null check, so that a failure also replaces any hero the army had before.
    armyObj.SetHeroObj(mirror);
    if (!mirror)
        return nullptr;

    // Comes after CreateHero, so the attributes of the source take the place of those from the
    // army's own HeroInfo.
    mirror->CopyAttrList(srcObj.GetAttrList());
    // The type changes while the hero is already on the field. Its table stays the right one,
    // since a hero mirror also counts as a unit.
    mirror->InitType(LObjectType::TYPE_HERO, Config::UtHeroMirror);
    WalkInLane(*mirror);
    if (!CheckSurvivalTime(survivalTimeMS))
        return nullptr;
    // No puff here: this mirror simply dies and is removed.
    RunLater(survivalTimeMS, [this, mirror] { EndMirror(*mirror); });
    return mirror;
}

bool LBattlefieldBase::CheckSurvivalTime(int32_t survivalTimeMS) const {
    if (survivalTimeMS == 0)
        m_holder.Logger().LogError("Failed to CreateMirror, survivalTimeMS is 0");
    return survivalTimeMS != 0;
}

// Death comes first, while the mirror can still be found by its key. If it has already left the
// table, RemoveObject finds nothing to destroy.
void LBattlefieldBase::EndMirror(LHeroObject& mirror) {
    mirror.DoDeath(true);
    RemoveObject(Config::UtHeroMirror, mirror.GetObjectKey());
}

// The timer manager keeps the action until it fires, so whatever the action uses must be captured
// by value or kept alive by a shared pointer. The final 1 is the number of runs.
void LBattlefieldBase::RunLater(int32_t delayMS, Action action) {
    m_holder.SoloMgr().GetTimerMgr(TimeAxis::StrictAxis)->RegisterTimer(delayMS, std::move(action), 1);
}

std::shared_ptr<LArmyObject> LBattlefieldBase::CreateArmyObject(int32_t userId,
                                                                std::shared_ptr<HeroInfo> heroInfo,
                                                                LBattleSide battleSide) {
    return m_holder.Make<LArmyObject>(m_holder, userId, battleSide, std::move(heroInfo));
}

void LBattlefieldBase::CreateHeroByArmyObject(LArmyObject& armyObj) {
    const auto hero = CreateHero(armyObj.UserId(), armyObj.HeroPos(), armyObj.BattleSide(), armyObj);
    // The army gets its hero before the hero gets the army a second time, so the link already
    // holds in both directions when the record is applied.
    armyObj.SetHeroObj(hero);
    if (!hero)
        return;
    // Only now does the hero have skills to which the army's record can be applied.
    hero->SetArmyObject(armyObj);
    WalkInLane(*hero);
}

// Does nothing for a null army or in a build without a display, so callers need not check either.
void LBattlefieldBase::AddArmyObj(LArmyObject* armyObj) {
    if (!armyObj || !m_holder.NeedUIDisplay())
        return;
    const std::shared_ptr<ILArmyObject> army = Shared(*armyObj);
    m_holder.SendEvent(std::make_shared<GameEventArgs>(ColdEventId::Battle_AddArmyObj, army));
}

bool LBattlefieldBase::ResetMapUnitData(int32_t mapunitKey, int32_t unitId, int32_t level, int32_t star,
                                        int32_t& trueUnitId, int32_t& trueLv, int32_t& trueStar) const {
    // The outputs are filled first, so that they are usable even when the answer is false.
    trueUnitId = unitId;
    trueLv = level;
    trueStar = star;
    const std::vector<MapUnitData>& units = m_holder.MapDataMgr().GetCurMapData().m_lisUnit;
    const auto unit = std::ranges::find(units, mapunitKey, &MapUnitData::m_mapUnitKey);
    // Keys of zero or below mean no layout unit, even if an entry should carry such a key.
    if (mapunitKey <= 0 || unit == units.end())
        return false;

    if (unit->m_bFitLevel) {
        trueLv = unit->m_level;
        trueStar = unit->m_starLv;
    }
    if (unit->m_randomQuality > 0)
        trueUnitId = unit->m_unitId;
    // False does not mean that nothing changed. Asked for unit 101 at level 3, an entry with
    // m_bFitLevel, level 5 and quality 0 gives unit 101 at level 5 and false. With quality 1 and
    // unit id 205 it gives 205 and true.
    return unit->m_randomQuality > 0;
}

}  // namespace Zorlo
