/// The registry of the displayed battle's views, by the key of the logic object that each shows, and the
/// wiring from the battle's view events to them. It learns everything from the holder's hub: logic objects
/// never call it. It runs the views once per logic frame, pauses them around a solo, shows what the stage's
/// triggers ask for, and answers which army stands in front.
///
/// The one instance belongs to the view holder and serves every displayed battle: DoBegin and DoEnd bracket
/// each.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "engine/base/Handle.h"
#include "framework/core/containers/XLinkedList.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/events/ColdEventId.h"
#include "framework/core/events/IEvent.h"

namespace Zorlo {

namespace Config {
class CfgBattleSkill;
enum ECArmyType : int;
}  // namespace Config
namespace Engine {
class SceneObject;
struct SpriteRenderer;
}  // namespace Engine

class BattleCamera;
class ILHeroObject;
class UIArmyObject;
class UIBaseObject;
class UIFightObject;
class UIGameObjSpeedCtrl;
class UIHolder;
class UISpecBulletObject;
class UISpecSoldierObject;
struct XVector3;
struct LCardInfo;
struct MapScopeData;

class BattleClientField {
public:
    using ArmyList = std::vector<std::shared_ptr<UIArmyObject>>;

    /// The name of the scene object of the birth line, and of the one that carries the battle camera.
    static constexpr std::string_view kBirthPlaceName = "chushengdian";
    static constexpr std::string_view kBattleCameraName = "BattleSceneCamera";

    explicit BattleClientField(UIHolder& holder);
    virtual ~BattleClientField();
    BattleClientField(const BattleClientField&) = delete;
    BattleClientField& operator=(const BattleClientField&) = delete;

    UIHolder& Holder() const { return m_holder; }

    // A battle's life.

    void DoBegin();
    /// Once per battle: unregisters the handlers and destroys every view, controller and the camera object.
    /// A second call before the next DoBegin does nothing.
    void DoEnd();
    /// Registers the handlers of the view events, unless the battle attacks land, which has no view. The
    /// root calls it at every battle start, before the view holder's DoBegin.
    void PrepareClientField();
    /// Hands every registered view and controller to the field of the root holder's view holder.
    void MoveToNormalHolder();
    /// One logic frame of every view: the logic holder calls it with 100 at the end of each frame.
    void OnRun(int32_t deltaTimeMS);
    /// With `inSolo`, only the views that the running solo does not hold.
    void Pause(bool inSolo);
    void Resume(bool inSolo);
    bool IsBattleStart() const { return m_bBattleStart; }

    // Solos, as the solo manager and the view holder drive them.

    void OnSoloBegin();
    void OnSoloEnd();
    /// Lifts a view above the solo's mask, and pauses it unless it joins the running solo.
    void AddSoloObjToShow(int32_t objkey, bool bFightObj, bool bSoloObj);
    // The key is looked up among the fight views when the flag is set, else among the others; an unknown
    // key is ignored.
    void ResumeObj(int32_t objectKey, bool bFightObj);
    void PauseObj(int32_t objectKey, bool bFightObj);
    void ShowObj(int32_t objectKey, bool bFightObj);
    void HideObj(int32_t objectKey, bool bFightObj);

    // The registry.

    /// The fight view, else the other view, of that key; null for neither.
    std::shared_ptr<UIBaseObject> GetObjectByKey(int32_t key) const;
    /// Null when no fight view has the key.
    std::shared_ptr<UIFightObject> GetFightObject(int32_t key) const;
    const XMap<int32_t, std::shared_ptr<UIFightObject>>& FightObjects() const { return m_fightObjs; }
    const XMap<int32_t, std::shared_ptr<UIBaseObject>>& ParticleObjects() const { return m_particleObjs; }
    /// Side A's army views, and those of every other side, in the order that their last sort left.
    const ArmyList& ArmyASideObjs() const { return m_armyASideObjs; }
    const ArmyList& ArmyBSideObjs() const { return m_armyBSideObjs; }
    const std::vector<std::shared_ptr<UISpecBulletObject>>& SpecBulletObjs() const {
        return m_specBulletObjs;
    }

    /// Registers a special bullet of a soldier crowd, provided that it could set itself up. `target` is in
    /// centimetres, `timeOut` and `delayTime` in milliseconds, `height` in centimetres.
    void AddSpecBullet(UISpecSoldierObject& owner, const XVector3& target, int32_t timeOut, int32_t height,
                       int32_t delayTime);

    // Which army stands where. An army's depth is its hero's z; side A advances toward larger z. These sort
    // the shared side lists in place, so the attack-weight order lasts only until the next of them.

    /// The first living army of `side`'s own list (side B's for any side but A): the front one, nearest
    /// the enemy, when `bFront`, else the rearmost.
    std::shared_ptr<UIArmyObject> GetFrontArmyObjByFrontOrLast(LBattleSide side, bool bFront);
    /// The hero of the army that GetFrontArmyObjByFrontOrLast(side, true) finds.
    std::shared_ptr<ILHeroObject> GetFrontHeroSceneObject(LBattleSide side);
    /// The first living army of the other side's list, sorted front first when `bFront` is what side A
    /// calls front.
    std::shared_ptr<UIArmyObject> GetOpponentArmyObjByFrontOrLast(LBattleSide side, bool bFront);
    /// The other side's list itself, sorted front first as `side` sees it.
    const ArmyList& GetOpponentFrontArmyObjs(LBattleSide side);
    /// The scene object of the hero of the other side's first living army, rearmost first as `side` sees
    /// it; empty when none lives or its hero has no view.
    Handle<Engine::SceneObject> GetFrontOppoHeroSceneObject(LBattleSide side);
    /// The first living army of `side`'s own list whose hero has that key.
    std::shared_ptr<UIArmyObject> GetArmyObjByObjKey(int32_t objKey, LBattleSide side) const;
    /// The first living army of the other side, in its list's present order; the type narrows nothing.
    std::shared_ptr<UIArmyObject> GetArmyObjByArmyType(LBattleSide side, Config::ECArmyType armyType) const;
    /// The other side's list, unsorted.
    const ArmyList& GetOpponentArmyObjs(LBattleSide side) const;

