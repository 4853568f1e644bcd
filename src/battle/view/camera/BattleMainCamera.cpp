/*
 * Builds and drives a rig with two perspective cameras, one for units and effects and one for the
 * world behind them. OnCreate reads the stage's camera row and makes both cameras; Init then picks
 * the side, adds the depth mover and hands out the scene's camera effects. OnStart and
 * OnLateUpdate both branch on that side, so Init(false) has to run before OnStart for side B's map
 * camera to be placed. From then on each late update eases the main camera's height and, for side
 * B, rewrites the map camera's local position from the rig's displacement.
 */
#include "battle/view/camera/BattleMainCamera.h"

#include <algorithm>

#include "battle/flow/GInterface.h"
#include "battle/flow/HardCode.h"
#include "battle/flow/holders/GHolder.h"
#include "battle/units/attributes/LObjectConst.h"
#include "battle/view/camera/CameraHolder.h"
#include "battle/view/camera/CameraMoveComponent.h"
#include "config/proto/Stages.pb.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/scene/Scene.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

// The first name is looked up in the scene as it stands; the other two are searched for inside the
// children's names, so a suffix on a child does no harm.
constexpr std::string_view kCameraEffectsName = "CameraEffects";
constexpr std::string_view kMainCameraEffect = "MainCameraEffect";
constexpr std::string_view kMapCameraEffect = "MapCameraEffect";

/// A camera on a new child of the rig, at the rig's centre but `height` along its z.
Engine::Camera& NewCameraUnder(Engine::Transform& rig, std::string name, float height) {
    Engine::SceneObject& object = Engine::SceneObject::Create(std::move(name));
    Engine::Transform& transform = object.GetTransform();
    transform.SetParent(rig, Engine::Transform::Keep::LocalPlacement);
    transform.SetLocalScale(Engine::Vector3(1));
    transform.SetLocalRotation(Engine::kNoRotation);
    transform.SetLocalPosition({0, 0, height});
    return object.AddComponent<Engine::Camera>();
}

}  // namespace

void BattleMainCamera::OnCreate() {
    const GHolder& holder = CameraHolder();
    const auto param = GInterface::GetMyCameraParam(holder);
    // Without a camera row the defaults stay: both start positions and angles zero, a field of
    // view of 60 and a drag speed of 0, at which the main camera's height does not ease at all.
    if (param) {
        m_parentInitPosA =
            holder.HardCode().GetGroundSceneObjectPos(LBattleSide::ASide, nullptr).ToEngineVector3();
        m_parentInitPosB =
            holder.HardCode().GetGroundSceneObjectPos(LBattleSide::BSide, nullptr).ToEngineVector3();
        const auto x = static_cast<float>(param->initrotationx());
        const auto y = static_cast<float>(param->initrotationy());
        const auto z = static_cast<float>(param->initrotationz());
        m_parentInitEulerA = {x, y, z};
        // Side B differs only in the sign of the turn about y: a row of (30, 90, 0) gives A (30,
        // 90, 0) and B (30, -90, 0).
        m_parentInitEulerB = {x, -y, z};
        m_initFovSize = param->initfovsize();
        m_dragSpeed = param->dragspeed();
    }
    // Comes after the row has been read, because both cameras take their field of view from it.
    // Only the main camera's object is switched off below; the map camera's stays as it was made.
    Engine::SceneObject& mainCamera = InitMainCamera();
    m_canUpdate = true;
    mainCamera.SetActive(false);
    m_camera->fieldOfView = m_initFovSize;
}

Engine::SceneObject& BattleMainCamera::InitMainCamera() {
    Engine::Camera& camera = NewCameraUnder(GetTransform(), {}, m_mainCameraInitH);
    camera.orthographic = false;
    camera.cullingMask = Engine::LayerBit(LObjectConst::LAYER_SCENE_OBJS) |
                         Engine::LayerBit(LObjectConst::LAYER_DEFAULT) |
                         Engine::LayerBit(LObjectConst::LAYER_SCENE_EFFECCT);
    camera.fieldOfView = m_initFovSize;
    camera.depth = -1;
    // Nothing is cleared, so the picture of the map camera, whose depth of -2 is lower, remains
    // behind what this camera draws.
    camera.clearFlags = Engine::CameraClear::Nothing;
    m_camera = camera;
    InitMapCamera();
    return camera.Owner();
}

void BattleMainCamera::InitMapCamera() {
    Engine::Camera& camera = NewCameraUnder(GetTransform(), "MapCamera", m_mainCameraInitH);
    camera.orthographic = false;
    camera.cullingMask = Engine::LayerBit(LObjectConst::LAYER_SCENEWORLD);
    camera.fieldOfView = m_initFovSize;
    camera.depth = -2;
    m_mapCamera = camera;
}

// Side B looks the other way, yet its map camera keeps side A's view of the world: it is placed as side
// A's rig would hold it, and its resting point is kept in this rig's own frame.
void BattleMainCamera::OnStart() {
    // m_bASide starts as true, so a rig whose Init has not run yet leaves here as well.
    if (m_bASide || !m_mapCamera)
        return;
    Engine::Transform& rig = GetTransform();
    Engine::Transform& map = m_mapCamera->GetTransform();
    const Engine::Vector3 position = rig.Position();
    const Engine::Quaternion rotation = rig.Rotation();
    // The rig borrows side A's pose only to find where the map camera would stand in the world;
    // its own pose was saved above and returns below.
    rig.SetPosition(m_parentInitPosA);
    rig.SetRotation(Engine::FromEulerDegrees(m_parentInitEulerA));
    map.SetParent(rig, Engine::Transform::Keep::LocalPlacement);
    map.SetLocalPosition({0, 0, kMapCameraRestZ});
    map.SetLocalRotation(Engine::kNoRotation);
    const Engine::Vector3 world = map.Position();
    // Detached before the rig turns back, or the map camera would be carried along and lose the
    // world placement just worked out.
    map.SetParent(nullptr, Engine::Transform::Keep::WorldPlacement);
    rig.SetPosition(position);
    rig.SetRotation(rotation);
    // Measured only once the rig has its own pose again, since OnLateUpdate uses this point as a
    // local position under that pose.
    m_mapCameraInitPos = rig.InverseTransformPoint(world);
    map.SetParent(rig, Engine::Transform::Keep::WorldPlacement);
}

