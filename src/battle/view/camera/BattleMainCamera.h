/// A second battle camera rig, for either side. It makes a main camera (units, default and effect layers)
/// and a map camera (the world layer) under the rig, turns the rig to the stage's view of side A or B,
/// hangs the scene's camera effects under the two cameras, eases the main camera toward its height, and for
/// side B keeps the map camera mirrored against the rig's movement. The displayed battle does not use it; a
/// scene template or the hot-update layer may.
#pragma once

#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Zorlo {

class CameraMoveComponent;

class BattleMainCamera final : public Engine::Component {
public:
    /// The narrowest and the widest screen, width over height, between which SetInitPos blends the heights.
    static constexpr float kNarrowAspect = 1.3333334f;
    static constexpr float kWideAspect = 1.699115f;
    static constexpr float kAspectSpan = 0.36578166f;
    /// The map camera's local z while the rig holds side A's view.
    static constexpr float kMapCameraRestZ = -30;

    // Set from outside: a scene template or the hot-update layer.

    float m_mainCameraInitH = -30;  ///< Local z of both cameras when they are made.
    float m_mainCameraCurrH = -30;  ///< Local z that the main camera eases toward.
    float m_mainCameraMinH = -30;
    float m_mainCameraMaxH = -30;
    Engine::Vector3 m_initPos{0};

    /// Keeps the position, makes the lateral range that point, and blends the greatest height toward the
    /// least as the screen widens.
    void SetInitPos(Engine::Vector3 pos);
    /// Turns the rig to the side's view, adds the mover once, and moves the scene's camera effects under
    /// the two cameras.
    void Init(bool bASide);
    /// The lateral range from the height that the camera has reached.
    void SetCameraScope();
    /// Each call makes another camera. InitMainCamera makes the map camera too.
    Engine::SceneObject& InitMainCamera();
    void InitMapCamera();

    Handle<Engine::Camera> MainCamera() const { return m_camera; }
    Handle<Engine::Camera> MapCamera() const { return m_mapCamera; }
    Handle<CameraMoveComponent> CameraMove() const { return m_cameraMoveCom; }
    float MinX() const { return m_minX; }
    float MaxX() const { return m_maxX; }
    bool IsASide() const { return m_bASide; }
    Engine::Vector3 ParentInitPosA() const { return m_parentInitPosA; }
    Engine::Vector3 ParentInitPosB() const { return m_parentInitPosB; }
    Engine::Vector3 ParentInitEulerA() const { return m_parentInitEulerA; }
    Engine::Vector3 ParentInitEulerB() const { return m_parentInitEulerB; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void AttachCameraEffects();

    Handle<Engine::Camera> m_camera;
    Handle<Engine::Camera> m_mapCamera;
    bool m_canUpdate = false;
    bool m_bASide = true;
    float m_minX = 0;
    float m_maxX = 0;
    float m_dragScaleSize = 40;
    float m_initFovSize = 60;
    float m_dragSpeed = 0;
    Engine::Vector3 m_parentInitPosA{0};
    Engine::Vector3 m_parentInitPosB{0};
    Engine::Vector3 m_parentInitEulerA{0};
    Engine::Vector3 m_parentInitEulerB{0};
    Engine::Vector3 m_mapCameraInitPos{0};
    Handle<CameraMoveComponent> m_cameraMoveCom;
};

}  // namespace Zorlo
