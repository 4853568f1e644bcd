/*
 * Keeps the battle's camera placed and zoomed. OnCreate fixes which camera is used and must run
 * first, because the later steps dereference m_camera; Init then subscribes to the events that
 * drive the rest. The set-up event supplies a camera row, from which its handler sets the pose,
 * works out the field of view, adds the mover and starts the mover's sweep, in that order. Pinches
 * change only the field of view, within bounds which that handler stored. Pausing, resuming and
 * ending the battle are passed on to the mover.
 */
#include "battle/view/camera/BattleCamera.h"

#include <cmath>

#include "assets/ABMgr.h"
#include "battle/flow/GInterface.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/holders/GHolder.h"
#include "battle/units/attributes/LObjectConst.h"
#include "battle/units/objects/ILHeroObject.h"
#include "battle/view/ViewListener.h"
#include "battle/view/camera/BattleCameraMove.h"
#include "battle/view/camera/CameraArmies.h"
#include "battle/view/camera/CameraHolder.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/Decimals.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Stages.pb.h"
#include "engine/graphics/PostProcessLayer.h"
#include "engine/graphics/PostProcessResources.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/Unbox.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/DeviceMemory.h"
#include "framework/scene/SceneTouchData.h"

namespace Zorlo {

namespace {

namespace Params = Config::CfgBattleSysParamsExtend;

/// Degrees of field of view per unit of pinch.
constexpr float kZoomPerScroll = 3;
/// The field of view of the separate map camera, and its place.
constexpr float kMapCameraFieldOfView = 45;
constexpr float kMapCameraDepth = -2;
constexpr float kBattleCameraDepth = -1;
constexpr Engine::Vector3 kMapCameraPosition{0, 0, 100};

// The lower bound is tested first, so crossed bounds still give a defined answer: Clamp(5, 10, 3)
// is 10 and Clamp(12, 10, 3) is 3.
float Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }

/// The row of an army, by its hero's absolute depth among the rows' depths; -1 when it stands in none.
int32_t RowOf(const ILHeroObject& hero) {
    // Dropping the sign lets one list of depths serve an army at z and one at -z. The match is
    // exact, in the integer units of the list, so an army even one unit off a row gets -1.
    const int32_t depth = std::abs(hero.GetPosition().z);
    const auto& rows = Params::BtleArmyGroupPosZ().valuesint();
    for (int32_t i = 0; i < rows.size(); ++i) {
        if (rows.Get(i) == depth)
            return i;
    }
    return -1;
}

}  // namespace

BattleCamera::BattleCamera() : m_holder(LInterface::DefaultUIHolder()) {}

void BattleCamera::OnCreate() {
    // A camera already in the scene is taken as it is, parent included; only a new one is hung
    // under the rig.
    Handle<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Main Camera");
        object.SetTag(std::string(Engine::kMainCameraTag));
        object.GetTransform().SetParent(GetTransform(), Engine::Transform::Keep::LocalPlacement);
        object.GetTransform().SetLocalScale(Engine::Vector3(1));
        camera = object.AddComponent<Engine::Camera>();
    }
    m_camera = camera;
    m_camera->depth = kBattleCameraDepth;
    m_canScroll = true;
    // A low-memory device skips the loading of the two assets as well as the components.
    if (!XUtils::IsLowMemoryDevice())
        AddPostProcessing(*m_camera);
}

void BattleCamera::Init() {
    // The exchange makes a second call do nothing, so neither handler is registered twice.
    if (std::exchange(m_bListening, true))
        return;
    CameraHolder().RegisterEvent(ColdEventId::EmbattleInited,
                                 ViewListener<&BattleCamera::OnEmBattleInited>(*this));
    ColdEvent::RegisterEvent(ColdEventId::SceneTouch_Scroll, Bind<&BattleCamera::OnTouchScrollWheel>(*this));
}

// The mover sits on the camera, which need not lie under the rig; it must not outlive the rig that it
// moves, or it would go on hearing the drags and shakes of later battles.
void BattleCamera::OnDestroy() {
    if (m_cameraMoveCom)
        Engine::Destroy(*m_cameraMoveCom);
    m_cameraMoveCom = nullptr;
    // Clearing the flag while testing it means that a rig on which Init never ran unregisters
    // nothing, and that Init could subscribe again afterwards.
    if (!std::exchange(m_bListening, false))
        return;
    CameraHolder().UnregisterEvent(ColdEventId::EmbattleInited, Bind<&BattleCamera::OnEmBattleInited>(*this));
    ColdEvent::UnregisterEvent(ColdEventId::SceneTouch_Scroll,
                               Bind<&BattleCamera::OnTouchScrollWheel>(*this));
}