void BattleMainCamera::SetInitPos(Engine::Vector3 pos) {
    m_initPos = pos;
    m_minX = m_maxX = pos.x;
    const Engine::ScreenSize& screen = Engine::Screen();
    // A screen without height would divide by zero; it counts as the narrowest one, which leaves
    // the greatest height unchanged.
    const float aspect = screen.height > 0
                             ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                             : kNarrowAspect;
    const float ratio = std::clamp(aspect, kNarrowAspect, kWideAspect);
    // The blend works on m_mainCameraMaxH in place, so both heights must be set before the call. A
    // 4:3 screen gives a share of 0 and keeps the height; 16:9 (1.778) is clamped to 1.699115,
    // gives a share of 1 and makes it equal to m_mainCameraMinH.
    m_mainCameraMaxH += (ratio - kNarrowAspect) / kAspectSpan * (m_mainCameraMinH - m_mainCameraMaxH);
}

void BattleMainCamera::Init(bool bASide) {
    Engine::Transform& rig = GetTransform();
    rig.SetRotation(Engine::FromEulerDegrees(bASide ? m_parentInitEulerA : m_parentInitEulerB));
    m_bASide = bASide;
    // The rig must already stand at its start, because the mover takes this position as its origin
    // and its z as one end of the travel. A later call turns the rig again but keeps the mover
    // with the side of the first call.
    if (!m_cameraMoveCom) {
        CameraMoveComponent& mover = Owner().AddComponent<CameraMoveComponent>();
        m_cameraMoveCom = mover;
        mover.Init(rig.Position(), rig, rig.Position().z, m_minX, m_maxX,
                   bASide ? LBattleSide::ASide : LBattleSide::BSide, m_dragSpeed);
    }
    AttachCameraEffects();
}

// Children that move away leave the list, so it is copied first.
void BattleMainCamera::AttachCameraEffects() {
    const Handle<Engine::SceneObject> effects = Engine::Scene::Find(kCameraEffectsName);
    if (!effects)
        return;
    const Engine::Transform& parent = effects->GetTransform();
    std::vector<Handle<Engine::Transform>> children;
    for (size_t i = 0; i < parent.ChildCount(); ++i)
        children.emplace_back(parent.Child(i));
    for (const Handle<Engine::Transform>& child : children) {
        const std::string& name = child->Owner().Name();
        Handle<Engine::Camera> camera;
        // A name that holds both texts goes to the main camera. A child that matches neither, or
        // whose camera does not exist, stays where it is.
        if (name.find(kMainCameraEffect) != std::string::npos)
            camera = m_camera;
        else if (name.find(kMapCameraEffect) != std::string::npos)
            camera = m_mapCamera;
        if (camera)
            child->SetParent(camera->GetTransform(), Engine::Transform::Keep::LocalPlacement);
    }
}

void BattleMainCamera::SetCameraScope() {
    // The range grows as the current height leaves the greatest one. With heights of -30 and -15
    // and a scale of 40, size is 20, so x may run from 12.5 below the start to 40 above it; at the
    // greatest height the range is the start point alone.
    const float size = m_dragScaleSize * (m_mainCameraMaxH - m_mainCameraCurrH) / m_mainCameraMaxH;
    m_minX = m_initPos.x - 0.625f * size;
    m_maxX = m_initPos.x + 2 * size;
}

void BattleMainCamera::OnLateUpdate() {
    if (m_cameraMoveCom) {
        m_cameraMoveCom->CaculateCamera();
        m_cameraMoveCom->UpdateLinearMove();
    }
    if (!m_canUpdate || !m_camera)
        return;
    Engine::Transform& camera = m_camera->GetTransform();
    const Engine::Vector3 local = camera.LocalPosition();
    // The cap at 1 keeps a long frame from overshooting. At 0.02 s and a speed of 5 the share is
    // 0.1, which takes a z of -30 toward -20 as far as -29.
    const float share = std::min(1.0f, Engine::Time::DeltaSeconds() * m_dragSpeed);
    camera.SetLocalPosition(glm::mix(local, Engine::Vector3(local.x, local.y, m_mainCameraCurrH), share));
    if (m_bASide || !m_mapCamera)
        return;
    // The rig's displacement in its own axes, mirrored onto the map camera.
    const Engine::Transform& rig = GetTransform();
    // Taking out the rig's rotation turns the world displacement into the rig's own axes, the
    // frame in which the map camera's local position is set.
    const Engine::Vector3 moved = glm::inverse(rig.Rotation()) * (rig.Position() - m_parentInitPosB);
    // Twice the displacement is taken off because the rig already carries its child along once. If
    // an unscaled rig moves 3 along its own x, the local x drops by 6 and the map camera ends 3
    // the other way in the world.
    m_mapCamera->GetTransform().SetLocalPosition(m_mapCameraInitPos - 2.0f * moved);
}

void BattleMainCamera::OnDestroy() {
    // Init may never have run, so there may be no mover to stop.
    if (m_cameraMoveCom)
        m_cameraMoveCom->Destroy();
    m_cameraMoveCom = nullptr;
}

}  // namespace Zorlo
