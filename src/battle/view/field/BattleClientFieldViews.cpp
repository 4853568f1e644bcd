// The registry's side of the field: views made for logic objects and armies, their removal and the queries.
#include <string>

#include "battle/flow/events/FieldEvents.h"
#include "battle/units/armies/ILArmyObject.h"
#include "battle/units/objects/ILBaseObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/view/army/UIArmyObject.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/objects/UIBulletObject.h"
#include "battle/view/objects/UIChiefObject.h"
#include "battle/view/objects/UIEffectObject.h"
#include "battle/view/objects/UIHeroObject.h"
#include "battle/view/objects/UILineBulletObject.h"
#include "battle/view/objects/UIMonsterObject.h"
#include "battle/view/objects/UISpecBulletObject.h"
#include "config/PBData.h"
#include "config/proto/Effects.pb.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

/// The bullet type drawn as a line from its owner rather than flying.
constexpr int32_t TYPE_FOLLOW_TARGET = 2;

/// The kinds whose views the interface hears of, as event 162.
bool IsAnnounced(LObjectType type) {
    return type == LObjectType::TYPE_MONSTER || type == LObjectType::TYPE_HERO ||
           type == LObjectType::TYPE_CHIEF;
}

// A unit id without a config row gets the ordinary flying bullet, since the row is tested before
// its type is read.
std::shared_ptr<UIBaseObject> CreateBullet(UIHolder& holder, const ILBaseObject& bullet) {
    const Config::RowPtr<Config::CfgBattleBullet>& row =
        Config::PBData::BattleBulletDic().TryGetValue(bullet.GetUnitId());
    if (row && row->bullettype() == TYPE_FOLLOW_TARGET)
        return std::make_shared<UILineBulletObject>(holder);
    return std::make_shared<UIBulletObject>(holder);
}

/// Null for a kind that has no view.
std::shared_ptr<UIBaseObject> CreateView(UIHolder& holder, const ILBaseObject& obj) {
    switch (obj.GetObjectType()) {
        case LObjectType::TYPE_MONSTER: return std::make_shared<UIMonsterObject>(holder);
        case LObjectType::TYPE_HERO: return std::make_shared<UIHeroObject>(holder);
        case LObjectType::TYPE_BULLET: return CreateBullet(holder, obj);
        case LObjectType::TYPE_EFFECT: return std::make_shared<UIEffectObject>(holder);
        case LObjectType::TYPE_CHIEF: return std::make_shared<UIChiefObject>(holder);
        // With null, AddSceneObject logs an error and stops before anything is registered or
        // announced.
        default: return nullptr;
    }
}

// An army without a hero counts as depth 0, so it still takes a place in the sort: between heroes
// at z -5 and 5, for instance.
int32_t HeroDepth(const UIArmyObject& army) {
    const std::shared_ptr<LHeroObject> hero = army.GetHeroObj();
    return hero ? hero->GetPosition().z : 0;
}

}  // namespace

// The new view is listed before it is set up, because its set-up may already ask the field for it.
void BattleClientField::AddSceneObject(const EventPtr& evt) {
    const auto record = std::dynamic_pointer_cast<BattleEventArgs_AddSceneObject>(evt);
    if (!record)
        return;
    // Copied out before Release, so that the object is held here whatever becomes of the record.
    const std::shared_ptr<ILBaseObject> obj = record->m_shadowObject;
    record->Release();
    if (!obj)
        return;
    const std::shared_ptr<UIBaseObject> view = CreateView(m_holder, *obj);
    if (!view) {
        XLog::LogError("undefined object type");
        return;
    }
    const int32_t key = obj->GetObjectKey();
    // The class of the view, not the object's type, picks the registry. RemoveObject gets only a
    // key and therefore has to look in both.
    if (const auto fightView = std::dynamic_pointer_cast<UIFightObject>(view)) {
        // A duplicate key is only logged: the new view is still set under it and initialised.
        if (m_fightObjs.ContainsKey(key))
            XLog::LogError("object already exist in battle scene:" + std::to_string(key));
        m_fightObjs.Set(key, fightView);
    } else {
        if (m_particleObjs.ContainsKey(key))
            XLog::LogError("particle object already exist in battle scene:" + std::to_string(key));
        m_particleObjs.Set(key, view);
    }
    view->InitObject(obj);

    // Bullets and effects end here. For the rest the event goes out last, when the view is listed
    // and set up, so a listener can already look it up by the key.
    if (!IsAnnounced(obj->GetObjectType()))
        return;
    auto added = std::make_shared<BattleEventArgs_ClientAddObj>(m_holder);
    added->m_objectKey = key;
    added->m_unitId = obj->GetUnitId();
    added->m_unitType = obj->GetUnitType();
    added->m_position = obj->GetPosition();
    added->m_battleSide = obj->GetBattleSide();
    m_holder.SendEvent(ColdEventId::BattleClient_ObjAdd, added);
}

