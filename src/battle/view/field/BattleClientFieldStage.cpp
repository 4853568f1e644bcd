// What the field shows of the stage: the birth line, the triggers' scene objects, range markers, the battle
// camera and the solo's mask, and the boundaries of the fight.
#include <string>

#include "assets/ABMgr.h"
#include "battle/flow/BattleMode.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/layout/LActionType.h"
#include "battle/flow/layout/MapData.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/records/LCardInfo.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/attributes/LObjectConst.h"
#include "battle/view/army/UIArmyObject.h"
#include "battle/view/camera/BattleCamera.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/objects/UIEffectObject.h"
#include "battle/view/objects/UIFightObject.h"
#include "battle/view/objects/UISpecBulletObject.h"
#include "battle/view/robot/BattleAIRobotMgr.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/BattleEnums.pb.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/GUInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "ui/ColdWindow.h"
#include "ui/WindowConst.h"

namespace Zorlo {

namespace {

// These names are looked up as they stand, so renaming the template or the scene objects means
// changing them here too.
constexpr std::string_view kCircleTemplate = "Circler";
constexpr std::string_view kSceneRootName = "SceneRoot";
constexpr std::string_view kMaskName = "BattleMask";
/// Circle markers lie just above the ground.
constexpr float kCircleHeight = 0.1f;
/// The local player's markers get this tint, whose channels lie far above 1 on purpose; the others' are red.
constexpr Engine::Color kOwnCircleTint{0, 127, 127, 1};
constexpr Engine::Color kOtherCircleTint{1, 0, 0, 1};
/// The mask hangs this far in front of the main camera, in metres.
constexpr float kMaskDistance = 1;

Engine::Vector3 Metres(const XVector3& centimetres) {
    const Float3 metres = centimetres.ToEngineVector3();
    return {metres.x, metres.y, metres.z};
}

}  // namespace

// The scope is not read: the scene has one birth line, which triggers show and hide.
Handle<Engine::SceneObject> BattleClientField::CreateGround(const MapScopeData& /*scope*/) {
    // The handle is overwritten by each search, so a scene without the line also clears one that
    // was found earlier.
    m_goBirthPlace = Engine::Scene::Find(kBirthPlaceName);
    if (!m_goBirthPlace)
        XLog::LogError("场景没有兵线 chushengdian");
    return m_goBirthPlace;
}

void BattleClientField::DestroyGround(const std::string& name) {
    if (const Handle<Engine::SceneObject> found = Engine::Scene::Find(name))
        BattleObjectExt::Destroy(found, 0);
}

void BattleClientField::OnInitBattleView(const EventPtr& evt) {
    const auto record = std::dynamic_pointer_cast<BattleEventArgs_InitBattleView>(evt);
    if (!record)
        return;
    // The first birth scope of the record's side that is marked for creation at the start is
    // taken, and the search ends there because CreateGround would find the same object for any
    // other.
    for (const MapScopeData& scope : m_holder.MapDataMgr().GetCurMapData().m_lisScope) {
        if (scope.m_type == MapScopeData::TYPE_BIRTH && scope.m_battleSide == record->m_battleSide &&
            scope.m_bInitCreate) {
            CreateGround(scope);
            break;
        }
    }
    // The battle window opens even when no scope matched.
    ColdWindow::OpenWindow(WindowConst::WINDOW_BATTLE, record->m_cPush);
}

void BattleClientField::OnActionOnTrigger(const EventPtr& evt) {
    const auto record = std::dynamic_pointer_cast<BattleEventArgs_OnTriggerAction>(evt);
    if (!record)
        return;
    switch (static_cast<LActionType>(record->m_actType)) {
        case LActionType::CREATE_BIRTH_SCOPE: {
            // The scope is matched by name alone; neither its type nor its side is compared.
            for (const MapScopeData& scope : m_holder.MapDataMgr().GetCurMapData().m_lisScope) {
                if (scope.m_name != record->m_actName)
                    continue;
                // The line is looked up before the card is checked, so the handle is fresh for the
                // SetActive below. Without a selected card the line keeps the state it had.
                CreateGround(scope);
                // A chief's skill is cast anywhere, so its card shows no line.
                if (m_selectedCardInfo && m_selectedCardInfo->m_cardType != LCardType::CHIEF_SKILL &&
                    m_goBirthPlace)
                    m_goBirthPlace->SetActive(true);
                break;
            }
            break;
        }
        case LActionType::DESTROY_BIRTH_SCOPE: DestroyGround(record->m_actName); break;
        case LActionType::PLAY_ANIMATION: {
            // Enabling the animator is what sets the animation off. A missing object or animator
            // is passed over without a log entry.
            if (const Handle<Engine::SceneObject> found = Engine::Scene::Find(record->m_actName)) {
                if (const Handle<Engine::Animator> animator = found->GetComponent<Engine::Animator>())
                    animator->SetEnabled(true);
            }
            break;
        }
        default: break;
    }
}

void BattleClientField::OnShowCircleEffectiveRange(const EventPtr& evt) {
    const auto record = std::dynamic_pointer_cast<BattleEventArgs_ShowCircleEffectiveRange>(evt);
    if (!record)
        return;
    const std::string path = GUInterface::GetCacheTemplate(kCircleTemplate);
    ABMgr& assets = ABMgr::instance();
    const Handle<Engine::SceneObject> original = assets.LoadAsset<Engine::SceneObject>(path);
    if (!original)
        return;
    Engine::SceneObject& circle = Engine::Instantiate(*original);
    assets.RequireAsset(path, circle);

    const Engine::Vector3 hit = Metres(record->m_hitPos);
    // The hit point gives x and z while the height is fixed: a hit at (3, 5, 7) metres puts the
    // marker at (3, 0.1, 7).
    circle.GetTransform().SetLocalPosition({hit.x, kCircleHeight, hit.z});
    circle.GetTransform().SetLocalScale(Engine::Vector3(record->m_scale));
    // Own means the local player's side as the stage records it, so the same event is tinted
    // differently on the two players' clients.
    const bool isOwn = record->m_battleSide == m_holder.StageInfo().GetRoleSide();
    if (const Handle<Engine::Renderer> renderer = circle.GetComponentInChildren<Engine::Renderer>(true)) {
        if (const Handle<Engine::Material> material = renderer->MaterialInstance())
            material->SetColor(Engine::Material::kTintColor, isOwn ? kOwnCircleTint : kOtherCircleTint);
    }
    // The marker belongs to no pool, so this destroys it after its time.
    BattleObjectExt::Destroy(circle, record->m_time);
}

void BattleClientField::OnDisableCamera(const EventPtr& /*evt*/) {
    // The object is switched off but the handle is kept, which lets OnEnableCamera switch the same
    // camera on again.
    if (m_battleCamera)
        m_battleCamera->Owner().SetActive(false);
}

void BattleClientField::OnEnableCamera(const EventPtr& /*evt*/) {
    if (m_battleCamera)
        m_battleCamera->Owner().SetActive(true);
}

// A computer-played opponent gets its robot as the fight begins.
void BattleClientField::OnBattleStart(const EventPtr& /*evt*/) {
    // From here on OnRun, Pause and Resume include the army views and special bullets.
    m_bBattleStart = true;
    const std::shared_ptr<LBattlePlayer>& opponent = m_holder.StageInfo().GetOpponentMaster();
    // An m_aiId of 0 means that no robot is made; so does a stage without an opponent.
    if (opponent && opponent->m_aiId != 0)
        m_holder.AIRobotMgr().CreateOneAIRobot(*opponent);
}

void BattleClientField::OnBattleEnd(const EventPtr& /*evt*/) {
    if (m_battleCamera)
        m_battleCamera->OnBattleEnd();
    if (m_goBirthPlace)
        m_goBirthPlace->SetActive(false);
    // The flag falls before the mode check, so it is cleared in every mode. The views themselves
    // stay registered until DoEnd.
    m_bBattleStart = false;
    if (HasFlags(m_holder.Root().syncMode(), BattleMode::AttackLand))
        return;
    // The walk is over a copy, so a bullet that leaves the list as it dies does not disturb it.
    for (const std::shared_ptr<UISpecBulletObject>& bullet : std::vector(m_specBulletObjs))
        bullet->DoDeath();
}

// The side is not read: the camera takes the local player's side from the stage when the battle is set up.
void BattleClientField::InitBattleSceneCamera(LBattleSide /*battleSide*/) {
    // A camera object already in the scene is reused; otherwise an empty one is made under the
    // same name, so that later searches by name find it.
    m_battleCameraObj = Engine::Scene::Find(kBattleCameraName);
    if (!m_battleCameraObj)
        m_battleCameraObj = Engine::SceneObject::Create(std::string(kBattleCameraName));
    Engine::Transform& rig = m_battleCameraObj->GetTransform();
    // The rig is brought to the origin at scale 1 before the camera component is added, so Init
    // starts from a known place whatever the scene had set.
    rig.SetLocalScale(Engine::Vector3(1));
    rig.SetPosition(Engine::Vector3(0));
    m_battleCamera = m_battleCameraObj->AddComponent<BattleCamera>();
    m_battleCamera->Init();

    const Handle<Engine::SceneObject> sceneRoot = Engine::Scene::Find(kSceneRootName);
    const Handle<Engine::Transform> maskNode =
        sceneRoot ? sceneRoot->GetTransform().Find(kMaskName) : nullptr;
    // By now the camera is ready, so a missing mask costs just the solo's display: m_maskSprite is
    // not set and OnSoloBegin stops after its pause.
    if (!maskNode) {
        m_holder.Logger().LogError("BattleMask is null !");
        return;
    }
    const Handle<Engine::SpriteRenderer> mask = maskNode->Owner().GetComponent<Engine::SpriteRenderer>();
    if (!mask) {
        m_holder.Logger().LogError("BattleMask SpriteRenderer is null !");
        return;
    }
    m_maskSprite = mask;
    if (const Handle<Engine::Camera> camera = Engine::Camera::Main()) {
        Engine::Transform& eye = camera->GetTransform();
        // The mask takes the camera's rotation and becomes its child, so it follows every camera
        // move. The position is set after the change of parent: a camera at z = -10 looking along
        // +z puts the mask at z = -9.
        maskNode->SetRotation(eye.Rotation());
        maskNode->SetParent(eye);
        maskNode->SetPosition(eye.Position() + eye.Forward() * kMaskDistance);
    }
    // The mask gets its fixed layer now and stays hidden until OnSoloBegin shows it.
    mask->sortingOrder = LObjectConst::BattleMaskOrderLayer;
    mask->Owner().SetActive(false);
}

// The running solo's performer shows above the mask, with the big skill's effect at its hit point.
void BattleClientField::OnSoloBegin() {
    // The pause comes before the checks, so a solo whose mask or performer is missing still holds
    // the battle; OnSoloEnd lifts it in either case.
    Pause(true);
    if (!m_maskSprite) {
        m_holder.Logger().LogError("Mask SpriteRenderer is null !");
        return;
    }
    const int32_t key = m_holder.Root().SoloMgr().GetCurSoloFightObjKey();
    const std::shared_ptr<UIFightObject> view = GetFightObject(key);
    if (!view) {
        XLog::LogError("UIFightObject is not exist ! objectKey:" + std::to_string(key));
        return;
    }
    m_maskSprite->Owner().SetActive(true);
    // The performer is lifted once the mask is on, since it would otherwise be covered like the
    // other views.
    view->SetSoloSortingOrder();
    // The attach point is an offset from the unit's position. The two are added in the logic's own
    // units, and the sum is converted to metres for the effect.
    const XVector3 hitPoint = view->GetPosition() + view->GetAttachPoint(Config::AttachBeHit);
    UIEffectObject::CreatePureUIEffect(
        &m_holder, Config::CfgBattleSysParamsExtend::BtleBigSkillEffectId().valueint(), Metres(hitPoint));
}

// It reads the solo's key lists, so it runs before the solo is forgotten.
void BattleClientField::OnSoloEnd() {
    // Passing false resumes every live view, with the armies and special bullets that a solo
    // resume leaves out. The default battle is resumed after the views.
    Resume(false);
    LInterface::DefaultBattle().Resume();
    if (m_maskSprite)
        m_maskSprite->Owner().SetActive(false);
    const SoloMgr& solo = m_holder.Root().SoloMgr();
    // A list may be missing, and a key may belong to a view that has gone during the solo; both
    // are skipped.
    if (const auto units = solo.GetUnitObjKeyList()) {
        for (const int32_t key : *units) {
            if (const std::shared_ptr<UIBaseObject> view = FindView(key, true))
                view->ResetSortingOrder();
        }
    }
    if (const auto particles = solo.GetParticleObjsKeyList()) {
        for (const int32_t key : *particles) {
            // The false flag matters for bullets: FindView then falls back to the fight views, so
            // a bullet listed as a particle gets its sorting order back too.
            if (const std::shared_ptr<UIBaseObject> view = FindView(key, false))
                view->ResetSortingOrder();
        }
    }
}

}  // namespace Zorlo