void BattleCamera::InitMapCamera() {
    Engine::SceneObject& object = Engine::SceneObject::Create("MapCamera");
    Engine::Transform& transform = object.GetTransform();
    transform.SetLocalScale(Engine::Vector3(1));
    transform.SetLocalRotation(Engine::kNoRotation);
    transform.SetLocalPosition(kMapCameraPosition);
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    camera.cullingMask = Engine::LayerBit(LObjectConst::LAYER_SCENEWORLD);
    camera.fieldOfView = kMapCameraFieldOfView;
    camera.depth = kMapCameraDepth;
    m_mapCamera = camera;
}

// Until the set-up event has added the mover, this call and the two below it do nothing.
void BattleCamera::Pause() {
    if (m_cameraMoveCom)
        m_cameraMoveCom->Pause();
}

void BattleCamera::Resume() {
    if (m_cameraMoveCom)
        m_cameraMoveCom->Resume();
}

void BattleCamera::OnBattleEnd() {
    if (m_cameraMoveCom)
        m_cameraMoveCom->OnBattleEnd();
}

// The row decides alone at both ends, 10 in the first and 30 in the fourth; the army type matters
// only in between. Cavalry in the second row and vehicles in the third add up to 10 + 30 = 40.
int32_t BattleCamera::CalcuScore(Config::ECArmyType armyType, EPosZIndex indexNum) {
    switch (indexNum) {
        case EPosZIndex::First: return 10;
        case EPosZIndex::Second:
            switch (armyType) {
                case Config::ArmyCavalry: return 10;
                case Config::ArmyArcher: return 25;
                case Config::ArmyVehicular: return 15;
                default: return 0;
            }
        case EPosZIndex::Third: return armyType == Config::ArmyVehicular ? 30 : 25;
        case EPosZIndex::Fourth: return 30;
    }
    // Reached for an index outside the four rows, such as the -1 of RowOf, which InitCameraView
    // casts without checking it.
    return 0;
}

// Each step stands alone: the last one is what declares the player ready, so an earlier failure must
// not stop it.
void BattleCamera::OnEmBattleInited(const EventPtr& evt) {
    // Cleared before the unboxing, so that an event without a usable row cannot leave an earlier
    // battle's row in place.
    m_cameraPara = nullptr;
    try {
        if (evt)
            m_cameraPara = Unbox<Config::RowPtr<Config::CfgBattleCameraPara>>(evt->data());
    } catch (const std::exception& error) {
        XLog::LogError("BattleCamera: the set-up of the battle carries no camera row.", error);
    }
    // Without a row the camera keeps its pose, and the steps after this block still run.
    if (m_cameraPara) {
        try {
            const Config::CfgBattleCameraPara& row = *m_cameraPara;
            // Both vectors are read in full before the transform is touched, so a value that
            // throws leaves the camera's pose as it was.
            m_mainCameraPos = {Config::PBData::Value(row.cameraposx()),
                               Config::PBData::Value(row.cameraposy()),
                               Config::PBData::Value(row.cameraposz())};
            m_cameraViewAngle = {Config::PBData::Value(row.cameraviewx()),
                                 Config::PBData::Value(row.cameraviewy()),
                                 Config::PBData::Value(row.cameraviewz())};
            Engine::Transform& camera = m_camera->GetTransform();
            camera.SetLocalPosition(m_mainCameraPos);
            camera.SetRotation(Engine::FromEulerDegrees(m_cameraViewAngle));
        } catch (const std::exception& error) {
            XLog::LogError("BattleCamera: the camera row cannot place the camera.", error);
        }
    }
    try {
        InitCameraView();
    } catch (const std::exception& error) {
        XLog::LogError("BattleCamera: the opening field of view is left as it was.", error);
    }
    // This must come before the next line, which dereferences the mover. The row is handed over
    // even when it is null: the mover then leaves the sweep out and still declares the player
    // ready.
    InitCameraMoveComponent();
    m_cameraMoveCom->DoBattleBeginShowMove(m_cameraPara);
}

void BattleCamera::InitCameraView() {
    int32_t sum = 0;
    // The false asks for the same army that the mover's sweep treats as the rear one, so each side
    // adds one score at most.
    for (const LBattleSide side : {LBattleSide::ASide, LBattleSide::BSide}) {
        // A side without a living army adds nothing, like an army outside every row.
        if (const auto army = FindCameraArmy(m_holder, side, false))
            sum += CalcuScore(army->armyType, static_cast<EPosZIndex>(RowOf(*army->hero)));
    }
    const auto& views = Params::BtleCameraViewDiff().valuesint();
    const auto& scores = Params::BtleCameraViewScore().valuesint();
    // Checked before the Get calls below, which need valid indices. The throw is caught in
    // OnEmBattleInited; nothing has been changed by then, so a first set-up that fails here leaves
    // pinches switched off.
    if (views.size() < 3 || scores.size() < 2)
        throw std::out_of_range("The battle parameters lack a field of view or a score.");
    // The scores are thresholds with the higher one first. With scores of 50 and 30, a sum of 51
    // takes the third view, sums from 30 to 50 the second, and 29 the first.
    const int32_t view = sum > scores.Get(0)    ? views.Get(2)
                         : sum >= scores.Get(1) ? views.Get(1)
                                                : views.Get(0);
    // Both limits are read into locals first, so a failed read cannot leave one new bound beside
    // an old one or set the flag too early.
    const auto zoomMin = static_cast<float>(Params::BtleCameraViewMin().valueint());
    const auto zoomMax = static_cast<float>(Params::BtleCameraViewMax().valueint());
    m_zoomMin = zoomMin;
    m_zoomMax = zoomMax;
    m_hasZoomBounds = true;
    // Later pinches start from this value, so it has to lie within the bounds already.
    m_targetZoom = Clamp(static_cast<float>(view), m_zoomMin, m_zoomMax);
    m_camera->fieldOfView = m_targetZoom;
}

