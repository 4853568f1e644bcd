/// The world map's camera: orthographic, looking straight down from height 10. A one-finger drag pans it
/// and keeps the grabbed ground point under the finger, a pinch zooms it between limits that a preference
/// picks, a tap looks at a march or selects a cell, and it glides or follows a march on request. It keeps
/// the terrain's window around its centre and tells the hot-update map module when the centre cell changes
/// (9001) and when the server should be asked for the surroundings of a new centre (9005).
///
/// The map manager puts it on the main camera's object and calls Init. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "engine/base/Delegate.h"
#include "engine/graphics/Camera.h"
#include "framework/core/events/IEvent.h"
#include "framework/core/facades/XBehaviour.h"
#include "math/XVector2.h"

namespace Zorlo {

class GameEventArgs;

class MapCamera final : public XBehaviour {
public:
    static constexpr float ConstMaxZoomSize = 4.6f;
    static constexpr float ConstMinZoomSize = 2.2f;
    static constexpr float ConstNormalZoomSize = 3.4f;
    static constexpr float YHeight = 10.0f;
    /// The ground area the camera's centre stays in: x from 3 to 1998, z from -499 to -1.5.
    static constexpr glm::vec4 kOuterBound{3, -499, 1998, -1.5f};
    static constexpr float kRayLength = 100;
    /// Zoom change per unit of pinch; spreading the fingers zooms in.
    static constexpr float kPinchFactor = -0.48f;
    /// A new centre this far from the last one reported (columns, rows) asks the server again.
    static constexpr int32_t kNetStepX = 5;
    static constexpr int32_t kNetStepY = 10;
    /// A new centre this far from the terrain's window refreshes it.
    static constexpr int32_t kMeshStepX = 4;
    static constexpr int32_t kMeshStepY = 8;
    /// After a drag the server is not asked for so long.
    static constexpr int64_t kAfterDragMs = 500;
    static constexpr float kGlideFar = 10;
    static constexpr float kGlideNear = 0.2f;
    static constexpr float kGlideSeconds = 0.5f;
    static constexpr float kHopSeconds = 0.01f;
    static constexpr float kSizeSeconds = 0.5f;
    /// The preference that picks one of three zoom ranges.
    static constexpr std::string_view kFieldPreference = "camera_field";

    MapCamera();
    ~MapCamera() override;

    void Init();
    /// Ends the component's work and destroys it.
    void Destroy();
    /// Switches the component and its camera on or off together, as the scene shows and hides.
    void SetWorking(bool working);

    /// Nothing for a point whose x or z is NaN, which names no place: the camera could never be dragged
    /// back from it. The same holds for every request below.
    void SetCameraPosition(const Engine::Vector3& world);
    /// Ends the march look-at first.
    void ForceSetPos(const Engine::Vector3& world);
    /// Moves in 0.5 s to a point closer than 10 and calls back true; jumps to one farther away and calls
    /// back false. For a point that names no place, calls back false at once and stays.
    void TweenToPosition(const Engine::Vector3& world, Delegate<void(bool)> callback);
    /// Follows the node's x and z, while they name a place; an empty handle ends following.
    void FollowTarget(Handle<Engine::Transform> node);
    /// Asks again for the surroundings of a cell close to the last one reported.
    void UpdateView(XVector2 cell);
    /// A negative size stands for the current zoom; the value goes into the camera's field of view.
    void SetOrthographicSize(float size);

    XVector2 GetCameraCenterLogic() const { return m_logic; }
    XVector2 GetNetLogic() const { return m_lastNetLogic; }
    float TargetZoom() const { return m_targetZoom; }
    float MinZoom() const { return m_minZoomSize; }
    float MaxZoom() const { return m_maxZoomSize; }
    Engine::Vector3 TargetPosition() const { return m_tosetPos; }
    bool IsInputLocked() const { return m_lockInput; }

    static void RefreshMesh(const Engine::Vector3& world);
    /// The terrain's window, always at an even row.
    static void RefreshMesh(XVector2 cell);
    static Engine::Vector3 ClampPosition(Engine::Vector3 position, const glm::vec4& bound);
    static Engine::Vector3 JoinRotationOffset(const Engine::Vector3& world) { return world; }

    void OnTouchClick(const EventPtr& event);
    void OnTouchStartDrag(const EventPtr& event);
    void OnTouchDrag(const EventPtr& event);
    void OnTouchEndDrag(const EventPtr& event);
    void OnTouchScrollWheel(const EventPtr& event);
    void OnSetMamCameraField(const EventPtr& event);
    void OnResetMapCameraSize(const EventPtr& event);

    Handle<Engine::Camera> mapCamera;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void ApplyZoomSettings();
    void UpdateCenter();
    void Place();
    void RegisterTouch();
    void UnregisterTouch();
    void Send(const std::shared_ptr<GameEventArgs>& event, XVector2 cell);
    /// The ground point under the screen point, on the given layers.
    std::optional<Engine::RaycastHit> CastAt(glm::vec2 screen, Engine::LayerMask mask) const;

    Engine::Vector3 m_tosetPos{0, YHeight, 0};
    bool m_useBoundary = true;
    bool m_lockInput = false;
    float m_targetZoom = ConstNormalZoomSize;
    float m_maxZoomSize = ConstMaxZoomSize;
    float m_minZoomSize = ConstMinZoomSize;
    std::shared_ptr<GameEventArgs> m_uiPosEvent;
    std::shared_ptr<GameEventArgs> m_updateViewEvent;
    bool m_startWork = false;
    Engine::Vector3 m_dragStartWorld{0};
    bool m_isLookAt = false;
    Handle<Engine::Transform> m_followNode;
    XVector2 m_lastNetLogic{-20, -20};
    XVector2 m_lastLocalLogic{-20, -20};
    XVector2 m_lastUiPos{-20, -20};
    bool m_isDrag = false;
    int64_t m_lastEndDragTime = 0;
    XVector2 m_logic{0, 0};
    bool m_tempStop = false;
    bool m_touchRegistered = false;
    bool m_fieldRegistered = false;
};

}  // namespace Zorlo
