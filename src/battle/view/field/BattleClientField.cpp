/*
 * Keeps the views of the displayed battle and passes each logic frame, pause and resume on to
 * them. PrepareClientField hooks the handlers to the holder's events, the handlers fill the lists,
 * OnRun walks them, and DoEnd unhooks the handlers and destroys what is left. Two flags steer
 * this: m_bDestroyed stops work after the end, and m_bBattleStart admits army views and special
 * bullets while the fight is on. Since a view may change the lists while it is being called, army
 * and bullet lists are walked as copies.
 */
#include "battle/view/field/BattleClientField.h"

#include "battle/flow/BattleMode.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/objects/LObjectType.h"
#include "battle/view/ViewListener.h"
#include "battle/view/army/UIArmyObject.h"
#include "battle/view/camera/BattleCamera.h"
#include "battle/view/field/UIGameObjSpeedCtrl.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/objects/UIFightObject.h"
#include "battle/view/objects/UISpecBulletObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/containers/MoveTo.h"

namespace Zorlo {

// The order of registration, which is also the order of the calls on one event.
std::vector<BattleClientField::Handler> BattleClientField::Handlers() {
    // PrepareClientField and ClearSelf both go through this one table, so an event added here is
    // registered and unregistered alike. The table is built anew on each call, so unregistering
    // hands over a freshly bound listener, not the one that was registered.
    return {
        {ColdEventId::Battle_AddArmyObj, Bind<&BattleClientField::AddArmyObject>(*this)},
        {ColdEventId::Battle_AddSceneObj, Bind<&BattleClientField::AddSceneObject>(*this)},
        {ColdEventId::Battle_InitBattleView, Bind<&BattleClientField::OnInitBattleView>(*this)},
        {ColdEventId::Battle_RemoveObject, Bind<&BattleClientField::RemoveObject>(*this)},
        {ColdEventId::Battle_ActionOnTrigger, Bind<&BattleClientField::OnActionOnTrigger>(*this)},
        {ColdEventId::ShowCircleEffectiveRange, Bind<&BattleClientField::OnShowCircleEffectiveRange>(*this)},
        {ColdEventId::DisableBattleCamera, Bind<&BattleClientField::OnDisableCamera>(*this)},
        {ColdEventId::EnableBattleCamera, Bind<&BattleClientField::OnEnableCamera>(*this)},
        {ColdEventId::Battle_end, Bind<&BattleClientField::OnBattleEnd>(*this)},
        {ColdEventId::EmbattleEnd, Bind<&BattleClientField::OnBattleStart>(*this)},
    };
}

namespace {

/// A solo holds bullets among its particles, although their views are fight views.
bool IsSoloParticle(const UIBaseObject& view) { return view.GetObjectType() == LObjectType::TYPE_BULLET; }

}  // namespace

BattleClientField::BattleClientField(UIHolder& holder)
    : m_holder(holder), m_listSpeedCtrlObjs(holder.Root()) {}

BattleClientField::~BattleClientField() = default;

// Clearing the flag lets OnRun work again and arms the next DoEnd.
void BattleClientField::DoBegin() { m_bDestroyed = false; }

void BattleClientField::DoEnd() {
    if (m_bDestroyed)
        return;
    m_bBattleStart = false;
    // The flag is set before the clearing starts, so a DoEnd or OnRun that a view's Destroy sets
    // off returns at once.
    m_bDestroyed = true;
    ClearSelf();
}

void BattleClientField::PrepareClientField() {
    // ClearSelf makes no such check: it unregisters the same table in every mode.
    if (HasFlags(m_holder.Root().syncMode(), BattleMode::AttackLand))
        return;
    for (Handler& entry : Handlers())
        m_holder.RegisterEvent(entry.eventId, ViewListener(std::move(entry.listener)));
}

void BattleClientField::ClearSelf() {
    // The handlers go first, so that events raised by the destruction below no longer reach this
    // field.
    for (const Handler& entry : Handlers())
        m_holder.UnregisterEvent(entry.eventId, entry.listener);

    // A view's Destroy may reach the field again, so each list is taken out before it is walked.
    for (ArmyList* armies : {&m_armyASideObjs, &m_armyBSideObjs}) {
        for (const std::shared_ptr<UIArmyObject>& army : std::exchange(*armies, {}))
            army->Destroy();
    }
    for (const std::shared_ptr<UISpecBulletObject>& bullet : std::exchange(m_specBulletObjs, {}))
        bullet->Destroy();
    for (const std::shared_ptr<UIFightObject>& view : std::exchange(m_fightObjs, {}).Values())
        view->Destroy();
    for (const std::shared_ptr<UIBaseObject>& view : std::exchange(m_particleObjs, {}).Values())
        view->Destroy();

    // A controller leaves the list itself as the engine destroys it.
    for (auto node = m_listSpeedCtrlObjs.First(); node; node = node->Next())
        Engine::Destroy(node->Value());
    m_listSpeedCtrlObjs.Clear();

    // The birth line, the mask and the card are merely let go. The camera's scene object is
    // destroyed, and its handle is emptied before the engine is asked to do so.
    m_goBirthPlace = nullptr;
    m_maskSprite = nullptr;
    m_selectedCardInfo = nullptr;
    m_battleCamera = nullptr;
    Engine::Destroy(std::exchange(m_battleCameraObj, nullptr));
}

// The root's view holder is the one that owns this field in every battle of this client, so nothing moves
// there; the hand-over stays for a field that another holder owns.
void BattleClientField::MoveToNormalHolder() {
    // A root without a client holder, or with one of another type, gives null here, and everything
    // stays where it is.
    auto* const normalHolder = dynamic_cast<UIHolder*>(m_holder.Root().ClientHolder());
    if (!normalHolder)
        return;
    BattleClientField& normal = normalHolder->ClientField();
    // The views and controllers move. The selected card, the birth line, the mask, the camera and
    // the two state flags stay with this field.
    LBattleUtils::MoveTo(m_fightObjs, normal.m_fightObjs);
    LBattleUtils::MoveTo(m_particleObjs, normal.m_particleObjs);
    LBattleUtils::MoveTo(m_armyASideObjs, normal.m_armyASideObjs);
    LBattleUtils::MoveTo(m_armyBSideObjs, normal.m_armyBSideObjs);
    LBattleUtils::MoveTo(m_specBulletObjs, normal.m_specBulletObjs);
    LBattleUtils::MoveTo(m_listSpeedCtrlObjs, normal.m_listSpeedCtrlObjs);
}

// Views run at the logic's pace. A view's step may end the battle, and with it the field.
void BattleClientField::OnRun(int32_t deltaTimeMS) {
    if (m_bDestroyed)
        return;
    // Fight views run before the started flag is read. If one of them ends the battle, the flag is
    // already false below and the armies and special bullets skip this frame.
    for (const std::shared_ptr<UIFightObject>& view : m_fightObjs.Values()) {
        // An earlier view in the same pass may have destroyed this one.
        if (!view->IsDestroyed())
            view->OnRun(deltaTimeMS);
    }
    if (m_bBattleStart) {
        for (const ArmyList* armies : {&m_armyASideObjs, &m_armyBSideObjs}) {
            // The copy keeps the loop valid when an army's step changes the side list, and its
            // shared pointers keep each army alive until the loop is done.
            for (const std::shared_ptr<UIArmyObject>& army : ArmyList(*armies))
                army->OnRun(deltaTimeMS);
        }
        for (const std::shared_ptr<UISpecBulletObject>& bullet : std::vector(m_specBulletObjs))
            bullet->OnRun(deltaTimeMS);
    }
    for (const std::shared_ptr<UIBaseObject>& view : m_particleObjs.Values()) {
        if (!view->IsDestroyed())
            view->OnRun(deltaTimeMS);
    }
}

void BattleClientField::Pause(bool inSolo) {
    const SoloMgr& solo = m_holder.Root().SoloMgr();
    for (const std::shared_ptr<UIFightObject>& view : m_fightObjs.Values()) {
        if (view->IsDestroyed())
            continue;
        const int32_t key = view->GetObjectKey();
        // Outside a solo everything pauses. In a solo the manager decides by key, and a bullet
        // must be looked up among the particle keys although it sits in the fight list; asking for
        // it as a unit would consult the wrong list.
        if (!inSolo || (IsSoloParticle(*view) ? solo.IsPauseParticle(key) : solo.IsPauseUnit(key)))
            view->Pause();
    }
    // Armies and special bullets are not looked up in the solo at all, so they pause in both
    // modes.
    if (m_bBattleStart) {
        for (const ArmyList* armies : {&m_armyASideObjs, &m_armyBSideObjs}) {
            for (const std::shared_ptr<UIArmyObject>& army : ArmyList(*armies))
                army->Pause();
        }
        for (const std::shared_ptr<UISpecBulletObject>& bullet : std::vector(m_specBulletObjs))
            bullet->Pause();
    }
    for (const std::shared_ptr<UIBaseObject>& view : m_particleObjs.Values()) {
        if (!view->IsDestroyed() && (!inSolo || solo.IsPauseParticle(view->GetObjectKey())))
            view->Pause();
    }
    if (m_battleCamera)
        m_battleCamera->Pause();
}

void BattleClientField::Resume(bool inSolo) {
    const SoloMgr& solo = m_holder.Root().SoloMgr();
    for (const std::shared_ptr<UIFightObject>& view : m_fightObjs.Values()) {
        if (view->IsDestroyed())
            continue;
        const int32_t key = view->GetObjectKey();
        // The mirror of Pause: in a solo, a view that the manager wants paused stays paused and
        // the others go on.
        if (!inSolo || !(IsSoloParticle(*view) ? solo.IsPauseParticle(key) : solo.IsPauseUnit(key)))
            view->Resume();
    }
    // Armies and special bullets stay still for the whole solo. Resume(true) leaves them out, and
    // Resume(false), which OnSoloEnd calls, sets them going again.
    if (m_bBattleStart && !inSolo) {
        for (const ArmyList* armies : {&m_armyASideObjs, &m_armyBSideObjs}) {
            for (const std::shared_ptr<UIArmyObject>& army : ArmyList(*armies))
                army->Resume();
        }
        for (const std::shared_ptr<UISpecBulletObject>& bullet : std::vector(m_specBulletObjs))
            bullet->Resume();
    }
    for (const std::shared_ptr<UIBaseObject>& view : m_particleObjs.Values()) {
        if (!view->IsDestroyed() && (!inSolo || !solo.IsPauseParticle(view->GetObjectKey())))
            view->Resume();
    }
    if (m_battleCamera)
        m_battleCamera->Resume();
}

std::shared_ptr<UIBaseObject> BattleClientField::FindView(int32_t key, bool bFightObj) const {
    if (bFightObj) {
        // With the flag set, the particle views are not searched.
        const std::shared_ptr<UIFightObject>* view = m_fightObjs.Find(key);
        return view ? *view : nullptr;
    }
    if (const std::shared_ptr<UIBaseObject>* view = m_particleObjs.Find(key))
        return *view;
    // The solo lists a bullet among its particles.
    const std::shared_ptr<UIFightObject>* bullet = m_fightObjs.Find(key);
    // A fight view that is no bullet is refused here. If key 7 belongs to a hero, FindView(7,
    // true) finds it, while FindView(7, false) gives null unless a particle view has that key too.
    return bullet && IsSoloParticle(**bullet) ? *bullet : nullptr;
}

void BattleClientField::ResumeObj(int32_t objectKey, bool bFightObj) {
    if (const std::shared_ptr<UIBaseObject> view = FindView(objectKey, bFightObj))
        view->Resume();
}

void BattleClientField::PauseObj(int32_t objectKey, bool bFightObj) {
    if (const std::shared_ptr<UIBaseObject> view = FindView(objectKey, bFightObj))
        view->Pause();
}

void BattleClientField::ShowObj(int32_t objectKey, bool bFightObj) {
    if (const std::shared_ptr<UIBaseObject> view = FindView(objectKey, bFightObj))
        view->Show();
}

void BattleClientField::HideObj(int32_t objectKey, bool bFightObj) {
    if (const std::shared_ptr<UIBaseObject> view = FindView(objectKey, bFightObj))
        view->Hide();
}

void BattleClientField::AddSoloObjToShow(int32_t objkey, bool bFightObj, bool bSoloObj) {
    const std::shared_ptr<UIBaseObject> view = FindView(objkey, bFightObj);
    if (!view)
        return;
    // The lift happens for solo members and outsiders alike; the flag decides just the pause.
    view->SetSoloSortingOrder();
    if (!bSoloObj)
        view->Pause();
}

}  // namespace Zorlo