void BattleClientField::AddArmyObject(const EventPtr& evt) {
    if (!evt)
        return;
    // The pointer form of any_cast gives null for data of another type instead of throwing; the
    // second test catches an empty pointer of the right type.
    const auto* army = std::any_cast<std::shared_ptr<ILArmyObject>>(&evt->data());
    if (!army || !*army)
        return;
    auto view = std::make_shared<UIArmyObject>(m_holder);
    view->InitObject(*army);
    ArmyList& list = OwnArmies((*army)->GetBattleSide());
    list.push_back(std::move(view));
    // Puts the newcomer in its place by weight. That order lasts only until a front or last query
    // sorts the same list by depth.
    ArmyAttackWeightSort(list);
}

// Lightest first. Equal weights keep the order they had in the list, which an earlier depth sort
// may have changed.
void BattleClientField::ArmyAttackWeightSort(ArmyList& list) {
    StableSort(list, [](const std::shared_ptr<UIArmyObject>& a, const std::shared_ptr<UIArmyObject>& b) {
        return a->AttackWeight < b->AttackWeight;
    });
}

void BattleClientField::AddSpecBullet(UISpecSoldierObject& owner, const XVector3& target, int32_t timeOut,
                                      int32_t height, int32_t delayTime) {
    auto bullet = std::make_shared<UISpecBulletObject>(m_holder);
    // A bullet whose Init returns false is never listed.
    if (bullet->Init(owner, target, timeOut, height, delayTime))
        m_specBulletObjs.push_back(std::move(bullet));
}

// A key that both registries hold names the fight view.
void BattleClientField::RemoveObject(const EventPtr& evt) {
    const auto record = std::dynamic_pointer_cast<BattleEventArgs_RemoveObject>(evt);
    if (!record)
        return;
    const int32_t key = record->m_objectKey;
    record->Release();
    if (const std::shared_ptr<UIFightObject>* found = m_fightObjs.Find(key)) {
        // The copy keeps the view alive through Destroy and Remove, as the found pointer refers to
        // the registry's own entry. Destroy runs while the key is still registered, so a lookup
        // made during it finds the view.
        const std::shared_ptr<UIFightObject> view = *found;
        view->Destroy();
        m_fightObjs.Remove(key);
    } else if (const std::shared_ptr<UIBaseObject>* other = m_particleObjs.Find(key)) {
        const std::shared_ptr<UIBaseObject> view = *other;
        view->Destroy();
        m_particleObjs.Remove(key);
    }
}

// Fight views come first, as in RemoveObject, so a key held by both registries means the same view
// in either method.
std::shared_ptr<UIBaseObject> BattleClientField::GetObjectByKey(int32_t key) const {
    if (const std::shared_ptr<UIFightObject>* view = m_fightObjs.Find(key))
        return *view;
    const std::shared_ptr<UIBaseObject>* view = m_particleObjs.Find(key);
    return view ? *view : nullptr;
}

std::shared_ptr<UIFightObject> BattleClientField::GetFightObject(int32_t key) const {
    const std::shared_ptr<UIFightObject>* view = m_fightObjs.Find(key);
    return view ? *view : nullptr;
}