    // Cards, the birth line, the camera.

    void SelectCard(std::shared_ptr<LCardInfo> card) { m_selectedCardInfo = std::move(card); }
    const std::shared_ptr<LCardInfo>& GetSelectCard() const { return m_selectedCardInfo; }
    /// Finds the birth line among the loaded scenes; the scope is not read. Empty without one.
    Handle<Engine::SceneObject> CreateGround(const MapScopeData& scope);
    /// Hands the scene object of that name back to its pool, or destroys it.
    void DestroyGround(const std::string& name);
    /// Sets up the battle camera and the solo mask, once the battle scene has loaded. The side is not read.
    void InitBattleSceneCamera(LBattleSide battleSide);
    /// Empty before InitBattleSceneCamera and after DoEnd.
    Handle<BattleCamera> GetBattleCamera() const { return m_battleCamera; }

    // Temporary scene objects and their replay speed.

    /// Re-applies every view's animation speed, and every speed controller's; nothing while the displayed
    /// battle is paused. For the hot-update layer, when the replay speed changes.
    void UpdateSceneObjsAnimSpeed();
    /// A copy of the template, which follows the replay speed in a client replay.
    Handle<Engine::SceneObject> CloneTemporaryObject(Engine::SceneObject& original);
    /// The object's speed controller, set up afresh; null outside a client replay or without an object.
    Handle<UIGameObjSpeedCtrl> AddTemporaryObject(Handle<Engine::SceneObject> obj);
    void AddLinkedObj(Handle<UIGameObjSpeedCtrl> ctrl);
    void RemoveLinkedObj(Handle<UIGameObjSpeedCtrl> ctrl);
    const XLinkedList<Handle<UIGameObjSpeedCtrl>>& SpeedCtrlObjs() const { return m_listSpeedCtrlObjs; }

    // The tint of the units inside an aimed skill's area, for the hot-update layer. `signPos` is in metres.

    void RefreshCoverShine(glm::vec3 signPos, const Config::CfgBattleSkill& skill, LBattleSide side);
    void ResetCoverShine();

    // The handlers of the view events, each given the event's record.

    void AddSceneObject(const EventPtr& evt);
    void AddArmyObject(const EventPtr& evt);
    void RemoveObject(const EventPtr& evt);
    void OnInitBattleView(const EventPtr& evt);
    void OnActionOnTrigger(const EventPtr& evt);
    void OnShowCircleEffectiveRange(const EventPtr& evt);
    void OnDisableCamera(const EventPtr& evt);
    void OnEnableCamera(const EventPtr& evt);
    void OnBattleEnd(const EventPtr& evt);
    void OnBattleStart(const EventPtr& evt);

    /// Sorts the list in place by ascending attack weight.
    static void ArmyAttackWeightSort(ArmyList& list);

private:
    struct Handler {
        ColdEventId eventId;
        EventListener listener;
    };
    std::vector<Handler> Handlers();

    ArmyList& OwnArmies(LBattleSide side) {
        return side == LBattleSide::ASide ? m_armyASideObjs : m_armyBSideObjs;
    }
    const ArmyList& OwnArmies(LBattleSide side) const {
        return side == LBattleSide::ASide ? m_armyASideObjs : m_armyBSideObjs;
    }
    ArmyList& OpponentArmies(LBattleSide side) {
        return side == LBattleSide::ASide ? m_armyBSideObjs : m_armyASideObjs;
    }
    const ArmyList& OpponentArmies(LBattleSide side) const {
        return side == LBattleSide::ASide ? m_armyBSideObjs : m_armyASideObjs;
    }
    /// Sorts by the heroes' z, ascending or descending, and answers the first living army.
    static std::shared_ptr<UIArmyObject> SortAndFindLiving(ArmyList& list, bool ascending);
    std::shared_ptr<UIBaseObject> FindView(int32_t key, bool bFightObj) const;
    void ClearSelf();

    bool m_bDestroyed = false;
    UIHolder& m_holder;
    XMap<int32_t, std::shared_ptr<UIFightObject>> m_fightObjs;
    ArmyList m_armyASideObjs;
    ArmyList m_armyBSideObjs;
    std::vector<std::shared_ptr<UISpecBulletObject>> m_specBulletObjs;
    XMap<int32_t, std::shared_ptr<UIBaseObject>> m_particleObjs;
    XLinkedList<Handle<UIGameObjSpeedCtrl>> m_listSpeedCtrlObjs;
    std::shared_ptr<LCardInfo> m_selectedCardInfo;
    Handle<Engine::SceneObject> m_goBirthPlace;
    Handle<Engine::SpriteRenderer> m_maskSprite;
    Handle<BattleCamera> m_battleCamera;
    Handle<Engine::SceneObject> m_battleCameraObj;
    bool m_bBattleStart = false;
};

}  // namespace Zorlo