// Without a camera row the rig may not leave the place that the scene gave it.
void BattleCamera::InitCameraMoveComponent() {
    // A repeated set-up event keeps the existing mover, with the bounds and drag speed it was
    // first given.
    if (m_cameraMoveCom)
        return;
    Engine::Transform& rig = GetTransform();
    const Engine::Vector3 position = rig.Position();
    // The order is min x, max x, min z, max z. Equal ends pin the destination to the rig's own
    // place.
    float bounds[4] = {position.x, position.x, position.z, position.z};
    if (m_cameraPara) {
        try {
            bounds[0] = Config::PBData::Value(m_cameraPara->minx());
            bounds[1] = Config::PBData::Value(m_cameraPara->maxx());
            bounds[2] = Config::PBData::Value(m_cameraPara->minz());
            bounds[3] = Config::PBData::Value(m_cameraPara->maxz());
        } catch (const std::exception& error) {
            XLog::LogError("BattleCamera: the camera row lacks a bound of the drag.", error);
            // A partly read row is dropped whole: if the x bounds were read and a z bound threw,
            // the x bounds go too.
            bounds[0] = bounds[1] = position.x;
            bounds[2] = bounds[3] = position.z;
        }
    }
    const auto cameraParam = GInterface::GetMyCameraParam(CameraHolder());
    // A drag speed of 0 makes the mover's share of the way 0, so a drag would not shift the rig.
    const float dragSpeed = cameraParam ? cameraParam->dragspeed() : 0;
    // The mover is added to the camera's object but given the rig to move; it takes its drag
    // directions from the camera's transform.
    BattleCameraMove& mover = m_camera->Owner().AddComponent<BattleCameraMove>();
    m_cameraMoveCom = mover;
    mover.Init(rig, position, bounds[0], bounds[1], bounds[2], bounds[3], dragSpeed);
}

// Until the bounds are known a pinch would close the view to nothing.
void BattleCamera::OnTouchScrollWheel(const EventPtr& evt) {
    if (!m_canScroll || !m_hasZoomBounds || !evt || !m_camera)
        return;
    // The pointer form of any_cast gives null for another payload type instead of throwing; the
    // second test covers a stored pointer that is itself null.
    const auto* data = std::any_cast<const SceneTouchData*>(&evt->data());
    if (!data || !*data)
        return;
    // A positive scroll narrows the view: from 40 degrees, a scroll of 2 gives 40 - 3 * 2 = 34.
    // Since the clamped result is stored, pinching on past a limit builds up nothing that must be
    // undone first.
    m_targetZoom = Clamp(m_targetZoom - kZoomPerScroll * (*data)->scroll, m_zoomMin, m_zoomMax);
    m_camera->fieldOfView = m_targetZoom;
}

void BattleCamera::AddPostProcessing(Engine::Camera& camera) {
    Engine::SceneObject& object = camera.Owner();
    // Each component is added only where it is missing, so a scene camera that already carries one
    // keeps its own settings.
    if (!object.GetComponent<Engine::PostProcessVolume>()) {
        Engine::PostProcessVolume& volume = object.AddComponent<Engine::PostProcessVolume>();
        volume.isGlobal = true;
        volume.profile = ABMgr::instance().LoadAsset<Engine::PostProcessProfile>(std::string(kProfileAsset));
    }
    if (!object.GetComponent<Engine::PostProcessLayer>()) {
        Engine::PostProcessLayer& layer = object.AddComponent<Engine::PostProcessLayer>();
        const auto resources =
            ABMgr::instance().LoadAsset<Engine::PostProcessResources>(std::string(kResourcesAsset));
        if (!resources)
            XLog::LogError("PostProcessResources  Null");
        layer.Init(resources);
        layer.volumeTrigger = camera.GetTransform();
        layer.volumeLayer = Engine::LayerBit(LObjectConst::LAYER_SCENEWORLD);
    }
}

}  // namespace Zorlo