// Sorts the caller's list in place, dead armies included, then returns the first living one. Null
// means that the list is empty or all its armies are dead.
std::shared_ptr<UIArmyObject> BattleClientField::SortAndFindLiving(ArmyList& list, bool ascending) {
    StableSort(list,
               [ascending](const std::shared_ptr<UIArmyObject>& a, const std::shared_ptr<UIArmyObject>& b) {
                   // Both directions compare strictly, as a sort requires, so armies of equal
                   // depth keep their order either way.
                   return ascending ? HeroDepth(*a) < HeroDepth(*b) : HeroDepth(*a) > HeroDepth(*b);
               });
    for (const std::shared_ptr<UIArmyObject>& army : list) {
        if (!army->IsDead())
            return army;
    }
    return nullptr;
}

// Side A's front is its largest z, side B's its smallest.
std::shared_ptr<UIArmyObject> BattleClientField::GetFrontArmyObjByFrontOrLast(LBattleSide side, bool bFront) {
    const bool isA = side == LBattleSide::ASide;
    // For side A with bFront true the flag is false, so the sort descends: depths 10, 30, 20
    // become 30, 20, 10 and the army at 30 is taken if it lives. Side B, or bFront false, turns
    // the direction round once.
    return SortAndFindLiving(OwnArmies(side), isA != bFront);
}

std::shared_ptr<ILHeroObject> BattleClientField::GetFrontHeroSceneObject(LBattleSide side) {
    const std::shared_ptr<UIArmyObject> army = GetFrontArmyObjByFrontOrLast(side, true);
    // Null both when no army lives and when the army found has no hero.
    return army ? std::shared_ptr<ILHeroObject>(army->GetHeroObj()) : nullptr;
}

std::shared_ptr<UIArmyObject> BattleClientField::GetOpponentArmyObjByFrontOrLast(LBattleSide side,
                                                                                 bool bFront) {
    // The test is the reverse of the one for own armies, because the list belongs to the other
    // side: when A asks for the front, the smallest z comes first.
    return SortAndFindLiving(OpponentArmies(side), (side == LBattleSide::ASide) == bFront);
}

const BattleClientField::ArmyList& BattleClientField::GetOpponentFrontArmyObjs(LBattleSide side) {
    ArmyList& list = OpponentArmies(side);
    // Called for its sorting alone; the army found is ignored. The list returned still holds the
    // dead, and it is the field's own, so a later sort reorders it under whoever keeps the
    // reference.
    SortAndFindLiving(list, side == LBattleSide::ASide);
    return list;
}

Handle<Engine::SceneObject> BattleClientField::GetFrontOppoHeroSceneObject(LBattleSide side) {
    const std::shared_ptr<UIArmyObject> army =
        SortAndFindLiving(OpponentArmies(side), side != LBattleSide::ASide);
    if (!army)
        return nullptr;
    // The hero's view is looked up in the registry, so a living army still yields null once that
    // view has been removed.
    const std::shared_ptr<UIBaseObject> view = GetObjectByKey(army->GetHeroObjKey());
    return view ? view->sceneObject() : nullptr;
}

std::shared_ptr<UIArmyObject> BattleClientField::GetArmyObjByObjKey(int32_t objKey, LBattleSide side) const {
    for (const std::shared_ptr<UIArmyObject>& army : OwnArmies(side)) {
        // A dead army is passed over even if its hero has the key.
        if (!army->IsDead() && army->GetHeroObjKey() == objKey)
            return army;
    }
    return nullptr;
}

std::shared_ptr<UIArmyObject> BattleClientField::GetArmyObjByArmyType(LBattleSide side,
                                                                      Config::ECArmyType /*armyType*/) const {
    for (const std::shared_ptr<UIArmyObject>& army : OpponentArmies(side)) {
        if (!army->IsDead())
            return army;
    }
    return nullptr;
}

// Unlike GetOpponentFrontArmyObjs this does not sort: the order is what the last addition or query
// left, and dead armies are included.
const BattleClientField::ArmyList& BattleClientField::GetOpponentArmyObjs(LBattleSide side) const {
    return OpponentArmies(side);
}

}  // namespace Zorlo
