/*
 * Moves the camera through one target position, m_tosetPos, which drags, jumps, glides and
 * following all write. The update turns that target into a cell, sends events and refreshes the
 * terrain when the cell has moved far enough; the late update then copies the target to the
 * transform. Two flags, m_lockInput and m_tempStop, suspend touch input, placing and reporting
 * during a glide. Init must run before any of this works, and the touch handlers are registered
 * only while the component is enabled.
 */
#include "worldmap/MapCamera.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdlib>

#include "config/CfgSysParamsExtend.h"
#include "config/PBData.h"
#include "config/proto/Params.pb.h"
#include "engine/base/ScopeExit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/scene/SceneTouchData.h"
#include "ui/WindowMgr.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/SelectionMgr.h"

namespace Zorlo {

namespace {

constexpr int32_t kFieldRow = 179;
// A closest and a farthest value for each of the three choices; a row of another length is not
// used.
constexpr size_t kFieldValues = 6;
constexpr int32_t kFieldChoices = 3;
constexpr int32_t kDefaultField = 1;
constexpr float kPercent = 100;

// A tap may hit a scene object or the ground. A drag casts on the ground alone, so that an object
// under the finger does not shift the grabbed point.
const Engine::LayerMask kClickLayers = Engine::MaskOfLayers({"SceneObjs", "ground"});
const Engine::LayerMask kGroundLayer = Engine::MaskOfLayers({"ground"});
const int32_t kSceneObjsLayer = Engine::NameToLayer("SceneObjs");
const int32_t kGroundLayerNumber = Engine::NameToLayer("ground");

/// False when x or z is NaN. An infinite coordinate still names a side of the map, to which a position is
/// kept.
bool NamesAPlace(const Engine::Vector3& world) { return !std::isnan(world.x) && !std::isnan(world.z); }

/// Tells the glide's caller how it ended. A callback that fails is logged here, where it runs: the glide has
/// ended either way, and the camera goes on.
void ReportGlide(const Delegate<void(bool)>& callback, bool glided) {
    if (!callback)
        return;
    try {
        callback(glided);
    } catch (const std::exception& error) {
        XLog::LogError("MapCamera.TweenToPosition callback error, ", error);
    }
}

// The event carries a pointer, not a copy, so the reference is good only while the sender's record
// lives. A payload of another type makes any_cast throw.
const SceneTouchData& TouchOf(const EventPtr& event) {
    if (!event)
        throw NullError("A touch event without its record.");
    return *std::any_cast<const SceneTouchData*>(event->data());
}

}  // namespace

MapCamera::MapCamera()
    : m_uiPosEvent(std::make_shared<GameEventArgs>(ColdEventId::MapUIUpdatePos)),
      m_updateViewEvent(std::make_shared<GameEventArgs>(ColdEventId::MapSendUpdateView)) {}

MapCamera::~MapCamera() = default;

void MapCamera::Init() {
    // On the first call the camera handle is still empty here, so this only sets the limits and
    // the target zoom; the size is written to the camera below.
    ApplyZoomSettings();
    mapCamera = Owner().GetComponent<Engine::Camera>();
    if (Engine::Camera* camera = mapCamera.Get()) {
        camera->orthographic = true;
        camera->orthographicSize = m_targetZoom;
    }
    GetTransform().SetRotation(MapUtil::LookRotation);
    GetTransform().SetPosition({0, YHeight, 0});
    m_tosetPos = {0, YHeight, 0};
    m_startWork = true;
    // Guards against a second registration when Init is called again. This handler stays
    // registered while the component is disabled, so a changed preference also reaches a hidden
    // camera.
    if (!m_fieldRegistered) {
        ColdEvent::RegisterEvent(ColdEventId::SetMamCameraField,
                                 Bind<&MapCamera::OnSetMamCameraField>(*this));
        m_fieldRegistered = true;
    }
}

// Each choice is a pair (closest, farthest) in hundredths; each setting starts zoomed out as far as it goes.
void MapCamera::ApplyZoomSettings() {
    const auto& row = Config::PBData::SysParamsDic().TryGetValue(kFieldRow);
    const int32_t choice = PlayerPrefUtils::GetInt(kFieldPreference, kDefaultField);
    // Choice 1 reads values 2 and 3: a pair of 220 and 460 would give limits of 2.2 and 4.6. A
    // missing row, a wrong count or a choice outside 0 to 2 falls back to the constants, which
    // start at 3.4, between their limits.
    if (row && row->valuesint_size() == static_cast<int>(kFieldValues) && choice >= 0 &&
        choice < kFieldChoices) {
        m_minZoomSize = static_cast<float>(row->valuesint(2 * choice)) / kPercent;
        m_maxZoomSize = static_cast<float>(row->valuesint(2 * choice + 1)) / kPercent;
        m_targetZoom = m_maxZoomSize;
    } else {
        m_targetZoom = ConstNormalZoomSize;
        m_maxZoomSize = ConstMaxZoomSize;
        m_minZoomSize = ConstMinZoomSize;
    }
    if (Engine::Camera* camera = mapCamera.Get())
        camera->orthographicSize = m_targetZoom;
}

void MapCamera::OnSetMamCameraField(const EventPtr& /*event*/) { ApplyZoomSettings(); }
void MapCamera::OnResetMapCameraSize(const EventPtr& /*event*/) { ApplyZoomSettings(); }

void MapCamera::Destroy() { DestroyNow(); }

// Also when the scene takes the camera away without the map's clearing.
void MapCamera::OnDestroy() {
    if (m_fieldRegistered) {
        ColdEvent::UnregisterEvent(ColdEventId::SetMamCameraField,
                                   Bind<&MapCamera::OnSetMamCameraField>(*this));
        m_fieldRegistered = false;
    }
    UnregisterTouch();
    m_startWork = false;
}

void MapCamera::SetWorking(bool working) {
    SetEnabled(working);
    if (Engine::Camera* camera = mapCamera.Get())
        camera->SetEnabled(working);
}

void MapCamera::OnEnable() { RegisterTouch(); }
void MapCamera::OnDisable() { UnregisterTouch(); }

void MapCamera::RegisterTouch() {
    if (m_touchRegistered)
        return;
    ColdEvent::RegisterEvent(ColdEventId::SceneTouch_Click, Bind<&MapCamera::OnTouchClick>(*this));
    ColdEvent::RegisterEvent(ColdEventId::SceneTouch_StartDrag, Bind<&MapCamera::OnTouchStartDrag>(*this));
    ColdEvent::RegisterEvent(ColdEventId::SceneTouch_Drag, Bind<&MapCamera::OnTouchDrag>(*this));
    ColdEvent::RegisterEvent(ColdEventId::SceneTouch_EndDrag, Bind<&MapCamera::OnTouchEndDrag>(*this));
    ColdEvent::RegisterEvent(ColdEventId::SceneTouch_Scroll, Bind<&MapCamera::OnTouchScrollWheel>(*this));
    ColdEvent::RegisterEvent(ColdEventId::ResetMapCameraSize, Bind<&MapCamera::OnResetMapCameraSize>(*this));
    m_touchRegistered = true;
}

// Mirrors RegisterTouch event for event: a handler added there but not here would stay registered
// on a disabled component. The flag makes repeated calls harmless, as when OnDestroy follows
// OnDisable.
void MapCamera::UnregisterTouch() {
    if (!m_touchRegistered)
        return;
    ColdEvent::UnregisterEvent(ColdEventId::SceneTouch_Click, Bind<&MapCamera::OnTouchClick>(*this));
    ColdEvent::UnregisterEvent(ColdEventId::SceneTouch_StartDrag, Bind<&MapCamera::OnTouchStartDrag>(*this));
    ColdEvent::UnregisterEvent(ColdEventId::SceneTouch_Drag, Bind<&MapCamera::OnTouchDrag>(*this));
    ColdEvent::UnregisterEvent(ColdEventId::SceneTouch_EndDrag, Bind<&MapCamera::OnTouchEndDrag>(*this));
    ColdEvent::UnregisterEvent(ColdEventId::SceneTouch_Scroll, Bind<&MapCamera::OnTouchScrollWheel>(*this));
    ColdEvent::UnregisterEvent(ColdEventId::ResetMapCameraSize,
                               Bind<&MapCamera::OnResetMapCameraSize>(*this));
    m_touchRegistered = false;
}

void MapCamera::OnUpdate() { UpdateCenter(); }
void MapCamera::OnLateUpdate() { Place(); }

// Reuses one record per event id, so a listener that keeps the pointer sees its cell change with
// the next send.
void MapCamera::Send(const std::shared_ptr<GameEventArgs>& event, XVector2 cell) {
    event->SetData(cell);
    ColdEvent::SendEvent(event->eventId(), event);
}

// While dragging, and for a moment after, the server is not asked: the finger may go on.
void MapCamera::UpdateCenter() {
    if (!m_startWork || m_tempStop)
        return;
    const int64_t now = XInterface::RuntimeMS();
    m_logic = MapUtil::WorldToTilePosRef(m_tosetPos);
    if (m_logic != m_lastUiPos) {
        m_lastUiPos = m_logic;
        Send(m_uiPosEvent, m_logic);
    }
    // The comparison is strict: from column 100, column 105 does not ask but 106 does. The last
    // cells start at -20, -20, so the first centre on the map counts as far.
    const bool farFromNet = std::abs(m_logic.x - m_lastNetLogic.x) > kNetStepX ||
                            std::abs(m_logic.y - m_lastNetLogic.y) > kNetStepY;
    if (farFromNet && !m_isDrag && now - m_lastEndDragTime > kAfterDragMs) {
        // Recorded before sending, so that a listener reading GetNetLogic gets the new cell.
        m_lastNetLogic = m_logic;
        Send(m_updateViewEvent, m_logic);
    }
    // Not held back by a drag, unlike the server request, so the terrain keeps up with the finger.
    if (std::abs(m_logic.x - m_lastLocalLogic.x) > kMeshStepX ||
        std::abs(m_logic.y - m_lastLocalLogic.y) > kMeshStepY) {
        RefreshMesh(m_logic);
        Place();
        m_lastLocalLogic = m_logic;
    }
}

void MapCamera::Place() {
    // During a glide m_tosetPos already holds the goal, and writing it here would jump to the end
    // of the movement.
    if (!m_startWork || m_lockInput)
        return;
    if (m_isLookAt) {
        // The node's place is stored in the target, so the next update reports cells along its
        // way. If the node disappears, the camera stays at the last place stored.
        if (const Engine::Transform* followed = m_followNode.Get();
            followed && NamesAPlace(followed->Position())) {
            const Engine::Vector3 at = followed->Position();
            m_tosetPos.x = at.x;
            m_tosetPos.z = at.z;
        }
    }
    GetTransform().SetPosition(m_tosetPos);
}

void MapCamera::RefreshMesh(const Engine::Vector3& world) { RefreshMesh(MapUtil::WorldToTilePosRef(world)); }

// Integer division drops the odd row: row 7 becomes 6, and row 6 stays 6.
void MapCamera::RefreshMesh(XVector2 cell) { MapMgr::instance().RefreshMesh(cell.x, (cell.y / 2) * 2); }

// The bound holds the smallest x, smallest z, largest x and largest z, in that order. With
// kOuterBound, x 2500 and z 0 become 1998 and -1.5; the height is left alone.
Engine::Vector3 MapCamera::ClampPosition(Engine::Vector3 position, const glm::vec4& bound) {
    position.x = std::clamp(position.x, bound.x, bound.z);
    position.z = std::clamp(position.z, bound.y, bound.w);
    return position;
}

void MapCamera::UpdateView(XVector2 cell) {
    // UpdateCenter asks only for centres beyond these steps, so this covers the cells within them.
    // A cell farther away gets no request here.
    if (std::abs(cell.x - m_lastNetLogic.x) > kNetStepX || std::abs(cell.y - m_lastNetLogic.y) > kNetStepY)
        return;
    Send(m_updateViewEvent, cell);
    RefreshMesh(cell);
    // Both cells are recorded so that UpdateCenter measures its next steps from here.
    m_lastNetLogic = cell;
    m_lastLocalLogic = cell;
}

void MapCamera::SetCameraPosition(const Engine::Vector3& world) {
    if (!NamesAPlace(world))
        return;
    m_tosetPos.x = world.x;
    m_tosetPos.z = world.z;
    if (m_useBoundary)
        m_tosetPos = ClampPosition(m_tosetPos, kOuterBound);
    m_tosetPos.y = GetTransform().Position().y;
    // Reports the new centre at once instead of at the next update, unless m_tempStop holds it
    // back.
    UpdateCenter();
}

void MapCamera::ForceSetPos(const Engine::Vector3& world) {
    SelectionMgr::QuitCurrentLookAtMarch();
    SetCameraPosition(world);
}

void MapCamera::FollowTarget(Handle<Engine::Transform> node) {
    m_followNode = node;
    m_isLookAt = static_cast<bool>(node);
}

void MapCamera::TweenToPosition(const Engine::Vector3& world, Delegate<void(bool)> callback) {
    if (!NamesAPlace(world)) {
        ReportGlide(callback, false);
        return;
    }
    SelectionMgr::QuitCurrentLookAtMarch();
    m_lockInput = true;
    m_tempStop = true;
    const float height = m_tosetPos.y;
    const Engine::Vector3 goal{world.x, height, world.z};
    const float distance = glm::distance(m_tosetPos, goal);
    // A distance of 0.1 takes 0.01 s and one of 4 takes 0.5 s, while exactly 10 already jumps.
    if (distance < kGlideFar) {
        auto& move =
            Engine::MoveTo(GetTransform(), goal, distance < kGlideNear ? kHopSeconds : kGlideSeconds);
        // The component may be destroyed before the glide ends, so it is reached through a handle.
        // The flags are cleared before the callback runs, so a callback that moves the camera
        // again does not find it stopped.
        move.SetOnComplete([self = Handle<MapCamera>(*this), callback] {
            if (MapCamera* camera = self.Get()) {
                camera->m_lockInput = false;
                camera->m_tempStop = false;
            }
            ReportGlide(callback, true);
        });
    } else {
        {
            // Whatever the jump meets, the camera does not stay locked.
            const ScopeExit unlock([this] {
                m_lockInput = false;
                m_tempStop = false;
            });
            // UpdateCenter returns early while m_tempStop is set, so the terrain is refreshed
            // explicitly; the cell events wait for a later update.
            RefreshMesh(world);
            SetCameraPosition(world);
        }
        ReportGlide(callback, false);
    }
    m_tosetPos = goal;
}

void MapCamera::SetOrthographicSize(float size) {
    Engine::Camera* camera = mapCamera.Get();
    if (!camera)
        return;
    // The end value is fixed here, so zooming during the animation does not change where it ends.
    const float end = size < 0 ? m_targetZoom : size;
    const Handle<Engine::Camera> target(*camera);
    // Both accessors test the handle on each call, because the camera may go away while the
    // animation runs.
    Engine::TweenValue<float>([target] { return target ? target->fieldOfView : 0.0f; },
                              [target](float value) {
                                  if (Engine::Camera* lens = target.Get())
                                      lens->fieldOfView = value;
                              },
                              end, kSizeSeconds, target);
}

std::optional<Engine::RaycastHit> MapCamera::CastAt(glm::vec2 screen, Engine::LayerMask mask) const {
    const Engine::Camera* camera = mapCamera.Get();
    // A missing camera answers like a ray that hits nothing, so callers need only one check.
    if (!camera)
        return std::nullopt;
    return Engine::Physics::Raycast(camera->ScreenPointToRay({screen, 0}), kRayLength, mask);
}

void MapCamera::OnTouchClick(const EventPtr& event) {
    if (m_lockInput)
        return;
    const SceneTouchData& touch = TouchOf(event);
    const auto hit = CastAt(touch.position, kClickLayers);
    if (!hit || !hit->collider)
        return;
    Engine::SceneObject& hitObject = hit->collider->Owner();
    if (hitObject.Layer() == kSceneObjsLayer) {
        SelectionMgr::HideSelection();
        SelectionMgr::LookAtMarchByTransformFromSceneClick(hitObject.GetTransform());
    } else if (hitObject.Layer() == kGroundLayerNumber) {
        SelectionMgr::QuitCurrentLookAtMarch();
        const XVector2 cell = MapUtil::WorldToTilePosRef(hit->point);
        // A tap on ground outside the map's cells selects nothing, though it has already ended the
        // look-at.
        if (MapUtil::IsValidLogicPos(cell.x, cell.y))
            SelectionMgr::instance().SimulateClick(cell, true);
    }
}

void MapCamera::OnTouchStartDrag(const EventPtr& event) {
    if (m_lockInput)
        return;
    // Place would overwrite the dragged target with a followed node's position, so the look-at
    // ends first.
    SelectionMgr::QuitCurrentLookAtMarch();
    const auto hit = CastAt(TouchOf(event).pressPosition, kGroundLayer);
    m_dragStartWorld = hit ? hit->point : Engine::Vector3(0);
}

// Moving the camera by the offset keeps the point grabbed at the start under the finger.
void MapCamera::OnTouchDrag(const EventPtr& event) {
    if (m_lockInput)
        return;
    const SceneTouchData& touch = TouchOf(event);
    if (touch.delta == glm::vec2(0))
        return;
    const auto hit = CastAt(touch.position, kGroundLayer);
    if (!hit)
        return;
    // If x 50 was grabbed and the finger is now over x 52, the offset is 2 and the camera moves by
    // -2, which brings x 50 back under the finger. The grabbed point therefore stays fixed for the
    // whole drag.
    const Engine::Vector3 offset = hit->point - m_dragStartWorld;
    m_tosetPos.x -= offset.x;
    m_tosetPos.z -= offset.z;
    if (m_useBoundary)
        m_tosetPos = ClampPosition(m_tosetPos, kOuterBound);
    m_isDrag = true;
}

// Does not test m_lockInput: a glide may begin in the middle of a drag, and a drag flag left set
// would keep UpdateCenter from asking the server.
void MapCamera::OnTouchEndDrag(const EventPtr& /*event*/) {
    m_lastEndDragTime = XInterface::RuntimeMS();
    m_isDrag = false;
    SelectionMgr::HideSelection();
}

void MapCamera::OnTouchScrollWheel(const EventPtr& event) {
    if (m_lockInput || !WindowMgr::instance().canScrollWheel())
        return;
    const SceneTouchData& touch = TouchOf(event);
    // A scroll of 1 takes a zoom of 3.4 to 2.92, and the limits cut off the rest.
    m_targetZoom = std::clamp(m_targetZoom + touch.scroll * kPinchFactor, m_minZoomSize, m_maxZoomSize);
    if (Engine::Camera* camera = mapCamera.Get())
        camera->orthographicSize = m_targetZoom;
    // The exact comparison works because clamp returns the limit itself once it is reached.
    MapMgr::instance().ZoomMin(m_targetZoom == m_minZoomSize);
}

}  // namespace Zorlo
